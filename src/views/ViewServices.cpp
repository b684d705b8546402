#include "views/ViewServices.h"

#include "views/LocalNetworkAccess.h"
#include "views/style/IconImageProvider.h"
#include "views/style/Theme.h"
#include "views/text/Translator.h"

#include <QQmlEngine>

namespace quenza {

void prepareViewEngine(QQmlEngine &engine)
{
    // The module's qmldir sits at qrc:/Quenza/qmldir; "import Quenza" finds it here.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QLatin1String(IconImageProvider::providerName), new IconImageProvider);
    // Before anything loads: the engine makes its managers from the factory on first use.
    LocalNetworkAccess::install(engine);
}

void installViewSingletons(Translator &translator, Theme &theme)
{
    Translator::setQmlInstance(&translator);
    Theme::setQmlInstance(&theme);
}

void installViewServices(QQmlEngine &engine, Translator &translator, Theme &theme)
{
    prepareViewEngine(engine);
    installViewSingletons(translator, theme);
}

} // namespace quenza
