#include "BindingLoopCheck.h"
#include "LayoutSwitchFixture.h"
#include "views/style/FontLibrary.h"
#include "views/text/TextTables.h"
#include "views/style/Theme.h"
#include "views/text/Translator.h"
#include "views/ViewServices.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

// Gives every QML test engine the C++-made Translator and Theme, reachable
// from the tests as the Translator and Theme singletons, and the layout switch fixture.
class ViewsTestSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        quenza::testing::failOnBindingLoops();
        m_translator = std::make_unique<quenza::Translator>(quenza::TextTables::builtIn());
        m_theme = std::make_unique<quenza::Theme>(quenza::FontLibrary::loadBundled());
        quenza::installViewServices(*engine, *m_translator, *m_theme);
        engine->rootContext()->setContextProperty(QStringLiteral("layoutFixture"), &m_layoutFixture);
    }

private:
    std::unique_ptr<quenza::Translator> m_translator;
    std::unique_ptr<quenza::Theme> m_theme;
    LayoutSwitchFixture m_layoutFixture;
};

// A binding loop fails the test that caused it, and the run.
int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    ViewsTestSetup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "quenza_views_quick", QUICK_TEST_SOURCE_DIR, &setup);
    return failures != 0 ? failures : quenza::testing::bindingLoopCount();
}
#include "QuickTestMain.moc"
