#pragma once

class QQmlEngine;

namespace quenza {

class Theme;
class Translator;

// Makes the C++-made Translator and Theme the instances QML's singletons
// return and installs the icon image provider. Call before loading QML.
void installViewServices(QQmlEngine &engine, Translator &translator, Theme &theme);

} // namespace quenza
