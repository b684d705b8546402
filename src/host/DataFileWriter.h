#pragma once

#include "base/Result.h"
#include "host/DataFileContents.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace quenza {

class LocalDataStore;

// Runs the data file's saves on a thread of their own, text and all, so a large file
// never holds up the window. Saves land in the order they were asked for; while one is
// being written, newer ones wait, and only the newest of them is written next (each
// carries the whole store, so the later one wins anyway). Every caller learns the
// outcome of the write that carried its contents or a later one.
class DataFileWriter : public QObject {
    Q_OBJECT
public:
    explicit DataFileWriter(LocalDataStore &store, QObject *parent = nullptr);
    ~DataFileWriter() override;

    QCoro::Task<Result<void>> save(DataFileContents contents);
    // Loads once every save asked for so far is on the disk.
    Result<QByteArray> load();
    // Blocks until every save asked for so far is on the disk; used before quitting.
    void finishWrites();

signals:
    // A write kept the data file it replaced under this path, as the file had not been
    // loaded whole (LocalDataStore::save).
    void fileKeptAside(const QString &path);

private:
    struct Outcome {
        bool ok = false;
        QString error;
        QString keptAsidePath;
    };
    // What the write of these contents did; runs on the writing thread, or in finishWrites().
    static Outcome write(LocalDataStore &store, const DataFileContents &contents);
    // Passes the outcome on: the kept file to fileKeptAside, then the waiters up to the ticket.
    void report(quint64 ticket, const Outcome &outcome);
    // A caller waiting for the write that carries its ticket.
    struct Waiter {
        quint64 ticket = 0;
        std::shared_ptr<QPromise<Outcome>> promise;
    };

    void startNextWrite();
    // Tells every waiter whose save the write up to `ticket` carried.
    void tellWaiters(quint64 ticket, bool ok, const QString &error);

    LocalDataStore &m_store;
    QThreadPool m_thread;
    std::optional<DataFileContents> m_next;
    // Each caller waits on a future of its own. A signal awaited by all callers would not
    // do: emitted twice before a waiting coroutine's queued slot ran, it resumes that
    // coroutine a second time after it ended.
    std::vector<Waiter> m_waiters;
    // The write on the thread, and the last ticket it carries.
    QFutureWatcher<Outcome> *m_inFlight = nullptr;
    quint64 m_inFlightTicket = 0;
    quint64 m_requested = 0;
    bool m_writing = false;
};

} // namespace quenza
