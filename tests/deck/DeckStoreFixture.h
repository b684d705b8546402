#pragma once

#include "FakeModelLookupHost.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace quenza::testing {

// A deck store over an in-memory key-value store, a manual clock and a fixed random
// source, with one model "m1" whose hotkey list the test hands in.
inline const QString Model = QStringLiteral("m1");

inline Json vtsHotkey(const char *id, const char *name, const char *type = "ToggleExpression")
{
    return Json{{"name", name}, {"type", type}, {"file", ""}, {"hotkeyID", id}, {"keyCombination", Json::array()}};
}

// Three hotkeys, two with a name prefix; the third matches no icon keyword.
inline Json sampleList()
{
    return Json::array({vtsHotkey("h1", "[Face]Smile"), vtsHotkey("h2", "[Hair]Blonde", "ArtMeshColorPreset"),
                        vtsHotkey("h3", "Qzxv", "TriggerAnimation")});
}

inline QStringList ids(const std::vector<DeckHotkey> &hotkeys)
{
    QStringList out;
    for (const DeckHotkey &h : hotkeys)
        out.append(h.id);
    return out;
}

inline QStringList categoryIds(const std::vector<HotkeyCategory> &categories)
{
    QStringList out;
    for (const HotkeyCategory &c : categories)
        out.append(c.id);
    return out;
}

struct Fixture {
    KeyValueStore kv;
    FakeModelLookupHost host;
    ManualScheduler scheduler;
    SeededRandom random;
    std::unique_ptr<DeckStore> deck;

    Fixture() { restart(); }
    void restart() { deck = std::make_unique<DeckStore>(kv, host, scheduler, random); }
    void storeProfile(const char *profileJson)
    {
        DeckStorage(kv).patchConfig(Json{{"modelProfiles", Json{{"m1", Json::parse(profileJson)}}}});
    }
    // The model arrives, then its hotkey list, with no model file name.
    void loadModel(const Json &list = sampleList())
    {
        deck->followModel(Model);
        QCoro::waitFor(deck->applyHotkeyList(list, QString(), QString()));
    }
    Json storedProfile() const
    {
        const std::optional<Json> config = json::parse(kv.value(DeckStorage::ConfigKey));
        if (!config || !config->contains("modelProfiles") || !(*config)["modelProfiles"].contains("m1"))
            return Json();
        return (*config)["modelProfiles"]["m1"];
    }
};

} // namespace quenza::testing
