#pragma once

#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "MockModel.h"
#include "MockVtsEngine.h"
#include "MockModelHost.h"
#include "SeededRandom.h"
#include "deck/DeckScanAccess.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "motion/IdleMotion.h"
#include "motion/ScanRunner.h"
#include "views/DeckView.h"

#include <memory>

namespace quenza::testing {

// The deck connected to a mock VTube Studio on port 8001 through the real client,
// on the manual scheduler, with the idle motion and the scan; the host finds the
// settings file the mock writes for each model, so key texts and folders are there too.
class MockDeck {
public:
    static constexpr int Port = 8001;

    // models: what the mock serves (its first model is loaded); empty: the sample models.
    explicit MockDeck(std::vector<mock::MockModel> models = {}, const Json &storedConfig = nullptr);
    // Lets a scan in progress see its stop, so no suspended run outlives the deck.
    ~MockDeck();

    // A model named "Many" with `count` hotkeys in eight folders, for measuring.
    static mock::MockModel manyHotkeys(int count);

    // Opens the connections and runs the clock until the deck shows the model's hotkeys.
    void connect();
    // Runs the manual clock forward.
    void advance(qint64 ms);

    mock::MockVtsEngine &engine() { return *m_engine; }
    const std::vector<mock::MockModel> &models() const { return m_models; }
    DeckStore &store() { return *m_store; }
    DeckView &view() { return *m_view; }
    IdleMotion &motion() { return *m_motion; }
    ScanRunner &scan() { return *m_scan; }
    KeyValueStore &keyValues() { return m_kv; }
    ManualScheduler &scheduler() { return m_scheduler; }

private:
    std::vector<mock::MockModel> m_models;
    ManualScheduler m_scheduler;
    SeededRandom m_random;
    KeyValueStore m_kv;
    MockModelHost m_host;
    std::unique_ptr<mock::MockVtsEngine> m_engine;
    FakeVtsTransport m_transport{m_scheduler};
    std::unique_ptr<DeckStore> m_store;
    std::unique_ptr<IdleMotion> m_motion;
    std::unique_ptr<DeckScanAccess> m_scanAccess;
    std::unique_ptr<ScanRunner> m_scan;
    std::unique_ptr<DeckView> m_view;
};

} // namespace quenza::testing
