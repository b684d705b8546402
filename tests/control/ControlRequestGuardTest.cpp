/*
 * Checks the two gates in front of the control API: the guard that judges a connection's raw
 * bytes, and the token a client has to present. For the guard, each row is a whole byte stream,
 * fed in pieces of several sizes, and the final verdict must not depend on the size. For the
 * token, a generated one is checked for length, alphabet and change from call to call, and the
 * comparison is tried with near misses.
 */
#include "control/ControlRequestGuard.h"
#include "control/ControlToken.h"

#include <QTest>

using namespace quenza;
using Verdict = ControlRequestGuard::Verdict;

// Lets a Verdict be a column of test data, since QTest passes those values through QVariant.
Q_DECLARE_METATYPE(ControlRequestGuard::Verdict)

namespace {

// Writes only the head and announces whatever length it is given, so a row can claim a huge or
// negative body without sending one. Extra headers must bring their own line end.
QByteArray post(qsizetype length, const QByteArray &headers = {})
{
    return "POST /v1/hotkeys/trigger HTTP/1.1\r\nHost: x\r\n" + headers
        + "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
}

} // namespace

class ControlRequestGuardTest : public QObject {
    Q_OBJECT
private slots:
    void verdictOverAStream_data();
    void verdictOverAStream();
    void tokensAreLongRandomAndUrlSafe();
    void tokenComparison_data();
    void tokenComparison();
};

void ControlRequestGuardTest::verdictOverAStream_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<Verdict>("verdict");
    const QByteArray body64k(ControlRequestGuard::MaxBodyBytes, 'x');
    QTest::newRow("a body of exactly 64 KB") << post(body64k.size()) + body64k << Verdict::Pass;
    // No body follows: the announced length alone must be enough for the verdict.
    QTest::newRow("one byte more") << post(body64k.size() + 1) << Verdict::BodyTooLarge;
    // A body that looks like headers is a body: the Origin inside it is no header.
    const QByteArray lookalike = "Origin: https://a\r\n\r\n";
    QTest::newRow("header text inside a body") << post(lookalike.size()) + lookalike << Verdict::Pass;
    // The first request is clean and its two-byte body must be skipped exactly for the second
    // one's headers to be found. The lower-case name shows that case doesn't matter.
    QTest::newRow("an Origin on the second request")
        << post(2) + "{}" + post(2, "origin: https://a\r\n") + "{}" << Verdict::FromBrowser;
    QTest::newRow("a second request too large") << post(2) + "{}" + post(1 << 20) << Verdict::BodyTooLarge;
    QTest::newRow("chunked") << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                             << Verdict::LengthRequired;
    // post() adds its own Content-Length, so there are two. They agree, and are refused all the
    // same.
    QTest::newRow("two lengths") << post(2, "Content-Length: 2\r\n") << Verdict::BadLength;
    QTest::newRow("a negative length") << post(-5) << Verdict::BadLength;
    // The blank line that ends the headers is missing, so the guard must give up by size and not
    // wait for the end.
    QTest::newRow("endless headers") << "GET / HTTP/1.1\r\n" + QByteArray(ControlRequestGuard::MaxHeaderBytes, 'h')
                                     << Verdict::HeadersTooLarge;
    // After the upgrade the bytes are WebSocket frames; read as HTTP, the Origin line could close
    // a good connection.
    QTest::newRow("bytes after an upgrade are the WebSocket's")
        << QByteArray("GET /v1/events HTTP/1.1\r\nUpgrade: websocket\r\n\r\nOrigin: x\r\n\r\n") << Verdict::Pass;
}

void ControlRequestGuardTest::verdictOverAStream()
{
    QFETCH(QByteArray, stream);
    QFETCH(Verdict, verdict);
    // The same verdict whether the bytes come at once or a few at a time.
    for (const qsizetype piece : {stream.size(), qsizetype(1), qsizetype(3), qsizetype(1000)}) {
        ControlRequestGuard guard;
        // The last piece is cut to what is left: 7 bytes in pieces of 3 are fed as 3, 3 and 1.
        for (qsizetype at = 0; at < stream.size(); at += piece)
            guard.feed(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
        QCOMPARE(guard.verdict(), verdict);
    }
}

void ControlRequestGuardTest::tokensAreLongRandomAndUrlSafe()
{
    const QString first = controltoken::generate();
    QVERIFY(first.size() >= 22); // 128 bits in Base64
    // Sixteen bytes are 128 bits. Decoding skips characters outside the alphabet by default, so
    // the loop below checks them one by one.
    QVERIFY(QByteArray::fromBase64(first.toLatin1(), QByteArray::Base64UrlEncoding).size() >= 16);
    for (const QChar c : first)
        QVERIFY2(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'), qPrintable(first));
    QVERIFY(controltoken::generate() != first);
}

void ControlRequestGuardTest::tokenComparison_data()
{
    QTest::addColumn<QByteArray>("presented");
    QTest::addColumn<bool>("matches");
    QTest::newRow("the token") << QByteArray("s3cret-token") << true;
    QTest::newRow("a prefix") << QByteArray("s3cret") << false;
    QTest::newRow("longer") << QByteArray("s3cret-token!") << false;
    // Differs in the last place only, which a comparison that stops early would miss.
    QTest::newRow("last byte differs") << QByteArray("s3cret-tokem") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // The token twice over would pass a comparison that wraps its index around the expected length
    // without comparing the lengths.
    QTest::newRow("repeated") << QByteArray("s3cret-tokens3cret-token") << false;
}

void ControlRequestGuardTest::tokenComparison()
{
    QFETCH(QByteArray, presented);
    QFETCH(bool, matches);
    QCOMPARE(controltoken::matches(presented, "s3cret-token"), matches);
    // An empty expected token matches nothing, not even an empty one.
    QVERIFY(!controltoken::matches(presented, ""));
}

QTEST_GUILESS_MAIN(ControlRequestGuardTest)
#include "ControlRequestGuardTest.moc"
