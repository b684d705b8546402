/*
 * Turns the bytes of one socket into requests and writes the answers back in request order.
 * readIncoming() peeks at the unread bytes, shows the new ones to the guard, and lets
 * readRequests() take whole requests off the socket. A request's answer gets a place from
 * reserve(), is filled in by answer(), and is written by flush() once it reaches the front. A
 * guard refusal bypasses that queue: its answer is written directly and refuse() ends the
 * connection.
 */
#include "ControlHttpConnection.h"

#include "base/Logging.h"

#include <QTcpSocket>

namespace quenza {

namespace {

const char *statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

struct GuardAnswer {
    int status;
    const char *body;
};

// Callers ask only after a refusal; Pass has no answer of its own and falls through to the general
// 400.
GuardAnswer guardAnswer(ControlRequestGuard::Verdict verdict)
{
    using V = ControlRequestGuard::Verdict;
    switch (verdict) {
    case V::HeadersTooLarge: return {431, R"({"error":"headersTooLarge","message":"headers over 16 KB"})"};
    case V::BodyTooLarge: return {413, R"({"error":"bodyTooLarge","message":"bodies over 64 KB are refused"})"};
    case V::LengthRequired: return {411, R"({"error":"lengthRequired","message":"send Content-Length, not chunks"})"};
    case V::BadLength: return {400, R"({"error":"badLength","message":"unreadable Content-Length"})"};
    case V::FromBrowser: return {403, R"({"error":"originRefused","message":"requests from web pages are refused"})"};
    case V::Pass: break;
    }
    return {400, R"({"error":"badRequest"})"};
}

} // namespace

ControlHttpConnection::ControlHttpConnection(QTcpSocket &socket, RequestHandler handle,
                                             std::function<void(QTcpSocket &)> upgrade)
    : QObject(&socket), m_socket(socket), m_handle(std::move(handle)), m_upgrade(std::move(upgrade))
{
    connect(&socket, &QTcpSocket::readyRead, this, &ControlHttpConnection::readIncoming);
}

// Content-Length counts the body's bytes, which is how a client finds the end of an answer on a
// connection that stays open.
QByteArray ControlHttpConnection::response(int status, const QByteArray &jsonBody, bool closing)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) + "\r\n";
    out += "Content-Type: application/json\r\nCache-Control: no-store\r\n";
    if (status == 401)
        out += "WWW-Authenticate: Bearer\r\n";
    if (closing)
        out += "Connection: close\r\n";
    out += "Content-Length: " + QByteArray::number(jsonBody.size()) + "\r\n\r\n";
    out += jsonBody;
    return out;
}

void ControlHttpConnection::readIncoming()
{
    if (m_guard.verdict() != ControlRequestGuard::Verdict::Pass) {
        // Nothing of a refused connection is read as a request.
        m_discardUntil -= m_socket.readAll().size();
        refuse();
        return;
    }
    if (m_lastRequestRead) {
        m_socket.readAll();
        return;
    }
    // Bytes stay on the socket until a whole request is read, so that a WebSocket
    // handshake reaches the WebSocket server from its first byte.
    const QByteArray unread = m_socket.peek(m_socket.bytesAvailable());
    // Peeking returns old bytes again, but the guard must see each byte once. With 100 bytes
    // already guarded and 160 unread, only the last 60 are fed.
    m_guard.feed(QByteArrayView(unread).sliced(std::min(m_guarded, unread.size())));
    m_guarded = unread.size();
    if (m_guard.verdict() != ControlRequestGuard::Verdict::Pass) {
        const GuardAnswer refusal = guardAnswer(m_guard.verdict());
        qCDebug(lcControl) << "request refused before reading it, status" << refusal.status;
        m_socket.write(response(refusal.status, refusal.body, true));
        m_discardUntil = m_guard.refusedBodyBytes();
        // A body without a stated length has no count to wait for, so the whole discard allowance
        // is used instead.
        if (m_guard.verdict() == ControlRequestGuard::Verdict::LengthRequired)
            m_discardUntil = MaxDiscardedBytes;
        // For a body that is too large, the guard has already subtracted the part that came with
        // the headers, so these bytes are dropped without counting them again.
        m_socket.readAll();
        refuse();
        return;
    }
    readRequests(unread);
}

// Called again after each read of a refused connection, until nothing is left to discard. A
// remainder of 60,000 bytes waits for more reads; one of 40,000,000 is over the 33,554,432 limit
// and is cut off at once.
void ControlHttpConnection::refuse()
{
    // A close while the client is still sending its body would reset the connection,
    // and the client would lose the answer: the body is read first, up to a limit.
    if (m_discardUntil <= 0)
        m_socket.disconnectFromHost();
    else if (m_discardUntil > MaxDiscardedBytes)
        m_socket.abort();
}

void ControlHttpConnection::readRequests(QByteArrayView unread)
{
    using Outcome = controlhttp::ReadRequest::Outcome;
    qsizetype taken = 0;
    // One read may hold several requests, so the loop goes on until the rest is incomplete or a
    // request ends the connection.
    while (!m_lastRequestRead) {
        const controlhttp::ReadRequest read = controlhttp::readRequest(unread.sliced(taken));
        if (read.outcome == Outcome::Incomplete)
            break;
        if (read.outcome == Outcome::Malformed) {
            qCDebug(lcControl) << "unreadable request, connection closed";
            m_lastRequestRead = true;
            taken = unread.size();
            // The 400 takes a place in the queue like any other answer, so replies still owed to
            // earlier requests go out before the close.
            answer(reserve(), response(400, R"({"error":"badRequest","message":"unreadable request"})", true), true);
            break;
        }
        // Only the requests before the handshake are skipped. The handshake's own bytes stay on
        // the socket for the WebSocket server.
        if (read.request.asksForWebSocket()) {
            m_socket.skip(taken);
            m_upgrade(m_socket);
            return;
        }
        taken += read.size;
        m_lastRequestRead = !read.request.keepsAlive();
        m_handle(*this, read.request);
    }
    m_socket.skip(taken);
    // m_guarded counts from the start of the unread bytes, so it shrinks with them. If 200 of 300
    // bytes are taken, 100 remain guarded and the next peek is fed from offset 100.
    m_guarded -= taken;
    if (m_lastRequestRead)
        m_socket.readAll();
}

// Places keep rising and are not reused: with m_firstPlace at 5 and two pending, the new one is 7.
quint64 ControlHttpConnection::reserve()
{
    m_pending.push_back({});
    return m_firstPlace + m_pending.size() - 1;
}

void ControlHttpConnection::answer(quint64 place, QByteArray response, bool closeAfter)
{
    // A place already written or not given out is ignored. The lower bound is tested first because
    // the subtraction is unsigned and would wrap.
    if (place < m_firstPlace || place - m_firstPlace >= m_pending.size())
        return;
    Pending &slot = m_pending[size_t(place - m_firstPlace)];
    slot.ready = true;
    slot.closeAfter = closeAfter;
    slot.bytes = std::move(response);
    flush();
}

void ControlHttpConnection::flush()
{
    // An unready front holds back everything behind it: if place 1 is answered before place 0,
    // both are written when 0 is ready. After a closing answer nothing more is written.
    while (!m_closing && !m_pending.empty() && m_pending.front().ready) {
        const Pending front = std::move(m_pending.front());
        m_pending.pop_front();
        ++m_firstPlace;
        m_socket.write(front.bytes);
        if (front.closeAfter) {
            m_closing = true;
            // Qt sends the bytes still waiting to be written before it closes the socket, so this
            // last answer is not cut short.
            m_socket.disconnectFromHost();
        }
    }
}

} // namespace quenza
