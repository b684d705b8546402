/*
 * Fills the store from the Host's data file, then turns its change signals into delayed saves. A
 * change runs from changed() through scheduleSave() and the timer to save(), which hands the
 * entries to the Host; flush() skips the wait. The first restore() fills the store before
 * install() connects the signal, so loading does not itself schedule saves.
 */
#include "LocalDataMirror.h"

#include "base/Logging.h"
#include "deck/DataFileText.h"
#include "deck/KeyValueStore.h"
#include "host/HostServices.h"

#include <QPointer>

#include <algorithm>

namespace quenza {

LocalDataMirror::LocalDataMirror(KeyValueStore &store, HostServices &host, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_store(store), m_host(host), m_scheduler(scheduler), m_timer(scheduler)
{
}

void LocalDataMirror::restore()
{
    bool fileHoldsTheStore = false;
    {
        // The file's text is let go as soon as the store holds its values.
        const Result<QByteArray> loaded = m_host.loadQuenzaLocalData();
        if (!loaded) {
            qCDebug(lcStorage) << "stored data not loaded:" << loaded.error();
        } else {
            DataFileText::Entries parsed = DataFileText::read(loaded.value());
            // An object without members must not reach clear(), or it would wipe the current
            // store.
            if (parsed.isObject && !parsed.members.empty()) {
                m_store.clear();
                for (auto &[key, value] : parsed.members) {
                    if (value)
                        m_store.setUtf8(key, std::move(*value));
                    else
                        qCWarning(lcStorage) << "stored entry" << key << "is not text and was not restored";
                }
                fileHoldsTheStore = parsed.onlyDistinctTextMembers;
            } else if (!parsed.isJson) {
                qCDebug(lcStorage) << "stored data is not JSON; keeping the current store";
            }
        }
    }
    install();
    // Writing back what was just read would cost a pass over the whole store for nothing.
    if (!fileHoldsTheStore)
        scheduleSave();
}

void LocalDataMirror::install()
{
    if (m_installed)
        return;
    m_installed = true;
    connect(&m_store, &KeyValueStore::changed, this, &LocalDataMirror::scheduleSave);
}

QCoro::Task<void> LocalDataMirror::flush()
{
    // Stopped first, so the pending timer does not repeat the save made here.
    m_timer.stop();
    co_await save();
}

DataFileContents LocalDataMirror::contents(const KeyValueStore &store)
{
    return DataFileContents(store.utf8Entries());
}

void LocalDataMirror::scheduleSave()
{
    // A steady stream of changes (a fast cycle) must not put the save off for ever.
    const double nowMs = m_scheduler.monotonicSeconds() * 1000.0;
    // An idle timer means this change opens a new batch; later changes in the batch keep its time
    // stamp.
    if (!m_timer.isActive())
        m_firstUnsavedMs = nowMs;
    // With the first change at 10000 ms, one at 11900 waits 100 ms instead of 180, and one at
    // 12050 gives -50, raised to 0.
    const qint64 delayMs = std::clamp<qint64>(qint64(m_firstUnsavedMs + LongestSaveDelayMs - nowMs), 0, SaveDelayMs);
    m_timer.startOneShot(delayMs, [this] { save(); });
}

QCoro::Task<void> LocalDataMirror::save()
{
    // The mirror may be destroyed while the Host is working; no member may be touched after the
    // wait until this pointer is checked.
    const QPointer<LocalDataMirror> self(this);
    const Result<void> saved = co_await m_host.saveQuenzaLocalData(contents(m_store));
    if (!self)
        co_return;
    if (saved) {
        emit saveSucceeded();
        co_return;
    }
    qCWarning(lcStorage) << "saving the data file failed:" << saved.error();
    emit saveFailed(saved.error());
}

} // namespace quenza
