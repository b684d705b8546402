#pragma once

#include "deck/ContextMenuRequest.h"
#include "deck/DialogRequest.h"
#include "deck/Json.h"

#include <QString>

#include <optional>

namespace quenza {

// What the views have asked the deck to show: the tab, the search, the open dialog
// and menus, whether the compact window is open. Transient: never stored, and lost
// with the deck.
struct UiRequests {
    QString activeTab = QStringLiteral("all");
    QString searchQuery;
    std::optional<DialogRequest> dialog;       // none when closed
    std::optional<ContextMenuRequest> ctxMenu; // none when closed
    Json gearMenu;                             // null when closed
    bool compactOpen = false;
};

} // namespace quenza
