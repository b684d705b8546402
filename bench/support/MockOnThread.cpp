/*
 * Runs the mock server on a separate thread: setup and teardown are blocking calls into that
 * thread, and arrival times reach callers through a map guarded by the mutex.
 */
#include "MockOnThread.h"

#include "MockVtsServer.h"

#include <QMutexLocker>

namespace quenza::bench {

MockOnThread::MockOnThread(std::vector<mock::MockModel> models)
{
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    // Waiting for the lambda to finish keeps its reference to `models` valid and lets port() read
    // m_port without a lock.
    QMetaObject::invokeMethod(
        m_context,
        [this, &models] {
            m_server = std::make_unique<mock::MockVtsServer>(std::move(models));
            QObject::connect(m_server.get(), &mock::MockVtsServer::requestReceived, [this](const QString &type) {
                // Taken before locking, so a wait for the mutex does not shift the recorded time.
                const Clock::time_point now = Clock::now();
                QMutexLocker lock(&m_mutex);
                m_arrivals[type].push_back(now);
            });
            if (m_server->listen(0))
                m_port = m_server->port();
        },
        Qt::BlockingQueuedConnection);
}

MockOnThread::~MockOnThread()
{
    // Must precede quit(): without a running event loop there, this blocking call would never
    // return.
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_server.reset();
            delete m_context;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

std::vector<MockOnThread::Clock::time_point> MockOnThread::arrivals(const QString &messageType) const
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_arrivals.find(messageType);
    // A type not yet received gives an empty list.
    return found == m_arrivals.end() ? std::vector<Clock::time_point>{} : found->second;
}

void MockOnThread::clearArrivals()
{
    QMutexLocker lock(&m_mutex);
    m_arrivals.clear();
}

} // namespace quenza::bench
