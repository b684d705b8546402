#include "DriveLetters.h"

#include <windows.h>

namespace quenza::platform {

std::string driveLetters()
{
    // Bit 0 is A:. A letter without a drive would only cost the locator failed folder tests.
    const DWORD present = GetLogicalDrives();
    std::string letters;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (present & (DWORD(1) << (letter - 'A')))
            letters += letter;
    }
    return letters;
}

} // namespace quenza::platform
