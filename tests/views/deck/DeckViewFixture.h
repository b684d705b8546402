#pragma once

#include "FakeHostServices.h"
#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"
#include "deck/DeckScanAccess.h"
#include "deck/DeckStorage.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "motion/IdleMotion.h"
#include "motion/ScanRunner.h"
#include "views/DeckView.h"
#include "Timings.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace quenza::testing {

// A DeckStore on a fake host and the manual scheduler, with the idle motion, the scan
// and the view facade over it. No connection is opened.
struct DeckViewFixture {
    static inline const QString Model = QStringLiteral("m1");

    KeyValueStore kv;
    FakeHostServices host;
    ManualScheduler scheduler;
    SeededRandom random;
    FakeVtsTransport transport{scheduler};
    std::unique_ptr<DeckStore> deck;
    std::unique_ptr<IdleMotion> motion;
    std::unique_ptr<DeckScanAccess> scanAccess;
    std::unique_ptr<ScanRunner> scan;
    std::unique_ptr<DeckView> view;

    DeckViewFixture()
    {
        deck = std::make_unique<DeckStore>(kv, host, scheduler, random);
        deck->createConnections(transport);
        motion = std::make_unique<IdleMotion>(*deck->instanceRegistry(), scheduler, random);
        scanAccess = std::make_unique<DeckScanAccess>(*deck);
        scan = std::make_unique<ScanRunner>(*scanAccess, *deck->instanceRegistry(), *motion, scheduler, random);
        view = std::make_unique<DeckView>(*deck, scheduler, *scan);
    }
    // The scan lets a run in progress see its stop before the deck goes.
    ~DeckViewFixture()
    {
        view.reset();
        scan->setScanning(false);
        scheduler.advance(testing::timing::scanCheckMs);
    }

    static Json hotkey(const QString &id, const QString &name, const QString &key = {})
    {
        Json combination = Json::array();
        if (!key.isEmpty())
            for (const QString &part : key.split(QStringLiteral(" + ")))
                combination.push_back(Json{{"keyString", part.toStdString()}});
        return Json{{"name", name.toStdString()},
                    {"type", "ToggleExpression"},
                    {"file", ""},
                    {"hotkeyID", id.toStdString()},
                    {"keyCombination", combination}};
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
