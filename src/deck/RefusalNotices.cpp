/*
 * Holds one notice per hotkey id, each with the timer that takes it down, and calls m_changed
 * after the map is updated.
 */
#include "RefusalNotices.h"

namespace quenza {

std::optional<QString> RefusalNotices::reason(const QString &hotkeyId) const
{
    const auto it = m_notices.constFind(hotkeyId);
    return it == m_notices.constEnd() ? std::nullopt : std::optional<QString>(it->textKey);
}

void RefusalNotices::show(const QString &hotkeyId, const QString &textKey)
{
    Notice &notice = m_notices[hotkeyId];
    // Without this, a second refusal 2000 ms after the first would vanish at 3000 ms instead of
    // 5000.
    m_scheduler.cancel(notice.timer);
    notice.textKey = textKey;
    const LifeToken::Watch life = m_life.watch();
    notice.timer = m_scheduler.startOneShot(ShownMs, [this, life, hotkeyId] {
        // Checked before any member is used, since the timer can fire after this object is gone.
        if (life.expired())
            return;
        m_notices.remove(hotkeyId);
        m_changed();
    });
    m_changed();
}

void RefusalNotices::clear(const QString &hotkeyId)
{
    const auto it = m_notices.find(hotkeyId);
    if (it == m_notices.end())
        return;
    m_scheduler.cancel(it->timer);
    m_notices.erase(it);
    m_changed();
}

} // namespace quenza
