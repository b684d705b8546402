/*
 * Feeds byte chunks to the request reader the way a socket would deliver them and compares the
 * requests that come out, each written as one line of text. The test keeps the unread bytes in a
 * buffer, asks for the next request until more bytes are needed, and removes what each one used.
 * The rows vary where the chunks are split, how target and version are written, and which faults
 * make a request malformed.
 */
#include "control/ControlHttpRequest.h"

#include <QTest>

using namespace quenza;
using Outcome = controlhttp::ReadRequest::Outcome;

namespace {

// One line per request read: "METHOD path[?query] [body] [close]", or "malformed".
QString summary(const ControlHttpRequest &request)
{
    // The path arrives decoded and the query as it was sent, so a summary shows both treatments
    // side by side.
    QString line = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    if (!request.query.isEmpty())
        line += QLatin1Char('?') + request.query;
    if (!request.body.isEmpty())
        line += QLatin1Char(' ') + QString::fromUtf8(request.body);
    if (!request.keepsAlive())
        line += QStringLiteral(" close");
    return line;
}

} // namespace

class ControlHttpRequestTest : public QObject {
    Q_OBJECT
private slots:
    void requestsFromReads_data();
    void requestsFromReads();
};

void ControlHttpRequestTest::requestsFromReads_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QStringList>("requests");
    const QByteArray state = "GET /v1/state HTTP/1.1\r\nHost: x\r\n\r\n";
    // The head is 57 bytes and the body 16, which makes 73 in all; the rows below cut at offsets
    // chosen from this.
    const QByteArray trigger = "POST /v1/hotkeys/trigger HTTP/1.1\r\nContent-Length: 16\r\n\r\n{\"name\":\"Smile\"}";

    // The cuts fall inside the path and twice inside the closing blank line, so the end of the
    // headers must be found across reads.
    QTest::newRow("split across reads") << QList<QByteArray>{"GET /v1/st", "ate HTTP/1.1\r\nHost: x\r", "\n\r", "\n"}
                                        << QStringList{"GET /v1/state"};
    QTest::newRow("two requests in one read")
        << QList<QByteArray>{state + trigger}
        << QStringList{"GET /v1/state", R"(POST /v1/hotkeys/trigger {"name":"Smile"})"};
    // Offset 70 leaves 13 of the 16 body bytes in the first read: the headers are complete, yet
    // the request must still count as incomplete.
    QTest::newRow("the second request split off the first")
        << QList<QByteArray>{state + trigger.left(70), trigger.mid(70)}
        << QStringList{"GET /v1/state", R"(POST /v1/hotkeys/trigger {"name":"Smile"})"};
    // The body comes as 3, 5 and 8 bytes, and the last read also brings the next request, which
    // must not be swallowed as body.
    QTest::newRow("a body in pieces") << QList<QByteArray>{trigger.left(60), trigger.mid(60, 5),
                                                           trigger.mid(65) + state}
                                      << QStringList{R"(POST /v1/hotkeys/trigger {"name":"Smile"})", "GET /v1/state"};
    QTest::newRow("blank lines between requests")
        << QList<QByteArray>{state + "\r\n", "\r\n" + state} << QStringList{"GET /v1/state", "GET /v1/state"};
    // "%74" is the letter t and is decoded in the path. "%20" stays in the query, because decoding
    // before the query is split could turn an escaped "&" into a separator.
    QTest::newRow("the query as sent, the path decoded")
        << QList<QByteArray>{"POST /v1/hotkeys/%74rigger?name=Big%20Smile&state=on HTTP/1.1\r\n\r\n"}
        << QStringList{"POST /v1/hotkeys/trigger?name=Big%20Smile&state=on"};
    QTest::newRow("the absolute form") << QList<QByteArray>{"GET http://127.0.0.1:8787/v1/state?x=1 HTTP/1.1\r\n\r\n"}
                                       << QStringList{"GET /v1/state?x=1"};
    QTest::newRow("Connection: close") << QList<QByteArray>{"GET /v1/state HTTP/1.1\r\nConnection: Close\r\n\r\n"}
                                       << QStringList{"GET /v1/state close"};
    QTest::newRow("HTTP/1.0 closes") << QList<QByteArray>{"GET /v1/state HTTP/1.0\r\n\r\n"}
                                     << QStringList{"GET /v1/state close"};
    // HTTP/1.0 closes by default, so the header has to reverse that for the second request to be
    // served.
    QTest::newRow("HTTP/1.0 with keep-alive")
        << QList<QByteArray>{"GET /v1/state HTTP/1.0\r\nConnection: keep-alive\r\n\r\n" + state}
        << QStringList{"GET /v1/state", "GET /v1/state"};
    // A good request follows, but after a malformed one the reader can't know where the next
    // begins, so the expected list ends there.
    QTest::newRow("no version") << QList<QByteArray>{"GET /v1/state\r\n\r\n" + state} << QStringList{"malformed"};
    QTest::newRow("an unknown version") << QList<QByteArray>{"GET /v1/state HTTP/2.0\r\n\r\n"}
                                        << QStringList{"malformed"};
    QTest::newRow("two spaces in the request line")
        << QList<QByteArray>{"GET  /v1/state HTTP/1.1\r\n\r\n"} << QStringList{"malformed"};
    QTest::newRow("no method") << QList<QByteArray>{" /v1/state HTTP/1.1\r\n\r\n"} << QStringList{"malformed"};
    QTest::newRow("a target that is no path")
        << QList<QByteArray>{"GET v1/state HTTP/1.1\r\n\r\n"} << QStringList{"malformed"};
    // The good request is still delivered; the fault counts from where it occurs.
    QTest::newRow("malformed after a good one")
        << QList<QByteArray>{state, "BREW /pot\r\n\r\n" + state} << QStringList{"GET /v1/state", "malformed"};
    QTest::newRow("a header line without a colon")
        << QList<QByteArray>{"GET /v1/state HTTP/1.1\r\nHost x\r\n\r\n"} << QStringList{"malformed"};
    QTest::newRow("an unreadable length")
        << QList<QByteArray>{"POST /v1/state HTTP/1.1\r\nContent-Length: 1x\r\n\r\n"} << QStringList{"malformed"};
}

void ControlHttpRequestTest::requestsFromReads()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QStringList, requests);
    QByteArray unread;
    QStringList read;
    bool malformed = false;
    for (const QByteArray &bytes : reads) {
        unread += bytes;
        // One read may hold several requests, hence the inner loop. Once malformed is set, later
        // reads are still appended but no longer parsed.
        while (!malformed) {
            const controlhttp::ReadRequest next = controlhttp::readRequest(unread);
            if (next.outcome == Outcome::Incomplete)
                break;
            malformed = next.outcome == Outcome::Malformed;
            read << (malformed ? QStringLiteral("malformed") : summary(next.request));
            // The size has to cover the body as well as the head, or the body would be parsed as
            // the next request.
            unread.remove(0, next.size);
        }
    }
    QCOMPARE(read, requests);
    // Bytes left over after good input would mean that a size was too small or a request was
    // missed.
    if (!malformed)
        QVERIFY(unread.isEmpty());
}

QTEST_GUILESS_MAIN(ControlHttpRequestTest)
#include "ControlHttpRequestTest.moc"
