// Feeds arbitrary bytes as datagrams on the discovery port: the input, cut at each NUL
// byte, is one datagram after another, a second apart, each read as a state broadcast
// and taken into the list of copies heard, which now and then forgets the silent ones.
// A broadcast read keeps to what a copy of VTube Studio can announce, and the list keeps
// to its bound, one entry per instance ID, each as its copy announced it last.
#include "vts/HeardCopies.h"
#include "vts/StateBroadcast.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace quenza;

namespace {

bool holdsControlCharacter(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

void checkBroadcast(const StateBroadcast &broadcast)
{
    if (broadcast.port < 1 || broadcast.port > 65535 || broadcast.instanceId.isEmpty()
        || broadcast.instanceId.size() > statebroadcast::MaxFieldLength
        || broadcast.windowTitle.size() > statebroadcast::MaxFieldLength || holdsControlCharacter(broadcast.instanceId)
        || holdsControlCharacter(broadcast.windowTitle))
        std::abort();
}

void checkHeard(const HeardCopies &heard)
{
    const std::vector<StateBroadcast> &copies = heard.copies();
    if (copies.size() > HeardCopies::MaxCopies)
        std::abort();
    for (size_t i = 0; i < copies.size(); ++i) {
        for (size_t j = i + 1; j < copies.size(); ++j) {
            if (copies[i].instanceId == copies[j].instanceId)
                std::abort();
        }
    }
}

} // namespace

// The debug line of every ignored datagram would cost more than the datagram itself.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("quenza.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    HeardCopies heard;
    double now = 0;
    for (const QByteArray &datagram : input.split('\0')) {
        now += 1;
        const std::optional<StateBroadcast> broadcast = statebroadcast::read(datagram);
        if (!broadcast)
            continue;
        if (datagram.size() > statebroadcast::MaxBytes)
            std::abort();
        checkBroadcast(*broadcast);

        const std::vector<StateBroadcast> before = heard.copies();
        const bool changed = heard.take(*broadcast, now);
        if (changed != (heard.copies() != before))
            std::abort();
        // A copy in the list shows what it announced last.
        const auto it = std::find_if(heard.copies().begin(), heard.copies().end(),
                                     [&](const StateBroadcast &b) { return b.instanceId == broadcast->instanceId; });
        if (it != heard.copies().end() && *it != *broadcast)
            std::abort();
        if (it == heard.copies().end() && before.size() < HeardCopies::MaxCopies)
            std::abort();
        checkHeard(heard);

        if (int(now) % 8 == 0) {
            const size_t count = heard.copies().size();
            if (heard.forgetHeardBefore(now - 4) != (heard.copies().size() < count))
                std::abort();
        }
    }
    return 0;
}
