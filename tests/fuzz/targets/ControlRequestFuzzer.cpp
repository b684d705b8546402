// Feeds arbitrary bytes to the control API's reading of requests: the guard that sees
// a connection's bytes first, the reading of HTTP requests off a connection, and the
// reading of an action from an HTTP request and from a WebSocket message. The guard's
// verdict must not depend on how the bytes were split into reads, a request read must
// not depend on the bytes after it, and every refusal must carry a status the server
// sends.
#include "control/ControlAction.h"
#include "control/ControlHttpRequest.h"
#include "control/ControlRequestGuard.h"

#include <QList>

#include <cstdint>
#include <cstdlib>

using namespace quenza;

namespace {

ControlRequestGuard::Verdict guardInPieces(QByteArrayView bytes, qsizetype piece)
{
    ControlRequestGuard guard;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        guard.feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
    return guard.verdict();
}

void checkParsed(const ParsedAction &parsed)
{
    if (const ControlError *error = std::get_if<ControlError>(&parsed)) {
        if (error->status != 400 && error->status != 404 && error->status != 405)
            std::abort();
        if (error->code.isEmpty())
            std::abort();
        return;
    }
    const ControlAction &action = std::get<ControlAction>(parsed);
    using Kind = ControlAction::Kind;
    const bool targeted = action.kind == Kind::Trigger || action.kind == Kind::Combo || action.kind == Kind::CycleStart
        || action.kind == Kind::CycleStop;
    if (targeted && action.id.isEmpty() && action.name.trimmed().isEmpty())
        std::abort();
    if (action.wanted && action.kind != Kind::Trigger)
        std::abort();
}

// Reads requests one after the other, as a connection does, and checks each against
// a reading of its own bytes alone.
void readRequests(QByteArrayView bytes)
{
    using Outcome = controlhttp::ReadRequest::Outcome;
    while (!bytes.isEmpty()) {
        const controlhttp::ReadRequest read = controlhttp::readRequest(bytes);
        if (read.outcome != Outcome::Complete)
            return;
        if (read.size <= 0 || read.size > bytes.size())
            std::abort();
        const controlhttp::ReadRequest alone = controlhttp::readRequest(bytes.first(read.size));
        if (alone.outcome != Outcome::Complete || alone.size != read.size || alone.request.body != read.request.body
            || alone.request.headers != read.request.headers)
            std::abort();
        if (read.size > 1 && controlhttp::readRequest(bytes.first(read.size - 1)).outcome == Outcome::Complete)
            std::abort();
        checkParsed(
            controlaction::fromHttp(read.request.method, read.request.path, read.request.query, read.request.body));
        bytes = bytes.sliced(read.size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const ControlRequestGuard::Verdict whole = guardInPieces(bytes, std::max<qsizetype>(1, bytes.size()));
    const qsizetype piece = bytes.isEmpty() ? 1 : 1 + quint8(bytes.front()) % 17;
    if (guardInPieces(bytes, piece) != whole || guardInPieces(bytes, 1) != whole)
        std::abort();

    readRequests(bytes);

    // The first line as "METHOD /path?query", the rest as the body.
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QByteArray line = (lineEnd < 0 ? bytes : bytes.first(lineEnd)).toByteArray();
    const QList<QByteArray> words = line.split(' ');
    const QString target = QString::fromUtf8(words.value(1));
    const qsizetype question = target.indexOf(QLatin1Char('?'));
    const QByteArrayView body = lineEnd < 0 ? QByteArrayView() : bytes.sliced(lineEnd + 1);
    checkParsed(controlaction::fromHttp(words.value(0), target.left(question),
                                        question < 0 ? QString() : target.mid(question + 1), body));

    if (const std::optional<Json> message = json::parse(std::string_view(bytes.data(), size_t(bytes.size())), 8))
        checkParsed(controlaction::fromMessage(*message));
    return 0;
}
