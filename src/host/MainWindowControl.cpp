/*
 * Holds one window at a time and moves it between shown, minimised and concealed. adopt() lets go
 * of the old window, places the new one and shows it; release() saves the geometry and state that
 * the next adopt() restores. While a window is held, the event filter turns its close requests
 * into hideToTray() or quitRequested(). showMainWindow() undoes each way of hiding, whichever was
 * used.
 */
#include "MainWindowControl.h"

#include "base/Logging.h"
#include "host/platform/TaskbarPresence.h"
#include "host/platform/WindowConcealment.h"
#include "host/WindowFit.h"

#include <QEvent>
#include <QScreen>
#include <QVariant>

namespace quenza {

MainWindowControl::MainWindowControl(bool trayAvailable, QObject *parent)
    : QObject(parent), m_trayAvailable(trayAvailable)
{
}

void MainWindowControl::adopt(QWindow *window)
{
    // Must come before m_geometry is read below: it stores the old window's place there. A null
    // window therefore just releases the current one.
    release();
    m_window = window;
    if (!window)
        return;
    window->setObjectName(windowLabel());
    if (m_geometry.isValid()) {
        window->setGeometry(m_geometry);
        window->setWindowStates(m_states & ~Qt::WindowMinimized);
    } else if (QScreen *screen = window->screen()) {
        // Fitted into the screen, so that a high scale factor leaves no part of it out of reach.
        const double scale = screen->devicePixelRatio();
        const QRect area = screen->availableGeometry();
        // WindowFit takes physical pixels while Qt reports logical ones: 1280 × 690 at scale 1.5
        // becomes 1920 × 1035.
        const QRect physical(area.topLeft() * scale, area.size() * scale);
        const WindowFit fit = WindowFit::centred(physical, scale, window->size(), window->minimumSize());
        window->setMinimumSize(fit.minimum);
        window->setGeometry(fit.geometry);
    }
    window->installEventFilter(this);
    qCInfo(lcHost) << "main window created";
    showMainWindow();
}

void MainWindowControl::release()
{
    if (!m_window)
        return;
    m_geometry = m_window->geometry();
    m_states = m_window->windowStates();
    m_window->removeEventFilter(this);
    m_window = nullptr;
}

void MainWindowControl::showMainWindow()
{
    if (!m_window)
        return;
    const auto handle = std::uintptr_t(m_window->winId());
    platform::setWindowCloaked(handle, false);
    m_window->setProperty(concealedProperty(), false);
    // Back in the taskbar even when the compact layout had taken it out.
    platform::setSkipTaskbar(*m_window, false);
    m_window->show();
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->raise();
    m_window->requestActivate();
}

Result<void> MainWindowControl::hideToTray()
{
    if (!m_window)
        return Result<void>::failure(QStringLiteral("There is no main window to hide"));
    if (!m_trayAvailable) {
        m_window->showMinimized();
        return Result<void>::success();
    }
    const auto handle = std::uintptr_t(m_window->winId());
    m_window->setProperty(concealedProperty(), true);
    platform::setWindowShownInTaskbar(handle, false);
    if (!platform::setWindowCloaked(handle, true)) {
        // No cloak here (or it failed): hiding keeps the geometry, and the show step shows it again.
        m_window->hide();
    }
    return Result<void>::success();
}

bool MainWindowControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() != QEvent::Close)
        return false;
    // Ignoring the event refuses the close; returning true below keeps the window from handling it
    // and accepting it after all.
    event->ignore();
    if (m_trayAvailable) {
        // The result can be dropped: hiding fails only without a window, and this event came from
        // it.
        hideToTray();
    } else {
        qCDebug(lcHost) << "main window closed without a system tray: quitting";
        emit quitRequested();
    }
    return true;
}

} // namespace quenza
