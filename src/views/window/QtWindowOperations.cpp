/*
 * Carries out the window operations through Qt, converting between its logical pixels and physical
 * ones with the window's own device pixel ratio. The window is held by a QPointer, which turns
 * null when the window is destroyed, so each call checks it before use. Reads and changes then
 * report a failure, while the monitor queries answer with nothing or an empty list. setResizable()
 * and setSize() share m_resizable: while it is false, the maximum size has to move with every new
 * size.
 */
#include "QtWindowOperations.h"

#include "host/platform/TaskbarPresence.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include <cmath>

namespace quenza {

namespace {

// The default type lets the changes write noWindow() plainly, while reads name the type they
// return.
template <typename T = void>
Result<T> noWindow()
{
    return Result<T>::failure(QStringLiteral("There is no main window"));
}

// Qt's "no maximum" for window sizes.
constexpr int unlimited = (1 << 24) - 1;

// Qt places windows in logical pixels; the switch reads physical ones.
QRect toPhysical(QRect logical, double scale)
{
    // Position and size are rounded separately, so edges can be a pixel off: at scale 1.5, x = 101
    // and width = 101 both become 152, which ends at 304, while the logical edge 202 scales to
    // 303.
    const auto scaled = [scale](int value) { return int(std::lround(value * scale)); };
    return QRect(scaled(logical.x()), scaled(logical.y()), scaled(logical.width()), scaled(logical.height()));
}

} // namespace

Result<QSize> QtWindowOperations::outerSize()
{
    if (!m_window)
        return noWindow<QSize>();
    // The frame geometry counts the window manager's title bar and borders as well as the content.
    return Result<QSize>::success(toPhysical(m_window->frameGeometry(), m_window->devicePixelRatio()).size());
}

Result<QPoint> QtWindowOperations::outerPosition()
{
    if (!m_window)
        return noWindow<QPoint>();
    return Result<QPoint>::success(toPhysical(m_window->frameGeometry(), m_window->devicePixelRatio()).topLeft());
}

Result<double> QtWindowOperations::scaleFactor()
{
    if (!m_window)
        return noWindow<double>();
    return Result<double>::success(m_window->devicePixelRatio());
}

Result<bool> QtWindowOperations::isMaximized()
{
    if (!m_window)
        return noWindow<bool>();
    // The states are flags, so a window that is minimised and maximised at once still counts as
    // maximised.
    return Result<bool>::success(m_window->windowStates().testFlag(Qt::WindowMaximized));
}

std::optional<QRect> QtWindowOperations::currentMonitor()
{
    QScreen *screen = m_window ? m_window->screen() : nullptr;
    if (!screen)
        return std::nullopt;
    return toPhysical(screen->geometry(), m_window->devicePixelRatio());
}

QList<QRect> QtWindowOperations::allMonitors()
{
    QList<QRect> monitors;
    if (!m_window)
        return monitors;
    // In the window's own scale, so the monitors and the window's position agree.
    for (const QScreen *screen : QGuiApplication::screens())
        monitors.append(toPhysical(screen->geometry(), m_window->devicePixelRatio()));
    return monitors;
}

std::optional<QRect> QtWindowOperations::availableArea(QPoint at)
{
    if (!m_window)
        return std::nullopt;
    // The point is looked up in Qt's logical desktop coordinates, although the returned area is
    // physical.
    QScreen *screen = QGuiApplication::screenAt(at);
    // A point on no screen, such as one in a gap between monitors, falls back to the window's own
    // screen.
    if (!screen)
        screen = m_window->screen();
    if (!screen)
        return std::nullopt;
    return toPhysical(screen->availableGeometry(), m_window->devicePixelRatio());
}

Result<void> QtWindowOperations::setMinimumSize(QSize size)
{
    if (!m_window)
        return noWindow();
    m_window->setMinimumSize(size);
    return Result<void>::success();
}

Result<void> QtWindowOperations::setResizable(bool on)
{
    if (!m_window)
        return noWindow();
    m_resizable = on;
    // Off pins the maximum at the size of this moment; the flag above tells setSize() to move that
    // limit later.
    m_window->setMaximumSize(on ? QSize(unlimited, unlimited) : m_window->size());
    return Result<void>::success();
}

Result<void> QtWindowOperations::setMaximizable(bool on)
{
    if (!m_window)
        return noWindow();
    // Compared first, so that a repeated call does not make Qt apply the window flags again.
    if (m_window->flags().testFlag(Qt::WindowMaximizeButtonHint) != on)
        m_window->setFlag(Qt::WindowMaximizeButtonHint, on);
    return Result<void>::success();
}

Result<void> QtWindowOperations::setSkipTaskbar(bool on)
{
    if (!m_window)
        return noWindow();
    // Unlike the Qt setters around it, this platform call reports whether it worked, and a refusal
    // is passed on.
    if (!platform::setSkipTaskbar(*m_window, on))
        return Result<void>::failure(QStringLiteral("The taskbar refused the change"));
    return Result<void>::success();
}

Result<void> QtWindowOperations::setSize(QSize size)
{
    if (!m_window)
        return noWindow();
    // An explicit size ends the maximised state, else the window would keep filling the screen.
    if (m_window->windowStates().testFlag(Qt::WindowMaximized))
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMaximized);
    // The limit moves before the resize: a window pinned at 400 × 300 and asked for 900 × 600
    // would otherwise exceed its own maximum.
    if (!m_resizable)
        m_window->setMaximumSize(size);
    m_window->resize(size);
    return Result<void>::success();
}

Result<void> QtWindowOperations::setPosition(QPoint position)
{
    if (!m_window)
        return noWindow();
    m_window->setPosition(position);
    return Result<void>::success();
}

Result<void> QtWindowOperations::setPhysicalPosition(QPoint position)
{
    if (!m_window)
        return noWindow();
    const double scale = m_window->devicePixelRatio();
    // The reverse of toPhysical(), with rounding: at scale 1.5, physical 1600 becomes logical
    // 1067, which reads back as 1601. Callers should allow for a pixel of difference.
    m_window->setPosition(QPoint(int(std::lround(position.x() / scale)), int(std::lround(position.y() / scale))));
    return Result<void>::success();
}

Result<void> QtWindowOperations::center()
{
    if (!m_window)
        return noWindow();
    QScreen *screen = m_window->screen();
    if (!screen)
        return Result<void>::failure(QStringLiteral("The window is on no screen"));
    // The whole frame is centred in the area that taskbars leave free. It therefore needs
    // setFramePosition(); setPosition() places the content and would leave the title bar above the
    // intended spot.
    QRect frame = m_window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    m_window->setFramePosition(frame.topLeft());
    return Result<void>::success();
}

Result<void> QtWindowOperations::setInputAreas(const QList<QRect> &areas)
{
    if (!m_window)
        return noWindow();
    // A window mask: on X11 a shape and on Windows a window region, both of which also
    // keep the window from drawing outside it.
    QRegion mask;
    // Overlapping areas merge into one region. An empty list leaves the region empty, which clears
    // the mask and gives the whole window back to the pointer.
    for (const QRect &area : areas)
        mask += area;
    m_window->setMask(mask);
    return Result<void>::success();
}

Result<void> QtWindowOperations::maximize()
{
    if (!m_window)
        return noWindow();
    // This also shows a hidden window; it does not just change the state.
    m_window->showMaximized();
    return Result<void>::success();
}

} // namespace quenza
