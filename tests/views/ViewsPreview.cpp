// Shows the full window frame with sample figures, the section texts of the
// columns and every icon, in a chosen theme, accent and language, for
// looking at real rendering (e.g. under Xvfb):
//   quenza_views_preview [--theme dark] [--language 日本語] [--accent #8fd0ff] [--maximized]
#include "views/style/FontLibrary.h"
#include "views/style/IconSet.h"
#include "views/text/TextTables.h"
#include "views/style/Theme.h"
#include "views/text/Translator.h"
#include "views/ViewServices.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// Without this reference the statically linked module would not be found, and the import of Quenza
// in the QML text below would fail.
Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

static const char *previewQml = R"(
import QtQuick
import QtQuick.Window
import Quenza

Window {
    id: window
    required property var icons
    required property bool startMaximized
    width: 1440
    height: 880
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    visible: true
    visibility: startMaximized ? Window.Maximized : Window.Windowed

    component Section: Rectangle {
        property string title
        property string body
        width: parent.width
        height: column.implicitHeight + 28
        radius: Theme.radiusLarge
        color: Theme.surface
        border.width: 1
        border.color: Theme.hair
        Column {
            id: column
            x: 14; y: 14
            width: parent.width - 28
            spacing: 6
            Text { text: title; color: Theme.text; font.family: Theme.headingFamily; font.pixelSize: 16; font.weight: Font.Bold }
            Text { width: parent.width; text: body; wrapMode: Text.Wrap; color: Theme.textDim; font.family: Theme.bodyFamily; font.pixelSize: 12 }
        }
    }

    FullWindow {
        anchors.fill: parent
        maximized: window.visibility === Window.Maximized
        modelName: "Hiyori Momose"
        connectedCount: 1
        instanceCount: 1
        activeHotkeys: 3
        activeCombos: 1
        comboCount: 4
        onThemeToggleRequested: Theme.setTheme(Theme.dark ? "light" : "dark")
        onMaximizeToggleRequested: window.visibility = window.visibility === Window.Maximized ? Window.Windowed : Window.Maximized
        onMinimizeRequested: window.showMinimized()
        onCloseRequested: Qt.quit()

        leftColumn: Column {
            width: 264
            spacing: 14
            Section { title: Translator.t("liveStatus", Translator.revision); body: "4 " + Translator.t("btnsActive", Translator.revision) + "\n" + Translator.t("resetAll", Translator.revision) }
            Section { title: Translator.t("instances", Translator.revision); body: Translator.t("instHint", Translator.revision) }
        }
        middleColumn: Column {
            width: parent ? parent.width : 0
            spacing: 14
            Section { title: Translator.t("secPinned", Translator.revision); body: Translator.t("pinEmpty", Translator.revision) }
            Rectangle {
                width: parent.width
                height: grid.height + 28
                radius: Theme.radiusLarge
                color: Theme.surface
                border.width: 1
                border.color: Theme.hair
                Flow {
                    id: grid
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: 7
                    Repeater {
                        model: window.icons
                        Rectangle {
                            width: 30; height: 30; radius: 8
                            color: index % 17 === 0 ? Theme.accent : Theme.surface2
                            Icon { anchors.centerIn: parent; size: 20; name: modelData; color: index % 17 === 0 ? Theme.onAccent : Theme.text }
                        }
                    }
                }
            }
        }
        rightColumn: Column {
            width: 276
            spacing: 14
            Section { title: Translator.t("secCombos", Translator.revision); body: Translator.t("comboEmpty", Translator.revision) }
            Section { title: Translator.t("resetDone", Translator.revision); body: Translator.t("resetDoneSub", Translator.revision) + "\n" + Translator.compactHint }
        }
    }
}
)";

// Reads the options, sets up language and theme, and then creates the window from the QML text
// above. The services are installed before the component is compiled, because its bindings read
// Theme and Translator. Locals are destroyed in reverse order, so the window goes before the
// engine, and the engine before the translator and palette it was given.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // This has to come before the first window is made: Qt uses the setting when it creates one,
    // and the transparent colour needs an alpha channel.
    QQuickWindow::setDefaultAlphaBuffer(true);

    QCommandLineParser parser;
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("light or dark"), QStringLiteral("theme"),
                                   QStringLiteral("light"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("中文, English or 日本語"),
                                      QStringLiteral("language"), QStringLiteral("中文"));
    // The default is taken from Theme itself, so the preview follows when the standard accent
    // changes.
    const QCommandLineOption accent(QStringLiteral("accent"), QStringLiteral("accent color"), QStringLiteral("color"),
                                    QString::fromLatin1(quenza::Theme::defaultAccent));
    const QCommandLineOption maximized(QStringLiteral("maximized"), QStringLiteral("start maximised"));
    parser.addOptions({theme, language, accent, maximized});
    parser.addHelpOption();
    // process() ends the program by itself for --help and for unknown options, so the code below
    // sees a valid command line.
    parser.process(app);

    quenza::Translator translator(quenza::TextTables::builtIn());
    quenza::Theme palette(quenza::FontLibrary::loadBundled());
    // The name is passed on unchecked. An unknown one gives English texts from t() but the Chinese
    // compact hint, so a mixed window points to a misspelt option.
    translator.use(parser.value(language));
    // Theme and accent are set before the window exists, so the first frame already shows them.
    palette.setTheme(parser.value(theme));
    palette.setAccent(parser.value(accent));

    QQmlEngine engine;
    // Qt.quit() in the QML just emits the engine's quit signal. Without this connection the close
    // button would do nothing.
    QObject::connect(&engine, &QQmlEngine::quit, &app, &QGuiApplication::quit);
    quenza::installViewServices(engine, translator, palette);
    QQmlComponent component(&engine);
    // The QML comes from the string, not from this address. The address serves as the base for
    // relative paths and as the name shown in error messages.
    component.setData(previewQml, QUrl(QStringLiteral("qrc:/preview/Preview.qml")));
    QStringList icons = quenza::IconSet::pickerIds();
    // The made-up name at the end shows what Icon draws for an id it does not know. In the grid,
    // tiles 0, 17, 34 and so on take the accent colour, so icons are seen on both backgrounds.
    icons << quenza::IconSet::automaticIds() << quenza::IconSet::interfaceIds() << QStringLiteral("no-such-icon");
    // Both properties are declared required in the QML, so they must be handed over at creation;
    // setting them afterwards would be too late and creation would fail.
    std::unique_ptr<QObject> window(component.createWithInitialProperties(
        {{QStringLiteral("icons"), icons}, {QStringLiteral("startMaximized"), parser.isSet(maximized)}}));
    // A mistake in the QML text shows up here as a null object, since the string is compiled at
    // run time. The component's errors are printed and the exit code is 1.
    if (!window) {
        qCritical().noquote() << component.errorString();
        return 1;
    }
    // The window is already visible through its own property, so running the event loop is all
    // that remains.
    return app.exec();
}
