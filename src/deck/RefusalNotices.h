#pragma once

#include "base/LifeToken.h"
#include "base/Scheduler.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace quenza {

// Why VTube Studio refused a card's last trigger, as a text key, while the card shows
// it: ShownMs from the latest refusal. One reason per card at most: a new refusal
// replaces the old one and shows afresh. Never stored.
class RefusalNotices {
public:
    static constexpr qint64 ShownMs = 3000;

    // `changed` runs whenever a reason shows or goes.
    RefusalNotices(Scheduler &scheduler, std::function<void()> changed)
        : m_scheduler(scheduler), m_changed(std::move(changed))
    {
    }
    RefusalNotices(const RefusalNotices &) = delete;
    RefusalNotices &operator=(const RefusalNotices &) = delete;

    std::optional<QString> reason(const QString &hotkeyId) const;
    void show(const QString &hotkeyId, const QString &textKey);
    // The card's reason goes at once (its trigger went through); nothing when it has none.
    void clear(const QString &hotkeyId);

private:
    struct Notice {
        QString textKey;
        Scheduler::TimerId timer = Scheduler::NoTimer;
    };
    Scheduler &m_scheduler;
    std::function<void()> m_changed;
    QHash<QString, Notice> m_notices;
    // Destroyed first: a timer that outlives the notices sees them expired.
    LifeToken m_life;
};

} // namespace quenza
