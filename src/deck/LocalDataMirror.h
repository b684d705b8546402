#pragma once

#include "base/ScopedTimer.h"
#include "host/DataFileContents.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

namespace quenza {

class HostServices;
class KeyValueStore;

// Keeps the Host's data file in step with the KeyValueStore: restores the store from it
// at start, then saves the whole store 180 ms after the last change, and never later
// than 2 s after the first change not yet saved, however often the store changes. A
// save takes the store's entries as they are, which copies no text: the Host makes the
// file's text from them on its writer's thread.
// One per UI start; a reload builds a new one over the same store.
class LocalDataMirror : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 SaveDelayMs = 180;
    static constexpr qint64 LongestSaveDelayMs = 2000;

    LocalDataMirror(KeyValueStore &store, HostServices &host, Scheduler &scheduler, QObject *parent = nullptr);

    // The restore step: loads the data file and, when it holds a non-empty object, replaces
    // the store with its string members in order (other members are skipped). Otherwise the
    // store stays as it is. Then installs the mirror and, unless the store now holds
    // exactly what the file holds, schedules one save: the file is written at start only
    // when it is missing, unreadable or held members the store did not take.
    void restore();

    // Saves 180 ms after each change from now on. Installing again has no effect.
    void install();

    // Cancels the pending save and saves at once; used before a reload and before quitting.
    // Completes when the Host has answered, whether the save succeeded or not.
    QCoro::Task<void> flush();

    bool isSavePending() const { return m_timer.isActive(); }

    // What a save of the store carries: its entries in key order, shared, not copied.
    static DataFileContents contents(const KeyValueStore &store);

signals:
    // The Host refused a save, with its reason; the data file keeps what it held.
    void saveFailed(const QString &reason);
    void saveSucceeded();

private:
    void scheduleSave();
    QCoro::Task<void> save();

    KeyValueStore &m_store;
    HostServices &m_host;
    Scheduler &m_scheduler;
    ScopedTimer m_timer;
    // When the first change that no save has carried yet was made (monotonic ms).
    double m_firstUnsavedMs = 0;
    bool m_installed = false;
};

} // namespace quenza
