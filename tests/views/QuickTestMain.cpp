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

QUICK_TEST_MAIN_WITH_SETUP(quenza_views_quick, ViewsTestSetup)
#include "QuickTestMain.moc"
