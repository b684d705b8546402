// The Live2D items in VTube Studio's scene against the mock on 127.0.0.1: the client
// follows items loaded and unloaded (through ItemEvent, or the poll without events),
// reads each item's hotkeys and triggers them on one instance.

#include "LoopbackClientRig.h"
#include "Timings.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

using Rig = LoopbackClientRig;

const QString Hat = QStringLiteral("witch_hat");
const QString Star = QStringLiteral("star.png");

std::unique_ptr<VtsClient> connected(Rig &rig, bool events)
{
    rig.server.engine().behaviour().eventsUnsupported = !events;
    auto client = rig.makeClient();
    client->connect();
    if (!waitFor([&] { return client->eventsActive() || client->isModelPollRunning(); }))
        qWarning("the client did not connect");
    // The first reading of the items (none yet) is over once its request is answered.
    if (!waitFor([&] { return !rig.server.engine().requestsOfType(QStringLiteral("ItemListRequest")).empty(); }))
        qWarning("the client did not read the items");
    rig.log.take();
    return client;
}

// Lets the client see the change: at once with events, at the next poll without.
QStringList nextItems(Rig &rig, bool events)
{
    if (!events)
        rig.scheduler.advance(testing::timing::modelPollMs);
    if (!waitFor([&] { return !rig.log.entries.isEmpty(); }))
        return {QStringLiteral("(nothing)")};
    return rig.log.take();
}

int itemHotkeyReads(Rig &rig)
{
    int reads = 0;
    for (const auto &request : rig.server.engine().requestsOfType(QStringLiteral("HotkeysInCurrentModelRequest")))
        reads += request.data.contains("live2DItemFileName") ? 1 : 0;
    return reads;
}

QString hatHotkey(Rig &rig, int index)
{
    return rig.server.engine().itemFiles().front().hotkeys[size_t(index)].id;
}

} // namespace

class VtsItemsTest : public QObject {
    Q_OBJECT

private slots:
    void itemsFollowTheScene_data()
    {
        QTest::addColumn<bool>("events");
        QTest::newRow("through ItemEvent") << true;
        QTest::newRow("through the poll") << false;
    }

    void itemsFollowTheScene()
    {
        QFETCH(bool, events);
        Rig rig;
        auto client = connected(rig, events);
        mock::MockVtsEngine &vts = rig.server.engine();

        const QString first = *vts.loadItem(Hat);
        QCOMPARE(nextItems(rig, events), QStringList{"itemsLoaded:witch_hat=3"});
        // A picture has no hotkeys and changes nothing; a second hat is one more item.
        QVERIFY(vts.loadItem(Star));
        QVERIFY(vts.loadItem(Hat));
        QCOMPARE(nextItems(rig, events), QStringList{"itemsLoaded:witch_hat=3,witch_hat=3"});
        QCOMPARE(client->items().front().instanceId, first);
        // A known instance keeps its hotkeys: the file was asked once per reading that found a new hat.
        QCOMPARE(itemHotkeyReads(rig), 2);

        QVERIFY(vts.unloadItem(first));
        QCOMPARE(nextItems(rig, events), QStringList{"itemsLoaded:witch_hat=3"});
        QVERIFY(client->items().front().instanceId != first);
        QVERIFY(vts.unloadItem(Hat));
        QCOMPARE(nextItems(rig, events), QStringList{"itemsLoaded:"});
        QVERIFY(client->items().empty());
        QCOMPARE(itemHotkeyReads(rig), 2);
    }

    void unchangedSceneReportsNothing()
    {
        Rig rig;
        auto client = connected(rig, false);
        QVERIFY(rig.server.engine().loadItem(Hat));
        QCOMPARE(nextItems(rig, false), QStringList{"itemsLoaded:witch_hat=3"});
        // Polls that find the same items report nothing and read no hotkeys again.
        for (int poll = 0; poll < 3; ++poll) {
            const size_t lists = rig.server.engine().requestsOfType(QStringLiteral("ItemListRequest")).size();
            rig.scheduler.advance(testing::timing::modelPollMs);
            QVERIFY(waitFor(
                [&] { return rig.server.engine().requestsOfType(QStringLiteral("ItemListRequest")).size() > lists; }));
        }
        QVERIFY(everythingBeforeHandled(*client));
        QCOMPARE(rig.log.take(), QStringList{});
        QCOMPARE(itemHotkeyReads(rig), 1);
    }

    void failedHotkeyReadIsTriedAgain()
    {
        Rig rig;
        auto client = connected(rig, true);
        rig.server.engine().behaviour().apiErrors[QStringLiteral("HotkeysInCurrentModelRequest")] = QString();
        QVERIFY(rig.server.engine().loadItem(Hat));
        QVERIFY(waitFor([&] { return itemHotkeyReads(rig) == 1; }));
        QVERIFY(everythingBeforeHandled(*client));
        // Nothing half-read is reported; the next item event reads it again.
        QCOMPARE(rig.log.take(), QStringList{});
        rig.server.engine().behaviour().apiErrors.clear();
        QVERIFY(rig.server.engine().loadItem(Star));
        QCOMPARE(nextItems(rig, true), QStringList{"itemsLoaded:witch_hat=3"});
    }

    void triggersRunOnTheInstance_data()
    {
        QTest::addColumn<QString>("instance"); // "hat", "star", "gone"
        QTest::addColumn<int>("refusal");      // 0: accepted
        QTest::newRow("the loaded hat") << "hat" << 0;
        QTest::newRow("an unloaded hat") << "gone" << 207;
        QTest::newRow("a picture, not a Live2D item") << "star" << 207;
    }

    void triggersRunOnTheInstance()
    {
        QFETCH(QString, instance);
        QFETCH(int, refusal);
        Rig rig;
        auto client = connected(rig, true);
        mock::MockVtsEngine &vts = rig.server.engine();
        QString id = *vts.loadItem(instance == QLatin1String("star") ? Star : Hat);
        if (instance == QLatin1String("gone"))
            QVERIFY(vts.unloadItem(id));
        QStringList presses;
        VtsClient::Listener listener;
        listener.hotkeyPressed = [&](const HotkeyPress &press) { presses.append(press.hotkeyName); };
        client->on(std::move(listener));

        auto trigger = start(client->triggerHotkeyExplained(hatHotkey(rig, 1), id));
        QVERIFY(waitFor([&] { return trigger->done(); }));
        const auto sent = vts.requestsOfType(QStringLiteral("HotkeyTriggerRequest")).back().data;
        QCOMPARE(QString::fromStdString(sent.value("itemInstanceID", std::string())), id);
        QCOMPARE(QString::fromStdString(sent.value("hotkeyID", std::string())), hatHotkey(rig, 1));
        QCOMPARE(bool(trigger->value->result), refusal == 0);
        QCOMPARE(trigger->value->refusal, refusal ? std::optional<int>(refusal) : std::nullopt);

        // The client's own run is not reported; a press in VTube Studio is, marked as an item's.
        if (refusal == 0) {
            bool onItem = false;
            VtsClient::Listener marker;
            marker.hotkeyPressed = [&](const HotkeyPress &press) { onItem = press.onItem; };
            client->on(std::move(marker));
            QVERIFY(vts.pressItemHotkey(id, hatHotkey(rig, 0)));
            QVERIFY(waitFor([&] { return !presses.isEmpty(); }));
            QCOMPARE(presses, QStringList{QStringLiteral("Wiggle")});
            QVERIFY(onItem);
        }
    }
};

QTEST_GUILESS_MAIN(VtsItemsTest)
#include "VtsItemsTest.moc"
