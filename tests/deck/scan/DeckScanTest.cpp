// The scan runner driving a real DeckStore: the marks it sets, `scanning`, and that
// nothing of it is written to storage.

#include "FakeModelLookupHost.h"
#include "../../motion/MotionTestRig.h"
#include "deck/DeckScanAccess.h"
#include "deck/DeckStorage.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "motion/IdleMotion.h"
#include "motion/ScanRunner.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Builds a deck of three hotkeys in the shape of a VTube Studio hotkey list, lets a ScanRunner
// work on it through DeckScanAccess, and compares marks, signals and stored text. Deck, runner and
// motion share one manual scheduler, so a single advance() drives the scan and any delayed save
// alike. The stored configuration has to be captured after the setup has settled and before the
// scan starts.
Json vtsHotkey(const char *id, const char *name, const char *type)
{
    return Json{{"name", name}, {"type", type}, {"file", ""}, {"hotkeyID", id}, {"keyCombination", Json::array()}};
}

bool enabled(const DeckStore &deck, const char *id)
{
    // A hotkey the deck does not know also reads as off.
    const DeckHotkey *hotkey = deck.hotkey(QString::fromLatin1(id));
    return hotkey && hotkey->enabled;
}

} // namespace

class DeckScanTest : public QObject {
    Q_OBJECT

private slots:
    void scanMarksTheDeckWithoutSaving()
    {
        VtsRig vts;
        vts.connectAll();
        KeyValueStore kv;
        FakeModelLookupHost host;
        DeckStore deck(kv, host, vts.scheduler, vts.random);
        deck.followModel(QStringLiteral("m1"));
        QCoro::waitFor(deck.applyHotkeyList(Json::array({vtsHotkey("h1", "[Face]Smile", "ToggleExpression"),
                                                         vtsHotkey("h2", "Wave", "TriggerAnimation"),
                                                         vtsHotkey("h3", "[Face]Wink", "ToggleExpression")}),
                                            QString(), QString()));
        deck.reorderHotkeys(QStringLiteral("h3"), QStringLiteral("h1")); // the card order is not the scan's
        deck.setScanConfig(Json{{"catFilter", {{"Face", true}, {"__uncat", false}}}});
        // Gives writes delayed by the setup time to happen, so that they are not taken for the
        // scan's.
        vts.scheduler.advance(1000);
        const QString storedBefore = kv.value(DeckStorage::ConfigKey);

        DeckScanAccess access(deck);
        IdleMotion motion(vts.registry, vts.scheduler, vts.random);
        ScanRunner runner(access, vts.registry, motion, vts.scheduler, vts.random);
        // Created after the setup, so the first recorded change is the one from startScan().
        QSignalSpy changes(&deck, &DeckStore::changed);
        runner.startScan();
        QVERIFY(deck.scanning());
        QVERIFY(changes.size() >= 1);
        QCOMPARE(changes.front().front().value<DeckStore::Fields>(), DeckStore::Fields(DeckStore::Field::Scanning));
        QVERIFY(enabled(deck, "h1"));

        vts.scheduler.advance(3000); // h1 held and off, h3 on (h2 is uncategorised)
        QVERIFY(!enabled(deck, "h1"));
        QVERIFY(enabled(deck, "h3"));
        QVERIFY(!enabled(deck, "h2"));
        runner.setScanning(false);
        QVERIFY(!deck.scanning());
        QVERIFY(enabled(deck, "h3")); // stopping switches nothing off

        // Long enough to show both that no delayed save follows and that the stopped runner
        // triggers nothing more.
        vts.scheduler.advance(10'000);
        QCOMPARE(kv.value(DeckStorage::ConfigKey), storedBefore);
        QStringList triggered;
        for (const auto &request : vts.engines[0]->requestsOfType(QStringLiteral("HotkeyTriggerRequest")))
            triggered.append(QString::fromStdString(request.data["hotkeyID"].get<std::string>()));
        // h1 is switched on and off again, h3 only on because the scan stopped there; h2 is
        // filtered out by __uncat.
        QCOMPARE(triggered, (QStringList{"h1", "h1", "h3"}));
    }
};

QTEST_GUILESS_MAIN(DeckScanTest)
#include "DeckScanTest.moc"
