/*
 * Settles the reduced-motion choice from an environment variable first and the platform's
 * preference second.
 */
#include "ReducedMotion.h"

#include "host/platform/MotionPreference.h"

#include <QtGlobal>

namespace quenza {

bool reducedMotionRequested()
{
    bool set = false;
    const int value = qEnvironmentVariableIntValue("QUENZA_REDUCED_MOTION", &set);
    // True only if the variable holds a valid integer, so a text such as "yes" falls through to
    // the system's preference.
    if (set)
        return value != 0;
    return platform::systemPrefersReducedMotion();
}

} // namespace quenza
