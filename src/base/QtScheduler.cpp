/*
 * Runs callbacks from QTimer objects on the event loop and hands out increasing ids for them. The
 * map from id to timer records what is active: starting a timer adds an entry, and a one-shot
 * firing or a cancel removes it, after which cancelling that id does nothing.
 */
#include "QtScheduler.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>

namespace quenza {

QtScheduler::QtScheduler(QObject *parent) : QObject(parent)
{
    m_clock.start();
}

QtScheduler::~QtScheduler()
{
    for (auto &[id, timer] : m_timers)
        delete timer;
}

Scheduler::TimerId QtScheduler::start(qint64 ms, bool singleShot, std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(singleShot);
    timer->setInterval(std::chrono::milliseconds(std::max<qint64>(0, ms)));
    connect(timer, &QTimer::timeout, this, [this, id, singleShot, cb = std::move(callback)] {
        if (singleShot) {
            // Forget the timer before the callback runs, so the callback may
            // start new timers or cancel this id without surprises.
            auto it = m_timers.find(id);
            if (it == m_timers.end())
                return;
            it->second->deleteLater();
            m_timers.erase(it);
        }
        cb();
    });
    m_timers.emplace(id, timer);
    timer->start();
    return id;
}

Scheduler::TimerId QtScheduler::startOneShot(qint64 delayMs, std::function<void()> callback)
{
    return start(delayMs, true, std::move(callback));
}

// A period of 0 or less becomes 1 ms, since a zero-interval QTimer would fire on every pass of the
// event loop.
Scheduler::TimerId QtScheduler::startPeriodic(qint64 periodMs, std::function<void()> callback)
{
    return start(std::max<qint64>(1, periodMs), false, std::move(callback));
}

void QtScheduler::cancel(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    it->second->stop();
    // A periodic callback may cancel its own id while the timer is still emitting, so deletion is
    // left to the event loop.
    it->second->deleteLater();
    m_timers.erase(it);
}

bool QtScheduler::isActive(TimerId id) const
{
    return m_timers.count(id) != 0;
}

qint64 QtScheduler::nowEpochMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

double QtScheduler::monotonicSeconds() const
{
    return double(m_clock.nsecsElapsed()) / 1e9;
}

} // namespace quenza
