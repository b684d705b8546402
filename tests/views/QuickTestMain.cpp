#include "LayoutSwitchFixture.h"
#include "QuickTestViews.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

// Gives every QML test engine the C++-made Translator and Theme, reachable
// from the tests as the Translator and Theme singletons, and the layout switch fixture.
class ViewsTestSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_views.install(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("layoutFixture"), &m_layoutFixture);
    }

private:
    quenza::testing::QuickTestViews m_views;
    LayoutSwitchFixture m_layoutFixture;
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    ViewsTestSetup setup;
    return quenza::testing::runQuickTests(argc, argv, "quenza_views_quick", QUICK_TEST_SOURCE_DIR, &setup);
}
#include "QuickTestMain.moc"
