#include "DataFileWriter.h"

#include "host/LocalDataStore.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroSignal>

namespace quenza {

namespace {

struct WriteOutcome {
    bool ok = false;
    QString error;
};

} // namespace

DataFileWriter::DataFileWriter(LocalDataStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    // One thread: writes never overlap and land in order.
    m_thread.setMaxThreadCount(1);
    m_thread.setExpiryTimeout(-1);
}

DataFileWriter::~DataFileWriter()
{
    finishWrites();
}

QCoro::Task<Result<void>> DataFileWriter::save(QString contents)
{
    const quint64 ticket = ++m_requested;
    m_next = std::move(contents);
    if (!m_writing)
        startNextWrite();
    for (;;) {
        const auto [covered, ok, error] = co_await qCoro(this, &DataFileWriter::written);
        if (covered >= ticket)
            co_return ok ? Result<void>::success() : Result<void>::failure(error);
    }
}

void DataFileWriter::startNextWrite()
{
    if (!m_next)
        return;
    m_writing = true;
    const quint64 ticket = m_requested;
    auto *watcher = new QFutureWatcher<WriteOutcome>(this);
    connect(watcher, &QFutureWatcher<WriteOutcome>::finished, this, [this, watcher, ticket] {
        const WriteOutcome outcome = watcher->result();
        watcher->deleteLater();
        m_writing = false;
        m_finished = ticket;
        // The next write starts before anyone hears of this one, so a waiter that
        // saves again queues behind it.
        startNextWrite();
        emit written(ticket, outcome.ok, outcome.error);
    });
    watcher->setFuture(
        QtConcurrent::run(&m_thread, [&store = m_store, contents = *std::exchange(m_next, std::nullopt)] {
            const Result<void> saved = store.save(contents);
            return WriteOutcome{saved.ok(), saved.error()};
        }));
}

Result<QString> DataFileWriter::load()
{
    finishWrites();
    return m_store.load();
}

void DataFileWriter::finishWrites()
{
    m_thread.waitForDone();
    if (!m_next)
        return;
    const Result<void> saved = m_store.save(*std::exchange(m_next, std::nullopt));
    // Whoever waits for these saves hears of them once the event loop runs again.
    QMetaObject::invokeMethod(
        this, [this, ticket = m_requested, ok = saved.ok(), error = saved.error()] { emit written(ticket, ok, error); },
        Qt::QueuedConnection);
}

} // namespace quenza
