#pragma once

#include "MockModel.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace quenza::mock {
class MockVtsServer;
}

namespace quenza::bench {

// A mock VTube Studio on a thread of its own, on 127.0.0.1 and a free port, that notes
// when each request arrives. Its clock runs whatever the GUI thread of the program
// measured is busy with, so the arrival times are the peer's, not the sender's.
class MockOnThread {
public:
    using Clock = std::chrono::steady_clock;

    explicit MockOnThread(std::vector<mock::MockModel> models);
    ~MockOnThread();

    // 0 when the mock could not listen.
    quint16 port() const { return m_port; }
    // When the requests of this type arrived, in order.
    std::vector<Clock::time_point> arrivals(const QString &messageType) const;
    void clearArrivals();

private:
    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread
    std::unique_ptr<mock::MockVtsServer> m_server;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    std::map<QString, std::vector<Clock::time_point>> m_arrivals;
};

} // namespace quenza::bench
