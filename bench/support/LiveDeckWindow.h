#pragma once

#include "FakeHostServices.h"
#include "MockModel.h"
#include "base/QtRandom.h"
#include "base/QtScheduler.h"
#include "deck/KeyValueStore.h"
#include "views/UiRuntime.h"
#include "views/style/BundledFonts.h"
#include "vts/QtWebSocketTransport.h"

#include <QPointF>
#include <QQuickWindow>

#include <optional>

class QQuickItem;

namespace quenza::bench {

// Quenza's UI half in this process, made as the program makes it: its full window, real
// timers and WebSockets, the bundled type faces, and a host that keeps the data file in
// memory. It connects to a mock VTube Studio whose model has `hotkeys` plain toggles
// (item scenes: nothing switches itself off), the first `on` of them switched on. The
// renderer is the caller's to choose before the first window, as the program does.
class LiveDeckWindow {
public:
    static constexpr int Hotkeys = 12;
    static mock::MockModel benchModel();
    static QString hotkeyId(int number); // 1-based: "hk01"

    LiveDeckWindow(quint16 mockPort, int on);
    ~LiveDeckWindow();

    // Shows the window and waits until the deck has the mock's hotkeys and their cards
    // are laid out. False when that takes more than `seconds`.
    bool start(double seconds = 30);

    QQuickWindow *window() const;
    UiSession &session() const { return *m_ui.session(); }
    // The centre of the card of this hotkey, in window coordinates; none while it has no card.
    std::optional<QPointF> cardCentre(const QString &hotkeyId) const;

private:
    QQuickItem *card(const QString &hotkeyId) const;

    KeyValueStore m_store;
    testing::FakeHostServices m_host;
    QtScheduler m_scheduler;
    QtRandom m_random;
    QtWebSocketTransport m_transport;
    BundledFonts m_fonts;
    QObject m_shell;
    UiRuntime m_ui;
};

// Runs the event loop for `ms` milliseconds (events as they come, not a busy loop).
void runEventsFor(int ms);

} // namespace quenza::bench
