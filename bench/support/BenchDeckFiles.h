#pragma once

#include "MockModel.h"

#include <QByteArray>
#include <QString>

namespace quenza::bench {

// The benchmarks' model: `count` plain toggles (item scenes: nothing switches itself
// off, no expression state to read back), with the ids of benchHotkeyId.
mock::MockModel benchModel(int count);
// 1-based: "hk01".
QString benchHotkeyId(int number);
// local-storage.json: the mock's port as the one connection, the bench model's first
// `on` hotkeys on.
QByteArray benchDataFile(quint16 port, int on);

} // namespace quenza::bench
