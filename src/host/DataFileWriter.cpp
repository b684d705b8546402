#include "DataFileWriter.h"

#include "host/LocalDataStore.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

namespace quenza {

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

QCoro::Task<Result<void>> DataFileWriter::save(DataFileContents contents)
{
    const quint64 ticket = ++m_requested;
    m_next = std::move(contents);
    if (!m_writing)
        startNextWrite();
    auto promise = std::make_shared<QPromise<Outcome>>();
    promise->start();
    QFuture<Outcome> outcome = promise->future();
    m_waiters.push_back({ticket, std::move(promise)});
    const Outcome heard = co_await outcome;
    co_return heard.ok ? Result<void>::success() : Result<void>::failure(heard.error);
}

void DataFileWriter::tellWaiters(quint64 ticket, bool ok, const QString &error)
{
    std::vector<Waiter> told;
    for (auto it = m_waiters.begin(); it != m_waiters.end();) {
        if (it->ticket <= ticket) {
            told.push_back(std::move(*it));
            it = m_waiters.erase(it);
        } else {
            ++it;
        }
    }
    for (Waiter &waiter : told) {
        waiter.promise->addResult(Outcome{ok, error, {}});
        waiter.promise->finish();
    }
}

DataFileWriter::Outcome DataFileWriter::write(LocalDataStore &store, const DataFileContents &contents)
{
    Outcome outcome;
    const Result<void> saved = store.save(contents.toJson(), &outcome.keptAsidePath);
    outcome.ok = saved.ok();
    outcome.error = saved.error();
    return outcome;
}

void DataFileWriter::report(quint64 ticket, const Outcome &outcome)
{
    if (!outcome.keptAsidePath.isEmpty())
        emit fileKeptAside(outcome.keptAsidePath);
    tellWaiters(ticket, outcome.ok, outcome.error);
}

void DataFileWriter::startNextWrite()
{
    if (!m_next)
        return;
    m_writing = true;
    const quint64 ticket = m_requested;
    auto *watcher = new QFutureWatcher<Outcome>(this);
    m_inFlight = watcher;
    m_inFlightTicket = ticket;
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, ticket] {
        const Outcome outcome = watcher->result();
        watcher->deleteLater();
        m_inFlight = nullptr;
        m_writing = false;
        // The next write starts before anyone hears of this one, so a waiter that
        // saves again queues behind it.
        startNextWrite();
        report(ticket, outcome);
    });
    watcher->setFuture(
        QtConcurrent::run(&m_thread, [&store = m_store, contents = *std::exchange(m_next, std::nullopt)] {
            return write(store, contents);
        }));
}

Result<QByteArray> DataFileWriter::load()
{
    finishWrites();
    return m_store.load();
}

void DataFileWriter::finishWrites()
{
    m_thread.waitForDone();
    // The write on the thread has ended, but its watcher would report it only through the
    // event loop, which may never run again (quitting, or this writer going away).
    if (QFutureWatcher<Outcome> *watcher = std::exchange(m_inFlight, nullptr)) {
        watcher->disconnect(this);
        const Outcome outcome = watcher->result();
        watcher->deleteLater();
        m_writing = false;
        report(m_inFlightTicket, outcome);
    }
    if (!m_next)
        return;
    // The waiters' coroutines resume from the event loop, never inside this call.
    report(m_requested, write(m_store, *std::exchange(m_next, std::nullopt)));
}

} // namespace quenza
