#pragma once

class QQmlEngine;

namespace quenza {

class Theme;
class Translator;

// Lets the engine find the Quenza module in the resources, installs the icon image
// provider and keeps the engine off the network: all the engine needs to load the
// views' types. Call before the engine loads anything.
void prepareViewEngine(QQmlEngine &engine);

// Makes the C++-made Translator and Theme the instances QML's singletons
// return. Call before creating any view.
void installViewSingletons(Translator &translator, Theme &theme);

// Both of the above. Call before loading QML.
void installViewServices(QQmlEngine &engine, Translator &translator, Theme &theme);

} // namespace quenza
