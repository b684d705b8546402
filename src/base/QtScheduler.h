#pragma once

#include "Scheduler.h"

#include <QElapsedTimer>
#include <QObject>

#include <unordered_map>

class QTimer;

namespace quenza {

// Scheduler on real Qt timers of the calling thread. Timers are precise so the
// 33 ms motion tick keeps its period.
class QtScheduler final : public QObject, public Scheduler {
    Q_OBJECT
public:
    explicit QtScheduler(QObject *parent = nullptr);
    ~QtScheduler() override;

    TimerId startOneShot(qint64 delayMs, std::function<void()> callback) override;
    TimerId startPeriodic(qint64 periodMs, std::function<void()> callback) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    qint64 nowEpochMs() const override;
    double monotonicSeconds() const override;

private:
    TimerId start(qint64 ms, bool singleShot, std::function<void()> callback);

    std::unordered_map<TimerId, QTimer *> m_timers;
    TimerId m_nextId = 1;
    QElapsedTimer m_clock;
};

} // namespace quenza
