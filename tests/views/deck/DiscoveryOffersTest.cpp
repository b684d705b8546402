// The instances panel's offers of copies of VTube Studio heard on the network: the
// listener on 127.0.0.1 hears the mock's broadcasts; only a click adds a copy.

#include "DeckViewFixture.h"
#include "MockStateBroadcaster.h"
#include "vts/DiscoveryListener.h"
#include "vts/HeardCopies.h"
#include "Timings.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QUdpSocket>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Sends mock broadcasts over real UDP to a listener on this machine and checks which copies the
// deck view offers beside the instances already listed. Each test builds its own rig, lets the
// listener hear one or both studios, then compares the ports offered with the ports in the deck.
// Datagrams arrive in real time, but forgetting a silent copy follows the fixture's scheduler,
// which moves only when a test advances it.
struct Rig : DeckViewFixture {
    DiscoveryListener listener{scheduler};
    mock::MockStateBroadcaster studioA{QStringLiteral("aaaa1111"), 8001, QStringLiteral("VTube Studio")};
    mock::MockStateBroadcaster studioB{QStringLiteral("bbbb2222"), 8002, QStringLiteral("VTube Studio Window 2")};

    Rig()
    {
        // Port 0 lets the system pick a free port, so senders must ask the listener for the real
        // one.
        if (!listener.listen(0))
            qFatal("cannot listen on a UDP port");
        view->setDiscovery(&listener);
    }
    // `heard` is the total expected after this broadcast, not the increase: studio A then studio B
    // means 1, then 2. The wait runs the event loop, without which the datagram would not be
    // delivered.
    bool hear(mock::MockStateBroadcaster &studio, size_t heard)
    {
        return studio.sendTo(QHostAddress::LocalHost, listener.port())
            && QTest::qWaitFor([&] { return listener.heard().size() == heard; }, 5000);
    }
    QStringList offers() const
    {
        QStringList ports;
        for (const DiscoveredRow &row : view->discovered()->rows())
            ports.append(QString::number(row.port));
        return ports;
    }
    QStringList listedPorts() const
    {
        QStringList ports;
        for (const InstanceEntry &entry : deck->instances())
            ports.append(QString::number(entry.port));
        return ports;
    }
};

} // namespace

class DiscoveryOffersTest : public QObject {
    Q_OBJECT
private slots:
    void offersHeardCopiesTheListLacks()
    {
        Rig rig;
        QAbstractItemModelTester tester(rig.view->discovered());
        // The default entry uses 8001: that copy is not offered.
        QCOMPARE(rig.listedPorts(), QStringList{QStringLiteral("8001")});
        QVERIFY(rig.hear(rig.studioA, 1));
        // The total of 2 includes the copy on 8001, which stays heard though it is not offered.
        QVERIFY(rig.hear(rig.studioB, 2));
        QCOMPARE(rig.offers(), QStringList{QStringLiteral("8002")});
        // Hearing never adds anything by itself.
        QCOMPARE(rig.listedPorts(), QStringList{QStringLiteral("8001")});
    }

    void oneClickAddsTheCopy()
    {
        Rig rig;
        // Attached before the first broadcast, so it checks the model's signals through every row
        // change below.
        QAbstractItemModelTester tester(rig.view->discovered());
        QVERIFY(rig.hear(rig.studioB, 1));
        QVERIFY(rig.view->addDiscovered(QStringLiteral("bbbb2222")));
        QCOMPARE(rig.listedPorts(), QStringList({QStringLiteral("8001"), QStringLiteral("8002")}));
        QCOMPARE(rig.deck->instances().back().label, QStringLiteral("VTube Studio Window 2"));
        QVERIFY(rig.offers().isEmpty());
        // No longer offered: a second click adds nothing.
        QVERIFY(!rig.view->addDiscovered(QStringLiteral("bbbb2222")));
        QCOMPARE(rig.deck->instances().size(), size_t(2));

        // Removed again, the copy is offered again.
        rig.view->removeInstance(rig.deck->instances().back().id);
        // No new broadcast is sent: the offer returns from what was already heard.
        QCOMPARE(rig.offers(), QStringList{QStringLiteral("8002")});
    }

    // A flood of made-up copies on the network: the listener keeps to its bound, the panel
    // offers a few of them, and the user's own entries stay as they are.
    void aFloodOfCopiesKeepsToTheBounds()
    {
        Rig rig;
        QAbstractItemModelTester tester(rig.view->discovered());
        QUdpSocket sender;
        const DiscoveryListener &listener = rig.listener;
        const auto send = [&sender, port = listener.port()](const mock::MockStateBroadcaster &copy) {
            return sender.writeDatagram(copy.datagram(), QHostAddress::LocalHost, port) > 0;
        };
        mock::MockStateBroadcaster first(QStringLiteral("fake-0"), 9000, QStringLiteral("Fake"));
        QVERIFY(send(first));
        for (int i = 1; i < int(HeardCopies::MaxCopies) + 18; ++i)
            QVERIFY(send(mock::MockStateBroadcaster(QStringLiteral("fake-%1").arg(i), quint16(9000 + i),
                                                    QStringLiteral("Fake"))));
        // Sent last from the same socket, so heard after the whole flood.
        first.setActive(false);
        QVERIFY(send(first));
        QVERIFY(
            QTest::qWaitFor([&listener] { return !listener.heard().empty() && !listener.heard()[0].active; }, 5000));
        QCOMPARE(listener.heard().size(), HeardCopies::MaxCopies);
        QCOMPARE(rig.view->discovered()->rowCount(), int(DiscoveredInstancesModel::MaxOffers));
        QCOMPARE(rig.offers().front(), QStringLiteral("9000"));
        QCOMPARE(rig.listedPorts(), QStringList{QStringLiteral("8001")});
    }

    void silentCopiesAreNoLongerOffered()
    {
        Rig rig;
        QVERIFY(rig.hear(rig.studioB, 1));
        QCOMPARE(rig.offers(), QStringList{QStringLiteral("8002")});
        rig.scheduler.advance(2 * testing::timing::discoveryForgetMs);
        QVERIFY(rig.offers().isEmpty());
        QVERIFY(!rig.view->addDiscovered(QStringLiteral("bbbb2222")));
    }
};

QTEST_MAIN(DiscoveryOffersTest)
#include "DiscoveryOffersTest.moc"
