/*
 * Maps the drive letters this session reports to their root folders, 'C' to "C:/", and takes the
 * home folder from the environment; extraSteamRoots stays empty.
 */
#include "ModelSearchRoots.h"

#include "host/platform/DriveLetters.h"

namespace quenza {

ModelSearchRoots ModelSearchRoots::system()
{
    ModelSearchRoots roots;
    for (const char letter : platform::driveLetters())
        roots.drives.insert(QChar::fromLatin1(letter), QString(QChar::fromLatin1(letter)) + QStringLiteral(":/"));
    roots.home = qEnvironmentVariable("USERPROFILE");
    if (roots.home.isEmpty())
        roots.home = qEnvironmentVariable("HOME");
    return roots;
}

} // namespace quenza
