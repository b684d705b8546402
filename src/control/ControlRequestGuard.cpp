/*
 * Judges a connection's bytes before they are read as requests. feed() alternates between counting
 * off a body and collecting a header block, and readHeaderBlock() turns each finished block into a
 * verdict and the length of the next body. A verdict other than Pass is final, and after a
 * WebSocket upgrade further bytes are no longer examined. Bytes must be fed once each and in
 * order, since the state carries over between calls.
 */
#include "ControlRequestGuard.h"

#include "control/HttpText.h"

#include <QList>

#include <limits>

namespace quenza {

ControlRequestGuard::Verdict ControlRequestGuard::feed(QByteArrayView bytes)
{
    // What follows a header block in the same read: its body and any further requests.
    QByteArray rest;
    while (m_verdict == Verdict::Pass && !m_upgraded && !bytes.isEmpty()) {
        if (m_bodyLeft > 0) {
            // Body bytes are counted, not stored; whatever exceeds the body belongs to the next
            // request.
            const qsizetype taken = std::min(m_bodyLeft, bytes.size());
            m_bodyLeft -= taken;
            bytes = bytes.sliced(taken);
            continue;
        }
        // Blank lines between requests are allowed before a request line.
        if (m_headers.isEmpty() && (bytes.front() == '\r' || bytes.front() == '\n')) {
            bytes = bytes.sliced(1);
            continue;
        }
        // The end of the block may straddle two reads: look from a little before the new bytes.
        const qsizetype searchFrom = std::max<qsizetype>(0, m_headers.size() - 3);
        // The search start was taken before this append. If 10 bytes are held, ending in "\r\n\r",
        // the search begins at 7 and finds the end when "\n" arrives.
        m_headers.append(bytes.data(), bytes.size());
        const qsizetype end = m_headers.indexOf("\r\n\r\n", searchFrom);
        if (end < 0) {
            if (m_headers.size() > MaxHeaderBytes)
                m_verdict = Verdict::HeadersTooLarge;
            return m_verdict;
        }
        // A whole block can arrive in one read without passing the check above, so its size is
        // tested here too.
        if (end + 4 > MaxHeaderBytes) {
            m_verdict = Verdict::HeadersTooLarge;
            return m_verdict;
        }
        // A copy, because m_headers is cleared below while `bytes` goes on viewing the remainder.
        // It is declared outside the loop to outlive this pass.
        rest = m_headers.mid(end + 4);
        m_verdict = readHeaderBlock(QByteArrayView(m_headers).first(end));
        // Body bytes that came with the headers need not be waited for: 100,000 announced with
        // 1,000 already here leaves 99,000.
        if (m_verdict == Verdict::BodyTooLarge)
            m_refusedBody = std::max<qsizetype>(0, m_refusedBody - rest.size());
        m_headers.clear();
        bytes = rest;
    }
    return m_verdict;
}

// Headers are judged in the order sent, and the first offending one decides the verdict.
ControlRequestGuard::Verdict ControlRequestGuard::readHeaderBlock(QByteArrayView block)
{
    bool lengthSeen = false;
    qsizetype length = 0;
    bool upgrade = false;
    const QList<QByteArray> lines = QByteArray(block.data(), block.size()).split('\n');
    // The first line is the request line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line(lines[i]);
        const qsizetype colon = line.indexOf(':');
        // A line without a name is passed over here; readRequest() reports it as malformed later.
        if (colon <= 0)
            continue;
        const QByteArrayView name = httptext::trimmed(line.first(colon));
        const QByteArrayView value = httptext::trimmed(line.sliced(colon + 1));
        if (httptext::sameToken(name, "origin"))
            return Verdict::FromBrowser;
        if (httptext::sameToken(name, "transfer-encoding"))
            return Verdict::LengthRequired;
        if (httptext::sameToken(name, "upgrade"))
            upgrade = httptext::sameToken(value, "websocket");
        if (httptext::sameToken(name, "content-length")) {
            bool ok = false;
            const qlonglong parsed = QByteArray(value.data(), value.size()).toLongLong(&ok);
            if (lengthSeen || !ok || parsed < 0 || value.isEmpty() || value.front() == '+')
                return Verdict::BadLength;
            lengthSeen = true;
            if (parsed > MaxBodyBytes) {
                m_refusedBody = qsizetype(std::min<qlonglong>(parsed, std::numeric_limits<qsizetype>::max()));
                return Verdict::BodyTooLarge;
            }
            length = qsizetype(parsed);
        }
    }
    m_bodyLeft = length;
    // With a body announced, the request stays under guard even if it asks for an upgrade.
    m_upgraded = upgrade && length == 0;
    return Verdict::Pass;
}

} // namespace quenza
