#include "host/MainWindowControl.h"
#include "views/ViewServices.h"
#include "views/style/FontFamilies.h"
#include "views/style/Theme.h"
#include "views/text/TextTables.h"
#include "views/text/Translator.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using quenza::MainWindowControl;

namespace {

// Two breathing icons, as on cards that are on, in a layout that can be hidden the way
// the full layout is while the compact one shows.
const QByteArray scene = R"(
import QtQuick
import Quenza
Window {
    width: 320
    height: 200
    visible: true
    Item {
        objectName: "layout"
        anchors.fill: parent
        Row {
            BreathingIcon { objectName: "icon"; size: 28; breathing: true }
            BreathingIcon { size: 28; breathing: true }
        }
    }
}
)";

bool isAnimation(const QObject *object)
{
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), "QQuickAbstractAnimation") == 0)
            return true;
    }
    return false;
}

// Every animation in the window that is running now.
int runningAnimations(QQuickWindow &window)
{
    int running = 0;
    for (const QObject *object : window.findChildren<QObject *>()) {
        if (isAnimation(object) && object->property("running").toBool())
            ++running;
    }
    return running;
}

enum Way { Hidden, Minimised, Concealed, LayoutHidden };

void putOutOfSight(Way way, QQuickWindow &window, QQuickItem &layout, bool away)
{
    switch (way) {
    case Hidden: away ? window.hide() : window.show(); break;
    case Minimised: away ? window.showMinimized() : window.showNormal(); break;
    case Concealed: window.setProperty(MainWindowControl::concealedProperty(), away); break;
    case LayoutHidden: layout.setVisible(!away); break;
    }
}

} // namespace

// Nothing moves while nobody can see it: a window hidden, minimised or hidden to the
// tray, or a layout that is not shown, runs no animation; shown again, it breathes
// again from rest.
class WindowPresenceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outOfSightRunsNoAnimation_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("window hidden") << int(Hidden);
        QTest::newRow("window minimised") << int(Minimised);
        QTest::newRow("hidden to the tray by cloaking") << int(Concealed);
        QTest::newRow("layout not shown") << int(LayoutHidden);
    }

    void outOfSightRunsNoAnimation()
    {
        QFETCH(int, way);
        quenza::Translator translator(quenza::TextTables::builtIn());
        quenza::Theme theme(quenza::FontFamilies{});
        QQmlEngine engine;
        quenza::installViewServices(engine, translator, theme);
        QQmlComponent component(&engine);
        component.setData(scene, QUrl());
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *layout = window->findChild<QQuickItem *>(QStringLiteral("layout"));
        auto *icon = window->findChild<QQuickItem *>(QStringLiteral("icon"));
        QVERIFY(layout && icon);
        QTRY_COMPARE(runningAnimations(*window), 2);
        QTRY_VERIFY(icon->scale() > 1);

        putOutOfSight(Way(way), *window, *layout, true);
        QTRY_COMPARE(runningAnimations(*window), 0);
        QCOMPARE(icon->scale(), 1.0); // at rest, so it comes back without a jump

        putOutOfSight(Way(way), *window, *layout, false);
        QTRY_COMPARE(runningAnimations(*window), 2);
        QTRY_VERIFY(icon->scale() > 1);
    }
};

QTEST_MAIN(WindowPresenceTest)
#include "WindowPresenceTest.moc"
