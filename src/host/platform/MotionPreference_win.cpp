/*
 * Reports reduced motion when client-area animations are off; a failed query counts as no
 * preference.
 */
#include "MotionPreference.h"

#include <windows.h>

namespace quenza::platform {

bool systemPrefersReducedMotion()
{
    BOOL animations = TRUE;
    if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0))
        return false;
    return animations == FALSE;
}

} // namespace quenza::platform
