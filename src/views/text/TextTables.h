#pragma once

#include <QHash>
#include <QString>

namespace quenza {

// The text tables of one language: the terminology layer (texts naming the
// toggles) and the main layer with every other text.
struct LanguageTables {
    QHash<QString, QString> terms;
    QHash<QString, QString> main;
};

// All text tables, keyed by language identifier ("中文", "English", "日本語").
struct TextTables {
    QHash<QString, LanguageTables> languages;

    // The tables compiled into the program from src/i18n.
    static TextTables builtIn();
};

} // namespace quenza
