// Hearing VTube Studio's state broadcasts: which datagrams count, and the listener on
// 127.0.0.1 with the mock's broadcaster sending to a port the test picked.

#include "LoopbackClientRig.h"
#include "ManualScheduler.h"
#include "MockStateBroadcaster.h"
#include "vts/DiscoveryListener.h"
#include "vts/HeardCopies.h"
#include "vts/StateBroadcast.h"
#include "Timings.h"

#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

#include <algorithm>

using namespace quenza;
using namespace quenza::testing;

namespace {

// JSON written with single quotes, for readability.
QByteArray q(const char *text)
{
    // Swaps each single quote for a double one, so {'a':1} becomes {"a":1}. The text passed in can
    // therefore hold no apostrophe of its own.
    return QByteArray(text).replace('\'', '"');
}

// Wraps data in the envelope of a state broadcast. The data is pasted in unchecked, which lets a
// row pass a wrong or oversized payload. Changing type leaves requestID as it was.
QByteArray broadcast(const QByteArray &data, const QByteArray &type = "VTubeStudioAPIStateBroadcast")
{
    // The first piece ends inside an open quote that the second piece closes, so type is given
    // bare, without quotes.
    return q("{'apiName':'VTubeStudioPublicAPI','apiVersion':'1.0','timestamp':1,'messageType':'") + type
        + q("','requestID':'VTubeStudioAPIStateBroadcast','data':") + data + "}";
}

} // namespace

