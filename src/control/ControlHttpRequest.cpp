/*
 * Reads one HTTP request from the start of a byte buffer and keeps nothing between calls, so a
 * caller can try again with the same bytes and more. readRequest() looks for the end of the header
 * block, checks the request line and each header, then requires the whole body. Only a complete
 * request reports a size, by which the caller advances to the next. The request's own methods then
 * decide from its headers whether the connection stays open or becomes a WebSocket.
 */
#include "ControlHttpRequest.h"

#include "control/HttpText.h"

#include <QUrl>

namespace quenza {

namespace {

using Outcome = controlhttp::ReadRequest::Outcome;

// The characters of a method name (an HTTP token).
bool isHttpToken(QByteArrayView text)
{
    // The loop below would accept an empty text, so it is refused here.
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

bool listHasToken(QByteArrayView list, QByteArrayView token)
{
    // Whole items are compared: "keep-alive, Upgrade" contains "upgrade", while "closed" does not
    // match "close".
    for (const QByteArray &item : QByteArray(list.data(), list.size()).split(','))
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "METHOD target HTTP/1.x" into the request; false when it is not that.
bool readRequestLine(QByteArrayView line, ControlHttpRequest &request)
{
    const QList<QByteArray> words = QByteArray(line.data(), line.size()).split(' ');
    // Splitting at single spaces means a doubled space yields an empty extra word, and the line is
    // refused.
    if (words.size() != 3 || !isHttpToken(words[0]) || words[1].isEmpty())
        return false;
    if (words[2] != "HTTP/1.1" && words[2] != "HTTP/1.0")
        return false;
    request.method = words[0];
    request.version = words[2];
    QByteArray target = words[1];
    if (!target.startsWith('/')) {
        // The absolute form a proxy sends: only its path and query matter here.
        const QUrl url = QUrl::fromEncoded(target, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QLatin1String("http")))
            return false;
        target = url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    }
    const qsizetype question = target.indexOf('?');
    // The query is cut off before decoding, so an encoded question mark stays in the path:
    // "/a%3Fb?x=1" gives path "/a?b" and query "x=1".
    request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.first(question));
    request.query = question < 0 ? QString() : QString::fromLatin1(target.sliced(question + 1));
    return true;
}

} // namespace

QByteArray ControlHttpRequest::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers)
        if (key == name)
            return value;
    return {};
}

bool ControlHttpRequest::keepsAlive() const
{
    const QByteArray connection = header("connection");
    // "close" is tested first and wins if both words are sent, whatever the version.
    if (listHasToken(connection, "close"))
        return false;
    return version == "HTTP/1.1" || listHasToken(connection, "keep-alive");
}

bool ControlHttpRequest::asksForWebSocket() const
{
    // An upgrade request with a body counts as an ordinary request, in line with the guard, which
    // stops watching only when no body is announced.
    return header("upgrade").compare("websocket", Qt::CaseInsensitive) == 0 && body.isEmpty();
}

namespace controlhttp {

ReadRequest readRequest(QByteArrayView bytes)
{
    ReadRequest read;
    qsizetype start = 0;
    while (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n'))
        ++start;
    const qsizetype end = bytes.indexOf(QByteArrayView("\r\n\r\n"), start);
    if (end < 0)
        return read;
    // From here every early return means Malformed; the outcome changes only once the headers have
    // been accepted.
    read.outcome = Outcome::Malformed;
    const QList<QByteArray> lines = bytes.sliced(start, end - start).toByteArray().split('\n');
    ControlHttpRequest &request = read.request;
    if (!readRequestLine(httptext::trimmed(lines.front()), request))
        return read;
    bool lengthSeen = false;
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line(lines[i]);
        const qsizetype colon = line.indexOf(':');
        // A line without a name, or one folded onto the line before, is not read.
        if (colon <= 0 || line.front() == ' ' || line.front() == '\t')
            return read;
        const QByteArray name = line.first(colon).toByteArray().toLower();
        // The name is not trimmed, so "Host : x" is refused because of the blank before the colon.
        if (!isHttpToken(name))
            return read;
        const QByteArrayView value = httptext::trimmed(line.sliced(colon + 1));
        if (name == "transfer-encoding")
            return read;
        if (name == "content-length") {
            bool ok = false;
            const qlonglong parsed = value.toByteArray().toLongLong(&ok);
            // toLongLong() accepts a leading plus, so it is excluded by hand. A second
            // Content-Length is refused even if it is equal. The guard uses the same conditions,
            // so both agree on where the body ends.
            if (lengthSeen || !ok || parsed < 0 || value.isEmpty() || value.front() == '+')
                return read;
            lengthSeen = true;
            length = qsizetype(parsed);
        }
        request.headers.append({name, value.toByteArray()});
    }
    const qsizetype bodyStart = end + 4;
    // Subtracting avoids the overflow that adding a huge length to bodyStart could cause. With 120
    // bytes, a body starting at 100 and a length of 50, only 20 are there and more are needed.
    if (bytes.size() - bodyStart < length) {
        // Resets the outcome from Malformed to Incomplete and drops the headers read so far; the
        // next call parses them afresh.
        read = {};
        return read;
    }
    request.body = bytes.sliced(bodyStart, length).toByteArray();
    read.outcome = Outcome::Complete;
    read.size = bodyStart + length;
    return read;
}

} // namespace controlhttp

} // namespace quenza
