/*
 * Installs the translator and theme in a QML engine, and runs the tests so that binding loops
 * count in the result.
 */
#include "QuickTestViews.h"

#include "BindingLoopCheck.h"
#include "views/ViewServices.h"
#include "views/style/FontLibrary.h"
#include "views/text/TextTables.h"

#include <QQmlEngine>
#include <QtQuickTest>

namespace quenza::testing {

void QuickTestViews::install(QQmlEngine &engine, const QString &language)
{
    failOnBindingLoops();
    m_translator = std::make_unique<Translator>(TextTables::builtIn());
    if (!language.isEmpty())
        m_translator->use(language);
    m_theme = std::make_unique<Theme>(FontLibrary::loadBundled());
    installViewServices(engine, *m_translator, *m_theme);
}

int runQuickTests(int argc, char **argv, const char *name, const char *sourceDir, QObject *setup)
{
    const int failures = quick_test_main_with_setup(argc, argv, name, sourceDir, setup);
    // Test failures take precedence: 3 failures and 2 loops return 3, while no failures and 2
    // loops return 2.
    return failures != 0 ? failures : bindingLoopCount();
}

} // namespace quenza::testing
