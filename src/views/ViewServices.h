#pragma once

class QQmlEngine;

namespace quenza {

class Theme;
class Translator;

// Makes the C++-made Translator and Theme the instances QML's singletons
// return, lets the engine find the Quenza module in the resources and
// installs the icon image provider. Call before loading QML.
void installViewServices(QQmlEngine &engine, Translator &translator, Theme &theme);

} // namespace quenza
