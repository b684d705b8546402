#pragma once

#include "ManualScheduler.h"
#include "views/window/WindowOperations.h"

#include <QList>

// A window on fake monitors: every operation lands at once; physical positions set are
// recorded with the manual clock's time, so tests see every move and when it was made.
// Sizes and positions are kept in physical pixels, as the window operations read them.
class FakeDesktopWindow : public quenza::WindowOperations {
    template <typename T>
    using Result = quenza::Result<T>;

public:
    struct Move {
        qint64 atMs;
        QPoint position;
    };

    explicit FakeDesktopWindow(const quenza::testing::ManualScheduler &clock) : m_clock(clock) {}

    QPoint position{100, 100};
    QSize size{420, 620};
    double scale = 1.0;
    bool maximized = false;
    QList<QRect> monitors{QRect(0, 0, 1920, 1080)};
    bool positionReadFails = false;
    QList<Move> moves;
    // The last input areas set (logical); empty: the whole window.
    QList<QRect> inputAreas;

    Result<QSize> outerSize() override { return Result<QSize>::success(size); }
    Result<QPoint> outerPosition() override
    {
        if (positionReadFails)
            return Result<QPoint>::failure(QStringLiteral("no answer"));
        return Result<QPoint>::success(position);
    }
    Result<double> scaleFactor() override { return Result<double>::success(scale); }
    Result<bool> isMaximized() override { return Result<bool>::success(maximized); }
    // The monitor holding the window's top-left, else the first one.
    std::optional<QRect> currentMonitor() override
    {
        for (const QRect &monitor : monitors)
            if (monitor.contains(position))
                return monitor;
        if (monitors.isEmpty())
            return std::nullopt;
        return monitors.first();
    }
    QList<QRect> allMonitors() override { return monitors; }
    std::optional<QRect> availableArea(QPoint) override { return currentMonitor(); }

    Result<void> setMinimumSize(QSize) override { return Result<void>::success(); }
    Result<void> setResizable(bool) override { return Result<void>::success(); }
    Result<void> setMaximizable(bool) override { return Result<void>::success(); }
    Result<void> setSkipTaskbar(bool) override { return Result<void>::success(); }
    Result<void> setSize(QSize logical) override
    {
        maximized = false;
        size = logical * scale;
        return Result<void>::success();
    }
    Result<void> setPosition(QPoint logical) override
    {
        position = logical * scale;
        return Result<void>::success();
    }
    Result<void> setPhysicalPosition(QPoint p) override
    {
        position = p;
        moves.append({m_clock.elapsedMs(), p});
        return Result<void>::success();
    }
    Result<void> center() override { return Result<void>::success(); }
    Result<void> setInputAreas(const QList<QRect> &areas) override
    {
        inputAreas = areas;
        return Result<void>::success();
    }
    Result<void> maximize() override
    {
        maximized = true;
        return Result<void>::success();
    }

private:
    const quenza::testing::ManualScheduler &m_clock;
};
