#include "ModelSearchRoots.h"

namespace quenza {

ModelSearchRoots ModelSearchRoots::system()
{
    ModelSearchRoots roots;
    for (char16_t letter = u'C'; letter <= u'Z'; ++letter)
        roots.drives.insert(QChar(letter), QString(QChar(letter)) + QStringLiteral(":/"));
    roots.home = qEnvironmentVariable("USERPROFILE");
    if (roots.home.isEmpty())
        roots.home = qEnvironmentVariable("HOME");
    return roots;
}

} // namespace quenza
