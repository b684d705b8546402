#pragma once

#include "views/window/WindowOperations.h"

#include <QPointer>
#include <QWindow>

namespace quenza {

// The window operations on the real main window. Reads are physical pixels (logical ×
// device pixel ratio); sizes and positions set are logical. Without a window every
// operation fails.
class QtWindowOperations final : public WindowOperations {
public:
    void setWindow(QWindow *window) { m_window = window; }

    Result<QSize> outerSize() override;
    Result<QPoint> outerPosition() override;
    Result<double> scaleFactor() override;
    Result<bool> isMaximized() override;
    std::optional<QRect> currentMonitor() override;
    QList<QRect> allMonitors() override;
    std::optional<QRect> availableArea(QPoint at) override;

    Result<void> setMinimumSize(QSize size) override;
    Result<void> setResizable(bool on) override;
    Result<void> setMaximizable(bool on) override;
    Result<void> setSkipTaskbar(bool on) override;
    Result<void> setSize(QSize size) override;
    Result<void> setPosition(QPoint position) override;
    Result<void> setPhysicalPosition(QPoint position) override;
    Result<void> center() override;
    Result<void> setInputAreas(const QList<QRect> &areas) override;
    Result<void> maximize() override;

private:
    QPointer<QWindow> m_window;
    // Not resizable: the maximum size is held at the size, so the window manager offers
    // no resizing; our own resize zones exist only in the full layout.
    bool m_resizable = true;
};

} // namespace quenza
