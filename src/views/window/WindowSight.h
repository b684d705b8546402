#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace quenza {

// Whether anybody can see a window: shown, not minimised, exposed (a window the
// desktop unmapped or covered completely is not), and not concealed by the Host
// (hidden to the tray by cloaking, which the window itself does not notice). One per
// window, made on first use as the window's child; animations read it through
// WindowPresence so that nothing moves out of sight.
class WindowSight : public QObject {
    Q_OBJECT
public:
    // The window's own sight, made when first asked for.
    static WindowSight *of(QWindow *window);

    bool seen() const { return m_seen; }

signals:
    void seenChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowSight(QWindow *window);
    void update();

    QPointer<QWindow> m_window;
    bool m_seen = false;
};

} // namespace quenza
