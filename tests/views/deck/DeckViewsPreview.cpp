// Not a test: the full window with the deck views, connected to whatever VTube
// Studio (or mock-vts) listens on port 8001, for looking at real rendering:
//   deck_views_preview [--theme dark] [--language English]
// The model lookup answers from the mock's sample models, so key texts and folders
// show as they would with the model files on disk.
#include "MockModelHost.h"
#include "MockSampleModels.h"
#include "base/QtRandom.h"
#include "base/QtScheduler.h"
#include "deck/DeckScanAccess.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "motion/IdleMotion.h"
#include "motion/ScanRunner.h"
#include "views/DeckView.h"
#include "views/style/FontLibrary.h"
#include "views/text/TextTables.h"
#include "views/style/Theme.h"
#include "views/text/Translator.h"
#include "views/ViewServices.h"
#include "vts/QtWebSocketTransport.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickWindow::setDefaultAlphaBuffer(true);

    QCommandLineParser parser;
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("light or dark"), QStringLiteral("theme"),
                                   QStringLiteral("light"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("中文, English or 日本語"),
                                      QStringLiteral("language"), QStringLiteral("English"));
    parser.addOptions({theme, language});
    parser.process(app);

    QtScheduler scheduler;
    QtRandom random;
    KeyValueStore store;
    testing::MockModelHost host(mock::sampleModels());
    QtWebSocketTransport transport;
    DeckStore deck(store, host, scheduler, random);
    deck.createConnections(transport); // made here so the scan has its registry; opened below
    IdleMotion motion(*deck.instanceRegistry(), scheduler, random);
    DeckScanAccess scanAccess(deck);
    ScanRunner scan(scanAccess, *deck.instanceRegistry(), motion, scheduler, random);
    DeckView view(deck, scheduler, scan);

    Translator translator(TextTables::builtIn());
    translator.use(parser.value(language));
    Theme themeObject(FontLibrary::loadBundled());
    themeObject.setTheme(parser.value(theme));
    QQmlEngine engine;
    installViewServices(engine, translator, themeObject);

    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Quenza
        Window {
            id: window
            required property DeckView deck
            width: 1440; height: 880
            flags: Qt.Window | Qt.FramelessWindowHint
            color: "transparent"
            visible: true
            DeckFullWindow {
                anchors.fill: parent
                deck: window.deck
                modelName: "Aurora"
                onThemeToggleRequested: Theme.setTheme(Theme.dark ? "light" : "dark")
                onCloseRequested: Qt.quit()
            }
        }
    )",
                      QUrl());
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{"deck", QVariant::fromValue(&view)}}));
    if (!root) {
        qWarning("%s", qPrintable(component.errorString()));
        return 1;
    }
    deck.startConnections(transport);
    return app.exec();
}
