#pragma once

#include "base/Result.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>

namespace quenza {

// The Host's hold on the main window "main": showing it, hiding it to the tray and
// refusing its close requests. The UI half creates the window (again after a reload);
// adopt() hands each new one over.
class MainWindowControl : public QObject {
    Q_OBJECT
public:
    static QString windowLabel() { return QStringLiteral("main"); }
    // A window property, true while the window is hidden to the tray: a cloaked window
    // still counts as shown and exposed to Qt, so the UI reads this to stop its animations.
    static const char *concealedProperty() { return "quenzaConcealed"; }

    // Without a system tray (some Linux desktops, Xvfb, offscreen) nothing could bring
    // a hidden window back: hiding minimises instead and a close request quits.
    explicit MainWindowControl(bool trayAvailable, QObject *parent = nullptr);

    bool trayAvailable() const { return m_trayAvailable; }
    QWindow *window() const { return m_window; }

    // Labels the window "main", places it where the previous main window was (the first
    // time fitted into its screen's available area and centred there), shows and focuses
    // it, and takes its close requests.
    void adopt(QWindow *window);
    // Remembers where the current window is and lets go of it; called before the UI half
    // that owns it is torn down.
    void release();

    // The show-main-window step: visible again, in the taskbar, un-minimised, focused.
    void showMainWindow();
    // The hide-to-tray step: no longer drawn nor in the taskbar; size, position and
    // maximised state are kept. Fails only when there is no main window.
    Result<void> hideToTray();

signals:
    // A close request of the main window while there is no tray to hide it in.
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;
    bool m_trayAvailable;
    // Geometry and state of the released window, carried over to the next one.
    QRect m_geometry;
    Qt::WindowStates m_states;
};

} // namespace quenza
