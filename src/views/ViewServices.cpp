#include "views/ViewServices.h"

#include "views/IconImageProvider.h"
#include "views/Theme.h"
#include "views/Translator.h"

#include <QQmlEngine>

namespace quenza {

void installViewServices(QQmlEngine &engine, Translator &translator, Theme &theme)
{
    Translator::setQmlInstance(&translator);
    Theme::setQmlInstance(&theme);
    // The module's qmldir sits at qrc:/Quenza/qmldir; "import Quenza" finds it here.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QLatin1String(IconImageProvider::providerName), new IconImageProvider);
}

} // namespace quenza
