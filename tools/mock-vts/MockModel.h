#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quenza::mock {

// One hotkey of a mock model, with what VTube Studio's API lists and what the
// model's settings file adds (folder, key triggers, color preset values). Every member has
// its default, so a hotkey is written naming only what it sets.
struct MockHotkey {
    QString id{};
    QString name{};
    QString type{};
    QString file{};
    QString folder{};
    QStringList keyTriggers{}; // up to three key names
    QStringList colorValues{}; // "RRGGBBAA|RRGGBBAA" per art mesh, color presets only
};

struct MockExpression {
    QString file;
    double autoDeactivateSeconds = 0; // 0: stays on until switched off
};

struct MockFolder {
    QString name;
    double r = 1, g = 1, b = 1;
};

struct MockModel {
    QString id;
    QString name;
    QString vtsModelName; // the settings file name, "<name>.vtube.json"
    QString iconName;     // empty when the model has no icon
    std::vector<MockFolder> folders;
    std::vector<MockHotkey> hotkeys;
    std::vector<MockExpression> expressions;
};

// An item file the user can load into the scene. Only Live2D items have hotkeys.
struct MockItemFile {
    QString fileName;
    QString type; // "Live2D", "PNG", "JPG", "GIF" or "AnimationFolder"
    std::vector<MockHotkey> hotkeys;
};

// One item loaded into the scene; a file may be loaded several times.
struct MockItemInstance {
    QString instanceId;
    QString fileName;
    QString type;
    int order = 0;
};

} // namespace quenza::mock
