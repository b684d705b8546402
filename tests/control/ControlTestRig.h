/*
 * Gives control-server tests a live deck behind a real local HTTP port, and a client that speaks
 * to it in raw bytes. The ControlTestRig constructor first waits for the mock's hotkeys to reach
 * the deck, then builds actions, event feed and server on that deck and its scheduler, so a
 * finished rig can take requests at port() straight away. RawHttp sends bytes and cuts whole
 * responses out of a buffer that outlives each read. What the deck passed on is checked through
 * the requests the mock recorded.
 */
#pragma once

#include "LoopbackDeckRig.h"

#include "control/ControlDeckActions.h"
#include "control/ControlEventFeed.h"
#include "control/ControlServer.h"
#include "deck/Json.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace quenza::testing {

inline const QString ControlToken = QStringLiteral("test-token-0123456789abcdefghijklmnopq");

// A deck connected to one mock VTube Studio over loopback, with the control server
// on an ephemeral port of 127.0.0.1 in front of it.
struct ControlTestRig : LoopbackDeckRig {
    static constexpr int Wait = 5000;

    ControlTestRig() : LoopbackDeckRig(1)
    {
        // The count has to be exactly 14, the number of hotkeys in the mock's model, or the wait
        // runs out. qFatal ends the process, where a QVERIFY would merely leave the constructor
        // and let the test go on with a half-built rig.
        if (!QTest::qWaitFor([this] { return deck->hotkeys().size() == 14; }, Wait))
            qFatal("the mock's model did not reach the deck");
        actions = std::make_unique<ControlDeckActions>(*deck, scheduler, nullptr);
        events = std::make_unique<ControlEventFeed>(*deck, scheduler);
        control = std::make_unique<ControlServer>(*actions, *events, scheduler, ControlToken);
        if (!control->listen(0))
            qFatal("the control server cannot listen on 127.0.0.1");
        // Drops what the mock recorded while the deck connected, so tests find only the requests
        // they caused.
        vts().clearRequests();
    }

    mock::MockVtsEngine &vts() { return server(0).engine(); }
    quint16 port() const { return control->port(); }

    QString idOf(const QString &name) const
    {
        for (const DeckHotkey &h : deck->hotkeys()) {
            if (h.name == name)
                return h.id;
        }
        return {};
    }
    // The name must belong to a listed hotkey: idOf gives a null string for an unknown one, and
    // the lookup's result is dereferenced unchecked.
    const DeckHotkey &card(const QString &name) const { return *deck->hotkey(idOf(name)); }
    QStringList triggeredIds()
    {
        QStringList ids;
        for (const mock::MockVtsRequest &r : vts().requestsOfType(QStringLiteral("HotkeyTriggerRequest")))
            ids.append(QString::fromStdString(r.data.value("hotkeyID", std::string())));
        return ids;
    }

    // Members are destroyed in reverse order, so the server goes before the actions and events it
    // was given, and all three before the deck in the base class.
    std::unique_ptr<ControlDeckActions> actions;
    std::unique_ptr<ControlEventFeed> events;
    std::unique_ptr<ControlServer> control;
};

// One keep-alive HTTP/1.1 connection written by hand, so a test controls every byte.
class RawHttp {
public:
    struct Reply {
        int status = 0;
        QByteArray headers;
        Json body;
    };

    explicit RawHttp(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(ControlTestRig::Wait);
    }

    static QByteArray request(const QByteArray &method, const QByteArray &path, const QByteArray &body = {},
                              const QByteArray &extraHeaders = {}, const QString &token = ControlToken)
    {
        QByteArray out = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        // A null token leaves the header out altogether, while an empty but non-null one still
        // sends a Bearer line with nothing after it.
        if (!token.isNull())
            out += "Authorization: Bearer " + token.toUtf8() + "\r\n";
        out += extraHeaders;
        if (!body.isEmpty() || method == "POST")
            out += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        return out + "\r\n" + body;
    }

    void send(const QByteArray &bytes) { m_socket.write(bytes); }

    // The next whole response; status 0 when the connection closed before one came.
    Reply read(const std::function<void()> &whileWaiting = {})
    {
        Reply reply;
        // Takes one response off the front of the buffer, or returns false and leaves the buffer
        // alone while bytes are lacking. With the blank line at byte 60 and a Content-Length of
        // 20, it needs 60 + 4 + 20 = 84 bytes; whatever follows stays for the next read.
        const auto whole = [this, &reply] {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return false;
            const QByteArray head = m_buffer.left(end);
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (m_buffer.size() < end + 4 + length)
                return false;
            // In "HTTP/1.1 200 OK" the three characters from index 9 are the status.
            reply.status = head.mid(9, 3).toInt();
            reply.headers = head;
            // A body that does not parse, an empty one included, becomes a null Json rather than
            // an error.
            reply.body = json::parse(std::string_view(m_buffer.constData() + end + 4, size_t(length))).value_or(Json());
            m_buffer.remove(0, end + 4 + length);
            return true;
        };
        // Woken by each arrival, so a thousand exchanges take no longer than their bytes.
        QDeadlineTimer deadline(ControlTestRig::Wait);
        while (!deadline.hasExpired()) {
            m_buffer += m_socket.readAll();
            if (whole() || m_socket.state() == QAbstractSocket::UnconnectedState)
                break;
            if (whileWaiting)
                whileWaiting();
            // The wait ends at the first arrival, and after 20 ms at the latest, so that
            // whileWaiting and the connection state get their turn even when no bytes come.
            QSignalSpy arrived(&m_socket, &QTcpSocket::readyRead);
            arrived.wait(20);
        }
        // One last try for bytes that came in after the final pass; the comma keeps both steps
        // under the if.
        if (!reply.status)
            m_buffer += m_socket.readAll(), whole();
        return reply;
    }

    Reply exchange(const QByteArray &bytes, const std::function<void()> &whileWaiting = {})
    {
        send(bytes);
        return read(whileWaiting);
    }

    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};

inline QByteArray jsonBody(const Json &value)
{
    return QByteArray::fromStdString(json::compact(value));
}

// POST /v1/hotkeys/trigger with these fields.
inline QByteArray trigger(const Json &fields, const QString &token = ControlToken)
{
    return RawHttp::request("POST", "/v1/hotkeys/trigger", jsonBody(fields), {}, token);
}

} // namespace quenza::testing
