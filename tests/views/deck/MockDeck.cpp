/*
 * Builds a whole deck in memory on one manual clock and shuts it down in order. The constructor
 * wires the pieces from the engine up to the view, each taking references to earlier ones, so the
 * order of those lines matters. Nothing connects until connect() is called, and time moves only
 * through advance().
 */
#include "MockDeck.h"

#include "MockSampleModels.h"
#include "MockVtsEngine.h"
#include "deck/DeckStorage.h"
#include "deck/Json.h"
#include "Timings.h"

namespace quenza::testing {

// m_host copies m_models, not the parameter, which may already be moved from; this relies on
// m_models being declared before m_host.
MockDeck::MockDeck(std::vector<mock::MockModel> models, const Json &storedConfig)
    : m_models(models.empty() ? mock::sampleModels() : std::move(models)), m_host(m_models)
{
    // A null config leaves the key unset, so the deck starts as if nothing was stored.
    if (!storedConfig.is_null())
        m_kv.set(DeckStorage::ConfigKey, json::dump(storedConfig));
    m_engine = std::make_unique<mock::MockVtsEngine>(m_models, m_scheduler);
    m_transport.attachEngine(Port, *m_engine);
    m_store = std::make_unique<DeckStore>(m_kv, m_host, m_scheduler, m_random);
    m_store->createConnections(m_transport);
    m_motion = std::make_unique<IdleMotion>(*m_store->instanceRegistry(), m_scheduler, m_random);
    m_scanAccess = std::make_unique<DeckScanAccess>(*m_store);
    m_scan = std::make_unique<ScanRunner>(*m_scanAccess, *m_store->instanceRegistry(), *m_motion, m_scheduler,
                                          m_random);
    // Reset all stops the scan, as in the UI session.
    QObject::connect(m_store.get(), &DeckStore::scanStopRequested, m_store.get(),
                     [this] { m_scan->setScanning(false); });
    m_view = std::make_unique<DeckView>(*m_store, m_scheduler, *m_scan);
}

MockDeck::~MockDeck()
{
    // The view goes first, then the clock moves while scan, motion and store still exist for the
    // resuming run.
    m_view.reset();
    m_scan->setScanning(false);
    advance(testing::timing::scanCheckMs);
}

mock::MockModel MockDeck::manyHotkeys(int count)
{
    mock::MockModel model;
    model.id = mock::mockId(QStringLiteral("many"));
    model.name = QStringLiteral("Many");
    model.vtsModelName = QStringLiteral("Many.vtube.json");
    static const char *const folders[] = {"Face", "Hair", "Arms", "Props", "Scenes", "Colours", "Poses", "Extras"};
    for (const char *folder : folders)
        model.folders.push_back({QString::fromLatin1(folder)});
    for (int i = 0; i < count; ++i) {
        mock::MockHotkey hotkey;
        hotkey.id = mock::mockId(QStringLiteral("many-%1").arg(i));
        hotkey.name = QStringLiteral("Effect number %1").arg(i);
        hotkey.type = QStringLiteral("ToggleExpression");
        hotkey.file = QStringLiteral("effect%1.exp3.json").arg(i);
        // The 8 must match the length of folders: hotkey 9 lands in "Hair" with key N9.
        hotkey.folder = QString::fromLatin1(folders[i % 8]);
        hotkey.keyTriggers = {QStringLiteral("LeftControl"), QStringLiteral("N%1").arg(i % 10)};
        model.hotkeys.push_back(hotkey);
        model.expressions.push_back({hotkey.file, 0});
    }
    return model;
}

void MockDeck::connect()
{
    m_store->openConnections();
    // Gives up silently after 5000 ms of manual time, so a model without hotkeys uses all 500
    // steps.
    for (int ms = 0; ms < 5000 && m_store->hotkeys().empty(); ms += 10)
        advance(10);
}

void MockDeck::advance(qint64 ms)
{
    m_scheduler.advance(ms);
}

} // namespace quenza::testing
