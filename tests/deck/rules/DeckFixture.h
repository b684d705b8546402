#pragma once

#include "FakeHostServices.h"
#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"

#include "deck/DeckStorage.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"

#include <map>
#include <memory>

namespace quenza::testing {

// A deck connected to mock VTube Studio engines on the manual scheduler. The
// engines serve one small model whose hotkey ids are their names:
//   A, B, C (backgrounds: plain toggles), PA, PB (color presets), Anim (animation),
//   Smile (expression that stays), Angry (expression VTube Studio ends after 4.28 s),
//   Overlay (screen color overlay).
class DeckFixture {
public:
    static constexpr int Port = 8001;

    // config: the stored configuration (null: none); ports: where a VTube Studio runs;
    // events: whether it offers events (without, the deck polls it).
    explicit DeckFixture(const Json &config = nullptr, std::vector<int> ports = {Port}, bool events = true);

    static mock::MockModel testModel();
    static Json configWithPorts(std::vector<int> ports);

    DeckStore &deck() { return *store; }
    mock::MockVtsEngine &vts(int port = Port) { return *engines.at(port); }
    // VTube Studio answers each request after this long.
    void setLatency(qint64 ms);
    // Message types of the requests a port received since the last clear.
    QStringList sent(int port = Port) const;
    // The hotkey ids of the HotkeyTriggerRequests a port received.
    QStringList triggered(int port = Port) const;
    void clearSent();

    // Runs an action's coroutine to its end (answers and waits on the manual clock).
    std::optional<bool> trigger(const QString &id);
    bool enabled(const QString &id) const;
    QStringList enabledIds() const;
    // Lays meta fields over a hotkey, as the editors do.
    void meta(const QString &id, const Json &fields) { store->setHotkeyMeta(id, fields); }
    // The stored profile of the current model.
    Json storedProfile() const;

    ManualScheduler scheduler;
    SeededRandom random;
    FakeHostServices host;
    KeyValueStore kv;
    std::map<int, std::unique_ptr<mock::MockVtsEngine>> engines;
    FakeVtsTransport transport{scheduler};
    std::unique_ptr<DeckStore> store;
};

} // namespace quenza::testing
