#pragma once

#include "base/ScopedTimer.h"

#include <QObject>
#include <QString>

namespace quenza {

class HostServices;
class KeyValueStore;

// Keeps the Host's data file in step with the KeyValueStore: restores the store from it
// at start, then saves the whole store 180 ms after the last change. One per UI start;
// a reload builds a new one over the same store.
class LocalDataMirror : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 SaveDelayMs = 180;

    LocalDataMirror(KeyValueStore &store, HostServices &host, Scheduler &scheduler, QObject *parent = nullptr);

    // The restore step: loads the data file and, when it holds a non-empty object, replaces
    // the store with its string members in order (other members are skipped). Otherwise the
    // store stays as it is. Then installs the mirror and schedules one save.
    void restore();

    // Saves 180 ms after each change from now on. Installing again has no effect.
    void install();

    // Cancels the pending save and saves at once; used before a reload and before quitting.
    // Returns when the Host has answered, whether the save succeeded or not.
    void flush();

    bool isSavePending() const { return m_timer.isActive(); }

    // The store as one compact JSON object, members in the store's key order.
    static QString serialise(const KeyValueStore &store);

private:
    void scheduleSave();
    void save();

    KeyValueStore &m_store;
    HostServices &m_host;
    ScopedTimer m_timer;
    bool m_installed = false;
};

} // namespace quenza
