#pragma once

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
    std::optional<DialogRequest> dialog; // none when closed
    Json ctxMenu;                        // null when closed
    Json gearMenu;                       // null when closed
    bool compactOpen = false;
};

} // namespace quenza
