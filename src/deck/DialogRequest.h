#pragma once

#include "deck/DialogKind.h"
#include "deck/MenuKind.h"

#include <QString>

#include <utility>

namespace quenza {

// The dialog the views have asked the deck to show, and what it is about.
struct DialogRequest {
    DialogKind::Kind kind = DialogKind::Combo;
    // The hotkey, combo or cycle it edits; empty for none (a new combo, the settings).
    QString target;
    // What target names, for the dialogs that serve more than one (icon, delete).
    MenuKind::Kind targetKind = MenuKind::Hotkey;
    // The cycle editor: the cycle it edits, or a new cycle.
    QString editId;
    bool startNew = false;

    static DialogRequest of(DialogKind::Kind kind, QString target = {}, MenuKind::Kind targetKind = MenuKind::Hotkey)
    {
        DialogRequest request;
        request.kind = kind;
        request.target = std::move(target);
        request.targetKind = targetKind;
        return request;
    }
    static DialogRequest newCycle()
    {
        DialogRequest request = of(DialogKind::Cycle);
        request.startNew = true;
        return request;
    }
    static DialogRequest editCycle(QString id)
    {
        DialogRequest request = of(DialogKind::Cycle);
        request.editId = std::move(id);
        return request;
    }

    bool operator==(const DialogRequest &other) const = default;
};

} // namespace quenza
