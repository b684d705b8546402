// The yardstick: the smallest Qt Quick program that opens a window of Quenza's size and
// reports its first frame the way Quenza does.
#include "FirstFrameExit.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1440; height: 880; visible: true; color: \"white\" }");
    auto *window = engine.rootObjects().isEmpty() ? nullptr
                                                  : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    quenza::exitAfterFirstFrame(window);
    return app.exec();
}
