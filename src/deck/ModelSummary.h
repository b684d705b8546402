#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quenza {

// What the deck takes from a model's settings file: hotkey folders with their colors,
// the folder and key text of each hotkey, the color presets that restore the model's
// own colors, and the model icon.
struct ModelSummary {
    struct Folder {
        QString name;
        std::optional<QString> color; // "#rrggbb", lower case
        bool operator==(const Folder &other) const { return name == other.name && color == other.color; }
    };

    bool found = false;
    std::vector<Folder> folders; // file order, names unique
    QHash<QString, QString> catById;
    QHash<QString, QString> keyById;
    QString iconDataUrl;
    QStringList resetColorIds;

    // The summary of a settings file's text. Text that does not parse gives the
    // empty summary (without the icon); members of unexpected shapes are skipped.
    static ModelSummary fromSettingsText(const QString &settingsJson, const QString &iconDataUrl);
    // A color-preset value that leaves the model's colors as they are.
    static bool isNeutralColorValue(const QString &value);
};

} // namespace quenza
