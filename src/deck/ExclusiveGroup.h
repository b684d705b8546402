#pragma once

#include "deck/Json.h"

namespace quenza {

// Hotkeys of which at most one is on: switching one on marks the others off.
struct ExclusiveGroup {
    QString id;
    QString name;
    QStringList members;
    Json source = Json::object();

    static ExclusiveGroup fromJson(const Json &value);
    Json toJson() const;
};

} // namespace quenza
