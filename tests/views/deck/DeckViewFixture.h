#pragma once

#include "FakeHostServices.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"
#include "deck/DeckStorage.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "views/DeckView.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace quenza::testing {

// A DeckStore on a fake host and the manual scheduler, with the view facade over it.
struct DeckViewFixture {
    static inline const QString Model = QStringLiteral("m1");

    KeyValueStore kv;
    FakeHostServices host;
    ManualScheduler scheduler;
    SeededRandom random;
    std::unique_ptr<DeckStore> deck;
    std::unique_ptr<DeckView> view;

    DeckViewFixture()
    {
        deck = std::make_unique<DeckStore>(kv, host, scheduler, random);
        view = std::make_unique<DeckView>(*deck, scheduler);
    }

    static Json hotkey(const QString &id, const QString &name, const QString &key = {})
    {
        Json combination = Json::array();
        if (!key.isEmpty())
            for (const QString &part : key.split(QStringLiteral(" + ")))
                combination.push_back(Json{{"keyString", part.toStdString()}});
        return Json{{"name", name.toStdString()}, {"type", "ToggleExpression"}, {"file", ""},
                    {"hotkeyID", id.toStdString()}, {"keyCombination", combination}};
    }

    void storeProfile(const Json &profile)
    {
        DeckStorage(kv).patchConfig(Json{{"modelProfiles", Json{{Model.toStdString(), profile}}}});
    }

    // The model arrives, then its hotkey list.
    void loadModel(const Json &list)
    {
        deck->followModel(Model);
        QCoro::waitFor(deck->applyHotkeyList(list, QString(), QString()));
    }
};

} // namespace quenza::testing
