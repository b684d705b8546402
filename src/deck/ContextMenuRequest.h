#pragma once

#include "deck/MenuKind.h"

#include <QPointF>
#include <QString>

namespace quenza {

// The context menu the views have asked the deck to show: what it is about and where.
struct ContextMenuRequest {
    MenuKind::Kind kind = MenuKind::Hotkey;
    QString target;
    // The pointer position, in window pixels.
    QPointF pos;

    bool operator==(const ContextMenuRequest &other) const = default;
};

} // namespace quenza
