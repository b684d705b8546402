// Quits as Quenza does (the event loop ends, then everything is torn down) while a model
// search is held up in a read that never ends: the blocking open of a pipe nobody writes
// to, standing in for a network drive that stops answering. Argument: the pipe. It says
// "searching" once the search is under way; the process must end all the same.

#include "host/DesktopHost.h"
#include "host/LocalDataStore.h"
#include "host/MainWindowControl.h"
#include "host/TrayMenu.h"

#include <QApplication>
#include <QFile>
#include <QSemaphore>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace quenza;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString pipe = QString::fromLocal8Bit(argv[1]);
    LocalDataStore dataStore{{}};
    MainWindowControl window(false);
    TrayMenu tray{QIcon()};
    auto started = std::make_shared<QSemaphore>();
    DesktopHost host(dataStore, window, tray, [started, pipe](QString, QString, QString) {
        started->release();
        QFile file(pipe);
        (void)file.open(QIODevice::ReadOnly);
        return Result<ModelLookupResult>::success({});
    });
    QCoro::Task<Result<ModelLookupResult>> search = host.readVtsModel(QStringLiteral("Hiyori.vtube.json"), QString(),
                                                                      QString());
    QTimer::singleShot(0, &app, [started] {
        started->acquire();
        std::puts("searching");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
