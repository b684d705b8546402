/*
 * Turns the full window into the compact one and back through WindowOperations. Geometry is read
 * in physical pixels, converted to logical ones and held in m_remembered between enterCompact and
 * leaveCompact; the latter fits it to the screen before applying it. The order of the window calls
 * matters, since a minimum size still in force can hold back a resize.
 */
#include "CompactWindowSwitch.h"

#include "base/Logging.h"
#include "views/window/WindowOperations.h"

#include <algorithm>
#include <cmath>

namespace quenza {

namespace {

// Halves round away from zero: 1921 at scale 2 gives 961. The scale must be above zero, which the
// callers check first.
int toLogical(int physical, double scale)
{
    return static_cast<int>(std::lround(physical / scale));
}

QRect toLogical(QRect physical, double scale)
{
    return {toLogical(physical.x(), scale), toLogical(physical.y(), scale), toLogical(physical.width(), scale),
            toLogical(physical.height(), scale)};
}

// Lower bound wins when the range is empty (a monitor smaller than the compact window).
int clampInto(int value, int low, int high)
{
    // For a monitor 400 wide at x 0, high is 400 - 420 = -20 and the result is 0, so the top-left
    // corner stays in view. std::clamp would be undefined with low above high.
    return std::max(low, std::min(value, high));
}

} // namespace

QPoint CompactWindowSwitch::compactPosition(QRect full, std::optional<QRect> monitor)
{
    // A full window of 1440x880 at (100, 50) gives x = 100 + 1440 - 420 - 24 = 1096 and y = 50 +
    // 880 - 620 - 24 = 286.
    int x = full.x() + full.width() - compactSize.width() - cornerInset;
    int y = full.y() + full.height() - compactSize.height() - cornerInset;
    // The inset is not kept here: a window pushed back by the clamp ends flush with the monitor's
    // edge.
    if (monitor) {
        x = clampInto(x, monitor->x(), monitor->x() + monitor->width() - compactSize.width());
        y = clampInto(y, monitor->y(), monitor->y() + monitor->height() - compactSize.height());
    }
    return {x, y};
}

// Call it only from the full window: a second call before leaveCompact would remember the compact
// geometry instead.
void CompactWindowSwitch::enterCompact()
{
    const Result<QSize> size = m_window.outerSize();
    const Result<QPoint> position = m_window.outerPosition();
    const Result<double> scale = m_window.scaleFactor();
    if (!size || !position || !scale || scale.value() <= 0) {
        // Names the first read that failed; "no scale" stands for a scale that was read but is
        // zero or negative.
        const QString reason = !size ? size.error()
            : !position              ? position.error()
            : !scale                 ? scale.error()
                                     : QStringLiteral("no scale");
        qCWarning(lcWin).noquote() << "[win] enter compact failed:" << reason;
        return;
    }
    const Result<bool> maximized = m_window.isMaximized();
    const double factor = scale.value();
    const QRect full = toLogical(QRect(position.value(), size.value()), factor);
    // Saved before the calls below change the window. A failed maximized query counts as not
    // maximized.
    m_remembered = Remembered{full, maximized && maximized.value()};

    std::optional<QRect> monitor = m_window.currentMonitor();
    if (monitor)
        monitor = toLogical(*monitor, factor);
    const QPoint target = compactPosition(full, monitor);

    // Comes before the resize because leaveCompact may have left a minimum of 1100x700, larger
    // than the compact 420x620.
    run("set minimum size", m_window.setMinimumSize(compactMinimum));
    run("set resizable", m_window.setResizable(false));
    run("set maximizable", m_window.setMaximizable(false));
    run("set skip taskbar", m_window.setSkipTaskbar(true));
    run("set size", m_window.setSize(compactSize));
    run("set position", m_window.setPosition(target));
}

void CompactWindowSwitch::leaveCompact()
{
    if (!m_remembered) {
        // The window kept its full size; only its minimum may not fit a small screen.
        QSize minimum = returnMinimum;
        const Result<QSize> size = m_window.outerSize();
        const Result<QPoint> position = m_window.outerPosition();
        const Result<double> scale = m_window.scaleFactor();
        // Only the minimum is taken from the fit, as the window is neither moved nor resized here;
        // a failed read leaves returnMinimum.
        if (size && position && scale && scale.value() > 0) {
            if (const std::optional<WindowFit> fit = fitted(
                    toLogical(QRect(position.value(), size.value()), scale.value()), true))
                minimum = fit->minimum;
        }
        run("set resizable", m_window.setResizable(true));
        run("set maximizable", m_window.setMaximizable(true));
        run("set skip taskbar", m_window.setSkipTaskbar(false));
        run("set minimum size", m_window.setMinimumSize(minimum));
        return;
    }
    const Remembered remembered = *m_remembered;
    // Cleared before any operation runs, so a repeated call takes the branch above even if some of
    // them fail.
    m_remembered.reset();
    // A maximised window comes back at the full size on the screen it filled.
    QRect wanted = remembered.geometry;
    if (remembered.maximized) {
        wanted.setSize(fullSize);
        // setSize keeps the top-left corner, so the center comes from the saved geometry: a window
        // that filled 1920x1040 at (0, 0) becomes 1440x880 at (240, 80).
        wanted.moveCenter(remembered.geometry.center());
    }
    const std::optional<WindowFit> fit = fitted(wanted, !remembered.maximized);
    // A small minimum first, so the flags can change before the window grows again.
    run("set minimum size", m_window.setMinimumSize(unlockMinimum));
    run("set resizable", m_window.setResizable(true));
    run("set maximizable", m_window.setMaximizable(true));
    run("set skip taskbar", m_window.setSkipTaskbar(false));
    run("set minimum size", m_window.setMinimumSize(fit ? fit->minimum : returnMinimum));
    if (fit) {
        run("set size", m_window.setSize(fit->geometry.size()));
        run("set position", m_window.setPosition(fit->geometry.topLeft()));
        // Maximized last, once the window has the size and place it should return to when
        // restored.
        if (remembered.maximized)
            run("maximize", m_window.maximize());
    } else if (remembered.maximized) {
        // With no known area there is nothing to fit into, so the window system centers the
        // window.
        run("set size", m_window.setSize(fullSize));
        run("center", m_window.center());
        run("maximize", m_window.maximize());
    } else {
        run("set size", m_window.setSize(remembered.geometry.size()));
        run("set position", m_window.setPosition(remembered.geometry.topLeft()));
    }
}

std::optional<WindowFit> CompactWindowSwitch::fitted(QRect geometry, bool keepPlace)
{
    // The center picks the screen, so a window across two screens belongs to the one holding its
    // middle.
    const std::optional<QRect> area = m_window.availableArea(geometry.center());
    const Result<double> scale = m_window.scaleFactor();
    if (!area || !scale || scale.value() <= 0)
        return std::nullopt;
    if (keepPlace)
        return WindowFit::kept(*area, scale.value(), geometry, returnMinimum);
    return WindowFit::centred(*area, scale.value(), geometry.size(), returnMinimum);
}

// The operation has already run when this is entered, since its result is the argument; a failure
// is logged and the caller goes on.
void CompactWindowSwitch::run(const char *operation, const Result<void> &result)
{
    if (!result)
        qCWarning(lcWin).noquote() << "[win]" << operation << "failed:" << result.error();
}

} // namespace quenza
