#pragma once

#include <QIcon>

namespace quenza {

// The application's window and tray icon, drawn at the sizes the taskbar and the
// notification area ask for.
class AppIcon {
public:
    static QIcon create();
};

} // namespace quenza
