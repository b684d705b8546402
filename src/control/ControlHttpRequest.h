#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

namespace quenza {

// One HTTP/1.x request as the control API reads it off a connection.
struct ControlHttpRequest {
    QByteArray method;
    QString path;       // percent-decoded
    QString query;      // as sent, without the '?'
    QByteArray version; // "HTTP/1.0" or "HTTP/1.1"
    // In the order sent; names lower-cased, values without surrounding blanks.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first value of a header (its name in lower case); empty when there is none.
    QByteArray header(QByteArrayView name) const;
    // Whether the connection stays open after the answer: HTTP/1.1 unless it says
    // "Connection: close", HTTP/1.0 only when it says "Connection: keep-alive".
    bool keepsAlive() const;
    // A WebSocket handshake (which the event WebSocket's server reads itself).
    bool asksForWebSocket() const;
};

namespace controlhttp {

struct ReadRequest {
    enum class Outcome {
        Incomplete, // more bytes are needed
        Complete,   // `request` is whole and took the first `size` bytes
        Malformed,  // unreadable: answered 400 and the connection closed
    };
    Outcome outcome = Outcome::Incomplete;
    qsizetype size = 0;
    ControlHttpRequest request;
};

// Reads the request at the start of `bytes`: request line, header block and a body of
// Content-Length bytes. Blank lines before the request line are skipped and counted in
// `size`. Chunked bodies are not read (the guard refuses them before this runs).
ReadRequest readRequest(QByteArrayView bytes);

} // namespace controlhttp

} // namespace quenza
