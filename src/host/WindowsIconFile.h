#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace quenza {

// A Windows icon file (.ico) holding the images, each stored as PNG, the form Windows
// reads at every size from Vista on. Images wider or taller than 256 px cannot be stored
// and are left out, as are null ones.
QByteArray windowsIconFile(const QList<QImage> &images);

} // namespace quenza
