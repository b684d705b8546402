#pragma once

#include <QByteArray>

namespace quenza::bench {

// A data file of about 50 MB as a user with many large model pictures has it: the given
// configuration text (already escaped as a stored value) and one avatar record per
// model, each holding a PNG data URL of about 800 kB.
QByteArray largeDataFile(const QByteArray &escapedConfig);

} // namespace quenza::bench
