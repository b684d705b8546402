#include "FirstFrameExit.h"
#include "base/LogRedaction.h"
#include "base/QtRandom.h"
#include "base/QtScheduler.h"
#include "deck/KeyValueStore.h"
#include "host/AppIcon.h"
#include "host/AppIdentity.h"
#include "host/DesktopHost.h"
#include "host/DesktopShell.h"
#include "host/LocalDataStore.h"
#include "host/LogFile.h"
#include "host/MainWindowControl.h"
#include "host/RendererChoice.h"
#include "host/SingleInstance.h"
#include "host/TrayMenu.h"
#include "host/locator/ModelLocator.h"
#include "host/locator/ModelSearchRoots.h"
#include "views/style/BundledFonts.h"
#include "views/RootViewEngine.h"
#include "views/UiRuntime.h"
#include "vts/DiscoveryListener.h"
#include "vts/QtWebSocketTransport.h"

#include <QApplication>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppIdentity::productName());
    QApplication::setApplicationVersion(AppIdentity::version());
    QApplication::setOrganizationDomain(AppIdentity::identifier());
    // The window lives on in the tray; only the tray's quit item ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Transparent from the first frame: nothing paints before QML does.
    QQuickWindow::setDefaultAlphaBuffer(true);
    // Lines wait for the log file until its folder is known, after the single-instance check.
    LogFile log({.debug = LogFile::debugRequested()});
    log.install();

    // Registering the bundled type faces takes a while: it runs beside the rest of the start.
    // The Japanese face waits until the window shows text that needs it.
    BundledFonts fonts;

    // Host: one copy per user, then the tray, then the main window through the UI half.
    SingleInstance instance(SingleInstance::serverNameForCurrentUser());
    if (instance.claim() == SingleInstance::Role::HandedOver)
        return 0;

    // The root view's types load on the engine's loader thread while the host and the
    // deck side are made.
    auto rootViewEngine = std::make_unique<RootViewEngine>();
    // Before the first window: on an OpenGL driver that draws on the CPU, Qt Quick's
    // software renderer, which repaints only what changed.
    if (RendererChoice::softwareRendererPreferred())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    const QIcon icon = AppIcon::create();
    QApplication::setWindowIcon(icon);
    QtScheduler scheduler;
    LocalDataStore dataStore(LocalDataStore::systemLocations());
    if (const Result<QString> dataFolder = dataStore.chooseFolder()) {
        LogRedaction::shared().allowFolder(dataFolder.value());
        log.open(dataFolder.value());
    }
    MainWindowControl mainWindow(QSystemTrayIcon::isSystemTrayAvailable());
    TrayMenu tray(icon);
    if (mainWindow.trayAvailable())
        tray.showIcon();
    // The disk search runs on a worker thread; the locator holds no state, so each call builds its own.
    DesktopHost host(dataStore, mainWindow, tray, [](QString name, QString icon, QString hint) {
        return Result<ModelLookupResult>::success(ModelLocator(ModelSearchRoots::system()).locate(name, icon, hint));
    });
    DesktopShell shell(log.folder());
    QObject::connect(&instance, &SingleInstance::showRequested, &mainWindow, &MainWindowControl::showMainWindow);

    // UI half: restore, then the deck side, then the root view.
    KeyValueStore store;
    QtRandom random;
    QtWebSocketTransport transport;
    UiRuntime ui({store, host, scheduler, random, transport, [&fonts] { return fonts.families(); }, shell,
                  DiscoveryListener::VtubeStudioPort, [&fonts] { fonts.addJapanese(); },
                  [&fonts] { return fonts.addPunctuation(); }},
                 std::move(rootViewEngine));
    QObject::connect(&ui, &UiRuntime::mainWindowCreated, &mainWindow, &MainWindowControl::adopt);
    // Start-time measurement (bench/startup): end once the first frame is on the screen.
    if (qEnvironmentVariableIntValue("QUENZA_EXIT_AFTER_FIRST_FRAME") == 1)
        QObject::connect(&ui, &UiRuntime::mainWindowCreated, &app, &exitAfterFirstFrame);
    QObject::connect(&ui, &UiRuntime::mainWindowAboutToBeDestroyed, &mainWindow, &MainWindowControl::release);
    QObject::connect(
        &ui, &UiRuntime::startFailed, &app, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    QObject::connect(&host, &DesktopHost::quitRequested, &app, [&ui, &host] {
        ui.flush();
        host.finishWrites();
        QCoreApplication::exit(0);
    });
    if (!ui.start())
        return 1;
    return app.exec();
}