class DiscoveryTest : public QObject {
    Q_OBJECT

private slots:
    void readsOnlyStateBroadcasts_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("heard");
        QTest::addColumn<int>("port");
        const QByteArray ok = q(
            "{'active':true,'port':8002,'instanceID':'a1b2','windowTitle':'VTube Studio Window 2'}");
        QTest::newRow("a broadcast") << broadcast(ok) << true << 8002;
        QTest::newRow("API off") << broadcast(
            q("{'active':false,'port':8001,'instanceID':'x','windowTitle':'VTube Studio'}"))
                                 << true << 8001;
        QTest::newRow("no title") << broadcast(q("{'active':true,'port':8001,'instanceID':'x'}")) << true << 8001;
        QTest::newRow("not JSON") << QByteArray("{\"apiName\":") << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
        QTest::newRow("a list") << QByteArray("[1,2]") << false << 0;
        QTest::newRow("another message") << broadcast(ok, "APIStateResponse") << false << 0;
        QTest::newRow("another API") << QByteArray(broadcast(ok)).replace("VTubeStudioPublicAPI", "Other") << false
                                     << 0;
        QTest::newRow("port 0") << broadcast(q("{'active':true,'port':0,'instanceID':'x'}")) << false << 0;
        QTest::newRow("port 65536") << broadcast(q("{'active':true,'port':65536,'instanceID':'x'}")) << false << 0;
        QTest::newRow("port as text") << broadcast(q("{'active':true,'port':'8001','instanceID':'x'}")) << false << 0;
        QTest::newRow("port fraction") << broadcast(q("{'active':true,'port':8001.5,'instanceID':'x'}")) << false << 0;
        QTest::newRow("no instance ID") << broadcast(q("{'active':true,'port':8001,'instanceID':''}")) << false << 0;
        QTest::newRow("line break in the ID")
            << broadcast(q("{'active':true,'port':8001,'instanceID':'a\\nb'}")) << false << 0;
        QTest::newRow("active missing") << broadcast(q("{'port':8001,'instanceID':'x'}")) << false << 0;
        QTest::newRow("huge ID") << broadcast(q("{'active':true,'port':8001,'instanceID':'") + QByteArray(200, 'a')
                                              + "\"}")
                                 << false << 0;
        QTest::newRow("huge title") << broadcast(q("{'active':true,'port':8001,'instanceID':'x','windowTitle':'")
                                                 + QByteArray(300, 't') + "\"}")
                                    << false << 0;
        QTest::newRow("oversize") << broadcast(q("{'active':true,'port':8001,'instanceID':'x','pad':'")
                                               + QByteArray(5000, ' ') + "\"}")
                                  << false << 0;
    }

    void readsOnlyStateBroadcasts()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, heard);
        QFETCH(int, port);
        const std::optional<StateBroadcast> read = statebroadcast::read(datagram);
        QCOMPARE(read.has_value(), heard);
        if (read)
            QCOMPARE(read->port, port);
    }

    // The title is shown on one line, as the offer's text and as the label of the entry it adds.
    void readsTheTitleOnOneLine_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("read");
        QTest::newRow("plain") << QByteArray("VTube Studio Window 2") << QStringLiteral("VTube Studio Window 2");
        QTest::newRow("markup is text") << QByteArray("<b>x</b>") << QStringLiteral("<b>x</b>");
        QTest::newRow("control characters")
            << QByteArray("Studio\\tA\\r\\nB\\u0000C") << QStringLiteral("Studio A  B C");
    }

    void readsTheTitleOnOneLine()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, read);
        const std::optional<StateBroadcast> heard = statebroadcast::read(
            broadcast(q("{'active':true,'port':8001,'instanceID':'x','windowTitle':'") + title + "\"}"));
        QVERIFY(heard);
        QCOMPARE(heard->windowTitle, read);
    }

    // Anyone on the network can send broadcasts: a flood of made-up copies fills the list
    // up to its bound and no further, and the copies already heard keep their place.
    void aFloodOfCopiesIsBounded()
    {
        HeardCopies heard;
        const StateBroadcast studio{QStringLiteral("the-real-one"), 8001, QStringLiteral("VTube Studio"), true};
        QVERIFY(heard.take(studio, 0));
        for (int i = 0; i < 20000; ++i)
            heard.take({QStringLiteral("fake-%1").arg(i), 10000 + i % 50000, QStringLiteral("Fake"), true}, 1);
        QCOMPARE(heard.copies().size(), HeardCopies::MaxCopies);
        QCOMPARE(heard.copies().front().instanceId, studio.instanceId);

        // The real copy still tells of its changes; a copy new to the list is not taken.
        StateBroadcast apiOff = studio;
        apiOff.active = false;
        QVERIFY(heard.take(apiOff, 2));
        const StateBroadcast newcomer{QStringLiteral("second-studio"), 8002, QStringLiteral("VTube Studio"), true};
        QVERIFY(!heard.take(newcomer, 2));

        // The flood stops and is forgotten; the real copy, heard again, stays, and there is room again.
        QVERIFY(heard.forgetHeardBefore(1.5));
        QCOMPARE(heard.copies().size(), size_t(1));
        QVERIFY(heard.take(newcomer, 3));
        QCOMPARE(heard.copies().size(), size_t(2));
    }

    void hearsCopiesOverLoopback()
    {
        ManualScheduler scheduler;
        DiscoveryListener listener(scheduler);
        // Port 0 lets the system choose a free one, so the test cannot clash with a program
        // already listening. The number has to be read back before anything can be sent.
        QVERIFY(listener.listen(0));
        const quint16 port = listener.port();
        QVERIFY(port != 0);
        // Created after listen(), so it counts just what the datagrams cause.
        QSignalSpy changed(&listener, &DiscoveryListener::heardChanged);

        mock::MockStateBroadcaster first(QStringLiteral("instance-one"), 8001, QStringLiteral("VTube Studio"));
        mock::MockStateBroadcaster second(QStringLiteral("instance-two"), 8002,
                                          QStringLiteral("VTube Studio Window 2"));
        QVERIFY(first.sendTo(QHostAddress::LocalHost, port));
        // Sending does not mean the listener has read the datagram yet. Waiting here also fixes
        // that the first copy is entered before the second is sent.
        QVERIFY(waitFor([&] { return listener.heard().size() == 1; }));
        // The same copy again changes nothing; a second copy is added after it.
        QVERIFY(first.sendTo(QHostAddress::LocalHost, port));
        QVERIFY(second.sendTo(QHostAddress::LocalHost, port));
        QVERIFY(waitFor([&] { return listener.heard().size() == 2; }));
        // Compares the whole entry, active flag included, and shows that the first copy kept its
        // place at index 0.
        QVERIFY(listener.heard()[0]
                == (StateBroadcast{QStringLiteral("instance-one"), 8001, QStringLiteral("VTube Studio"), true}));
        QCOMPARE(listener.heard()[1].windowTitle, QStringLiteral("VTube Studio Window 2"));
        // Three datagrams give two signals: one for each new copy and none for the repeat.
        QCOMPARE(changed.size(), 2);

        // The copy's API goes off: the entry says so.
        first.setActive(false);
        QVERIFY(first.sendTo(QHostAddress::LocalHost, port));
        QVERIFY(waitFor([&] { return !listener.heard()[0].active; }));
    }

    void strayDatagramsAreIgnored()
    {
        ManualScheduler scheduler;
        DiscoveryListener listener(scheduler);
        QVERIFY(listener.listen(0));
        QUdpSocket sender;
        const QByteArray oversize = broadcast(q("{'active':true,'port':8001,'instanceID':'big','pad':'")
                                              + QByteArray(20000, ' ') + "\"}");
        for (const QByteArray &junk : {QByteArray("\xff\xfe garbage"), QByteArray("{}"), oversize})
            QVERIFY(sender.writeDatagram(junk, QHostAddress::LocalHost, listener.port()) >= 0);
        mock::MockStateBroadcaster copy(QStringLiteral("after-the-junk"), 8003, QStringLiteral("VTube Studio"));
        QVERIFY(copy.sendTo(QHostAddress::LocalHost, listener.port()));
        // The junk was sent first: once the copy after it is heard, the junk has been read.
        QVERIFY(waitFor([&] {
            return std::any_of(listener.heard().cbegin(), listener.heard().cend(), [](const StateBroadcast &b) {
                return b.instanceId == QStringLiteral("after-the-junk");
            });
        }));
        QCOMPARE(listener.heard().size(), size_t(1));
        QCOMPARE(listener.heard()[0].instanceId, QStringLiteral("after-the-junk"));
    }

    void silentCopiesAreForgotten()
    {
        ManualScheduler scheduler;
        DiscoveryListener listener(scheduler);
        QVERIFY(listener.listen(0));
        mock::MockStateBroadcaster copy(QStringLiteral("quiet"), 8001, QStringLiteral("VTube Studio"));
        QVERIFY(copy.sendTo(QHostAddress::LocalHost, listener.port()));
        QVERIFY(waitFor([&] { return listener.heard().size() == 1; }));
        // Heard again every 2 s, as VTube Studio broadcasts: still there after the sweep at
        // 10.5 s, which forgets what was last heard before 3.5 s (the first broadcast alone
        // would be). Datagrams arrive in the order sent, so once the marker copy is heard,
        // so are the repeats before it.
        mock::MockStateBroadcaster marker(QStringLiteral("marker"), 8002, QStringLiteral("VTube Studio"));
        for (int repeat = 0; repeat < 2; ++repeat) {
            scheduler.advance(2000);
            QVERIFY(copy.sendTo(QHostAddress::LocalHost, listener.port()));
        }
        QVERIFY(marker.sendTo(QHostAddress::LocalHost, listener.port()));
        QVERIFY(waitFor([&] { return listener.heard().size() == 2; }));
        scheduler.advance(testing::timing::discoveryForgetMs * 3 / 2 - 4000);
        QCOMPARE(listener.heard().size(), size_t(2));
        QCOMPARE(listener.heard()[0].instanceId, QStringLiteral("quiet"));
        // Then silent: gone at the first sweep more than 7 s after it was last heard (14 s).
        scheduler.advance(3499);
        QCOMPARE(listener.heard().size(), size_t(2));
        scheduler.advance(1);
        QVERIFY(listener.heard().empty());
        QCOMPARE(scheduler.pendingCount(), 0);
    }

    void thePortIsShared()
    {
        ManualScheduler scheduler;
        DiscoveryListener first(scheduler);
        DiscoveryListener second(scheduler);
        // The first listener stays bound while the second binds the same port, which fails unless
        // the sockets are opened for sharing.
        QVERIFY(first.listen(0));
        // Another program (or another copy of this one) hears the same port.
        QVERIFY(second.listen(first.port()));
        QCOMPARE(second.port(), first.port());
    }
};

// Runs with a QCoreApplication, which gives the sockets their event loop without needing a
// display.
QTEST_GUILESS_MAIN(DiscoveryTest)
#include "DiscoveryTest.moc"
