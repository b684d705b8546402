// Loading a 50 MB data file at start, as a user with many large model pictures has it:
// the Host's read and check ("load_quenza_local_data") and the UI's restore of the
// store from that text. Both run before the window can show anything.

#include "deck/KeyValueStore.h"
#include "deck/LocalDataMirror.h"
#include "host/HostServices.h"
#include "host/LocalDataStore.h"

#include "base/Scheduler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LargeDataFile.h"

#include <benchmark/benchmark.h>

using namespace quenza;

namespace {

struct Sandbox {
    Sandbox()
    {
        const QByteArray bytes = quenza::bench::largeDataFile("{\\\"theme\\\":\\\"dark\\\"}");
        QDir().mkpath(tmp.filePath(QStringLiteral("app/data")));
        QFile file(tmp.filePath(QStringLiteral("app/data/local-storage.json")));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        megabytes = double(bytes.size()) / (1024.0 * 1024.0);
    }
    LocalDataStore store()
    {
        return LocalDataStore({
            [this] { return Result<QString>::success(tmp.filePath(QStringLiteral("roaming"))); },
            [this] { return Result<QString>::success(tmp.filePath(QStringLiteral("app/quenza"))); },
        });
    }
    QTemporaryDir tmp;
    double megabytes = 0;
};

// The Host seam over the data store alone.
class DataOnlyHost final : public HostServices {
public:
    explicit DataOnlyHost(LocalDataStore &store) : m_store(store) {}
    Result<QByteArray> loadQuenzaLocalData() override { return m_store.load(); }
    QCoro::Task<Result<void>> saveQuenzaLocalData(DataFileContents contents) override
    {
        co_return m_store.save(contents.toJson());
    }
    QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString, QString, QString) override
    {
        co_return Result<ModelLookupResult>::failure(QStringLiteral("unused"));
    }
    Result<void> updateTray(const QString &, const QString &, const QString &) override { return unused(); }
    Result<void> hideToTray() override { return unused(); }
    Result<void> writeTextFile(const QString &, const QString &) override { return unused(); }
    Result<QString> readTextFile(const QString &) override
    {
        return Result<QString>::failure(QStringLiteral("unused"));
    }

private:
    static Result<void> unused() { return Result<void>::failure(QStringLiteral("unused")); }
    LocalDataStore &m_store;
};

// Timers are never run here: only the restore itself is measured.
class IdleScheduler final : public Scheduler {
public:
    TimerId startOneShot(qint64, std::function<void()>) override { return ++m_next; }
    TimerId startPeriodic(qint64, std::function<void()>) override { return ++m_next; }
    void cancel(TimerId) override {}
    bool isActive(TimerId) const override { return false; }
    qint64 nowEpochMs() const override { return 0; }
    double monotonicSeconds() const override { return 0; }

private:
    TimerId m_next = 0;
};

void BM_HostLoad50MB(benchmark::State &state)
{
    Sandbox box;
    LocalDataStore store = box.store();
    for (auto _ : state) {
        const Result<QByteArray> loaded = store.load();
        if (!loaded) {
            state.SkipWithError(qPrintable(loaded.error()));
            break;
        }
    }
    state.counters["file_MB"] = box.megabytes;
}
BENCHMARK(BM_HostLoad50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole start-up part: the Host's load and the UI's restore into the store.
void BM_LoadAndRestore50MB(benchmark::State &state)
{
    Sandbox box;
    LocalDataStore store = box.store();
    DataOnlyHost host(store);
    IdleScheduler scheduler;
    for (auto _ : state) {
        KeyValueStore kv;
        LocalDataMirror mirror(kv, host, scheduler);
        mirror.restore();
        if (kv.size() < 2) {
            state.SkipWithError("the store was not restored");
            break;
        }
    }
    state.counters["file_MB"] = box.megabytes;
}
BENCHMARK(BM_LoadAndRestore50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
