#pragma once

#include <QByteArray>
#include <QQuickWindow>
#include <QVariantMap>

#include <memory>

class QQmlEngine;

namespace quenza::bench {

// Makes the Window that `qml` describes with these initial properties, waits until it
// is shown and draws its first frame. A window that cannot be made ends the benchmark.
std::unique_ptr<QQuickWindow> showWindow(QQmlEngine &engine, const QByteArray &qml, const QVariantMap &properties);

// Lets queued work run, then draws one frame of the window.
void drawFrame(QQuickWindow &window);

} // namespace quenza::bench
