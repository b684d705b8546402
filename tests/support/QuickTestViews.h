#pragma once

#include "views/style/Theme.h"
#include "views/text/Translator.h"

#include <QString>

#include <memory>

class QObject;
class QQmlEngine;

namespace quenza::testing {

// What the QML engine of every Qt Quick test of the views gets: the C++-made Translator
// and Theme as the module's singletons, and a binding loop failing the test that caused it.
class QuickTestViews {
public:
    // `language` empty: the texts' default language.
    void install(QQmlEngine &engine, const QString &language = {});

private:
    std::unique_ptr<Translator> m_translator;
    std::unique_ptr<Theme> m_theme;
};

// Runs the tst_*.qml files in `sourceDir` with `setup` (whose qmlEngineAvailable slot
// prepares each engine); a binding loop fails the run too.
int runQuickTests(int argc, char **argv, const char *name, const char *sourceDir, QObject *setup);

} // namespace quenza::testing
