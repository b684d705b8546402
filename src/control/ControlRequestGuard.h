#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace quenza {

// Reads the bytes of one HTTP connection as they arrive, before any request is read
// from them, and stops what must never be read: a header block or body too large
// to hold, a body without a length, and any request that carries an Origin header (a
// web page in the user's browser). A WebSocket upgrade passes; what follows it is
// the WebSocket's.
class ControlRequestGuard {
public:
    static constexpr qsizetype MaxBodyBytes = 64 * 1024;
    static constexpr qsizetype MaxHeaderBytes = 16 * 1024;

    enum class Verdict {
        Pass,
        HeadersTooLarge, // 431
        BodyTooLarge,    // 413
        LengthRequired,  // 411: a chunked body, whose size is not known in advance
        BadLength,       // 400: an unreadable or repeated Content-Length
        FromBrowser,     // 403: an Origin header
    };

    // Takes the next bytes of the connection. Once a verdict other than Pass is given,
    // it stays: the connection is to be answered and closed.
    Verdict feed(QByteArrayView bytes);
    Verdict verdict() const { return m_verdict; }
    // The connection was upgraded to a WebSocket: bytes are no longer looked at.
    bool upgraded() const { return m_upgraded; }
    // The body the refused request announced, still to come after its header block
    // (BodyTooLarge); none when it announced none or its length is unknown.
    qsizetype refusedBodyBytes() const { return m_refusedBody; }

private:
    Verdict readHeaderBlock(QByteArrayView block);

    QByteArray m_headers;
    qsizetype m_bodyLeft = 0;
    qsizetype m_refusedBody = 0;
    bool m_upgraded = false;
    Verdict m_verdict = Verdict::Pass;
};

} // namespace quenza
