#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quenza::mock {

// One hotkey of a mock model, with what VTube Studio's API lists and what the
// model's settings file adds (folder, key triggers, color preset values).
struct MockHotkey {
    QString id;
    QString name;
    QString type;
    QString file;
    QString folder;
    QStringList keyTriggers; // up to three key names
    QStringList colorValues; // "RRGGBBAA|RRGGBBAA" per art mesh, color presets only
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

} // namespace quenza::mock
