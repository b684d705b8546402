#pragma once

#include "base/Result.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace quenza {

// The main window operations the switch between the full and the compact window and the
// floating button use. Reads give physical pixels; sizes and positions set are logical
// pixels, except setPhysicalPosition. Every one of them may fail and reports why.
class WindowOperations {
public:
    virtual ~WindowOperations() = default;

    virtual Result<QSize> outerSize() = 0;
    virtual Result<QPoint> outerPosition() = 0;
    virtual Result<double> scaleFactor() = 0;
    virtual Result<bool> isMaximized() = 0;
    // The monitor the window is on (physical), when known.
    virtual std::optional<QRect> currentMonitor() = 0;
    // Every monitor (physical); empty when none is reported.
    virtual QList<QRect> allMonitors() = 0;
    // The available area (physical, less taskbars and docks) of the screen holding the
    // logical point `at`, else of the window's screen; nothing when no screen is known.
    virtual std::optional<QRect> availableArea(QPoint at) = 0;

    virtual Result<void> setMinimumSize(QSize size) = 0;
    virtual Result<void> setResizable(bool on) = 0;
    virtual Result<void> setMaximizable(bool on) = 0;
    virtual Result<void> setSkipTaskbar(bool on) = 0;
    virtual Result<void> setSize(QSize size) = 0;
    virtual Result<void> setPosition(QPoint position) = 0;
    virtual Result<void> setPhysicalPosition(QPoint position) = 0;
    virtual Result<void> center() = 0;
    // Only these areas (logical, in the window) take the pointer; where the platform's
    // mask also cuts the drawing, only they are drawn. An empty list: the whole window.
    virtual Result<void> setInputAreas(const QList<QRect> &areas) = 0;
    virtual Result<void> maximize() = 0;
};

} // namespace quenza
