#pragma once

#include "deck/DialogKind.h"
#include "deck/MenuKind.h"
#include "deck/StepAction.h"
#include "deck/StepMode.h"

#include <QtQml/qqmlregistration.h>

// The deck's kinds under their own names in QML (`DialogKind.Cooldown`), so QML
// compares and passes the same values C++ switches over.
namespace quenza::DialogKindForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(quenza::DialogKind)
QML_NAMED_ELEMENT(DialogKind)
} // namespace quenza::DialogKindForQml

namespace quenza::MenuKindForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(quenza::MenuKind)
QML_NAMED_ELEMENT(MenuKind)
} // namespace quenza::MenuKindForQml

namespace quenza::StepActionForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(quenza::StepAction)
QML_NAMED_ELEMENT(StepAction)
} // namespace quenza::StepActionForQml

namespace quenza::StepModeForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(quenza::StepMode)
QML_NAMED_ELEMENT(StepMode)
} // namespace quenza::StepModeForQml
