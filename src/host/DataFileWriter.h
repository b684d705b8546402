#pragma once

#include "base/Result.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <optional>

namespace quenza {

class LocalDataStore;

// Runs the data file's saves on a thread of their own, so a large file never holds up
// the window. Saves land in the order they were asked for; while one is being written,
// newer ones wait, and only the newest of them is written next (each carries the whole
// store, so the later one wins anyway). Every caller learns the outcome of the write
// that carried its contents or a later one.
class DataFileWriter : public QObject {
    Q_OBJECT
public:
    explicit DataFileWriter(LocalDataStore &store, QObject *parent = nullptr);
    ~DataFileWriter() override;

    QCoro::Task<Result<void>> save(QString contents);
    // Loads once every save asked for so far is on the disk.
    Result<QString> load();
    // Blocks until every save asked for so far is on the disk; used before quitting.
    void finishWrites();

signals:
    // A write carrying every save up to `ticket` ended.
    void written(quint64 ticket, bool ok, const QString &error);

private:
    void startNextWrite();

    LocalDataStore &m_store;
    QThreadPool m_thread;
    std::optional<QString> m_next;
    quint64 m_requested = 0;
    quint64 m_finished = 0;
    bool m_writing = false;
};

} // namespace quenza
