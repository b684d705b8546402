// MockVtsEngine: VTube Studio's hotkey queue. A trigger is answered as soon as it
// is queued; the queue runs one hotkey every 5 frames and holds 32, and a hotkey
// takes effect (and its HotkeyTriggeredEvent goes out) only when it runs.

#include "MockVtsEngine.h"

#include <cmath>

namespace quenza::mock {

QStringList MockVtsEngine::queuedHotkeys() const
{
    QStringList ids;
    for (const QueuedHotkey &queued : m_hotkeyQueue)
        ids.append(queued.hotkey.id);
    return ids;
}

qint64 MockVtsEngine::hotkeySlotMs() const
{
    const int frameRate = std::max(1, m_behaviour.frameRate);
    return std::llround(double(FramesPerHotkey) * 1000.0 / double(frameRate));
}

std::optional<MockVtsEngine::Json> MockVtsEngine::queueHotkey(const QString &requestId, const MockHotkey &hotkey,
                                                              bool onItem)
{
    if (int(m_hotkeyQueue.size()) >= HotkeyQueueSize)
        return apiError(requestId, 200, QStringLiteral("Hotkey queue is full"));
    if (m_behaviour.runningMs.count(hotkey.id)) {
        const bool queued = std::any_of(m_hotkeyQueue.begin(), m_hotkeyQueue.end(),
                                        [&](const QueuedHotkey &q) { return q.hotkey.id == hotkey.id; });
        const auto running = m_runningUntilNs.find(hotkey.id);
        if (queued || (running != m_runningUntilNs.end() && nowNs() < running->second))
            return apiError(requestId, 203, QStringLiteral("Hotkey cooldown not over"));
    }
    m_hotkeyQueue.push_back({hotkey, onItem});
    if (!m_scheduler.isActive(m_queueTimer))
        m_queueTimer = m_scheduler.startOneShot(hotkeySlotMs(), [this] { runNextHotkey(); });
    return std::nullopt;
}

void MockVtsEngine::runNextHotkey()
{
    m_queueTimer = Scheduler::NoTimer;
    if (m_hotkeyQueue.empty())
        return;
    const QueuedHotkey next = m_hotkeyQueue.front();
    m_hotkeyQueue.pop_front();
    if (!m_hotkeyQueue.empty())
        m_queueTimer = m_scheduler.startOneShot(hotkeySlotMs(), [this] { runNextHotkey(); });
    if (const auto running = m_behaviour.runningMs.find(next.hotkey.id); running != m_behaviour.runningMs.end())
        m_runningUntilNs[next.hotkey.id] = nowNs() + running->second * 1'000'000;
    if (!next.onItem)
        triggerEffect(next.hotkey);
    emitHotkeyTriggered(next.hotkey, true, next.onItem);
}

void MockVtsEngine::clearHotkeyQueue()
{
    // A model's hotkeys do not outlive it.
    m_hotkeyQueue.clear();
    m_scheduler.cancel(m_queueTimer);
    m_queueTimer = Scheduler::NoTimer;
}

} // namespace quenza::mock
