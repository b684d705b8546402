/*
 * Turns QML text into a shown window and draws frames on demand, so that a caller can time drawing
 * as a plain blocking call.
 */
#include "BenchWindow.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace quenza::bench {

std::unique_ptr<QQuickWindow> showWindow(QQmlEngine &engine, const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    QObject *root = component.createWithInitialProperties(properties);
    if (!root)
        qFatal("%s", qPrintable(component.errorString()));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(root));
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not shown");
    drawFrame(*window);
    return window;
}

void drawFrame(QQuickWindow &window)
{
    QCoreApplication::processEvents();
    // The image is dropped: grabbing renders the scene and reads it back before returning.
    window.grabWindow();
}

} // namespace quenza::bench
