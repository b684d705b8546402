// What a 50 MB data file costs in memory and on the window's thread: the peak resident
// memory of a process that restores the store from the file and then saves it a few
// times, beside the same process before it loaded anything, and the GUI thread's share
// of each save: the time until the save has been handed to the writer's thread, and the
// GUI thread's CPU time over the whole save, until the file is written.
//
// The parent writes the file once and starts a measuring child several times, one at a
// time; each child prints its figures and the parent prints their medians. Peak memory
// is the operating system's high-water mark, so it does not depend on the machine's load.
#include "LargeDataFile.h"
#include "PeakMemory.h"

#include "base/QtScheduler.h"
#include "deck/KeyValueStore.h"
#include "deck/LocalDataMirror.h"
#include "host/DataFileWriter.h"
#include "host/HostServices.h"
#include "host/LocalDataStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <ctime>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace quenza;

namespace {

constexpr int children = 5;
constexpr int savesPerChild = 5;

// CPU time this thread has used, in ms: unlike the wall time, it does not grow while
// other programs hold the processor.
double threadCpuMs()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME t) { return (quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) / 10'000.0;
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
#endif
}

// The Host seam as the desktop Host makes it for the data file: loads and saves go
// through the writer, whose thread does the writing.
class WriterHost final : public HostServices {
public:
    explicit WriterHost(LocalDataStore &store) : m_writer(store) {}
    Result<QByteArray> loadQuenzaLocalData() override { return m_writer.load(); }
    QCoro::Task<Result<void>> saveQuenzaLocalData(DataFileContents contents) override
    {
        co_return co_await m_writer.save(std::move(contents));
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
    DataFileWriter m_writer;
};

LocalDataStore::Locations sandboxLocations(const QString &root)
{
    return {
        [root] { return Result<QString>::success(root + QStringLiteral("/roaming")); },
        [root] { return Result<QString>::success(root + QStringLiteral("/app/quenza")); },
    };
}

// One child: the start's restore, then saves of one small change each.
int measure(const QString &root)
{
    LocalDataStore dataStore(sandboxLocations(root));
    WriterHost host(dataStore);
    QtScheduler scheduler;
    KeyValueStore store;
    LocalDataMirror mirror(store, host, scheduler);

    std::printf("peak-before %lld\n", peakResidentKilobytes());
    mirror.restore();
    std::printf("restored-keys %d\n", store.size());
    std::printf("save-at-start %d\n", mirror.isSavePending() ? 1 : 0);
    std::printf("peak-restored %lld\n", peakResidentKilobytes());
    for (int i = 1; i <= savesPerChild; ++i) {
        store.set(QStringLiteral("vts-custom-accents"), QStringLiteral("[\"#%1\"]").arg(i, 6, 10, QLatin1Char('0')));
        const double cpuBefore = threadCpuMs();
        const auto started = std::chrono::steady_clock::now();
        QCoro::Task<void> save = mirror.flush();
        const auto handedOver = std::chrono::steady_clock::now();
        QCoro::waitFor(save);
        std::printf("save-handover-ms %.3f\n", std::chrono::duration<double, std::milli>(handedOver - started).count());
        std::printf("save-gui-cpu-ms %.3f\n", threadCpuMs() - cpuBefore);
    }
    std::printf("peak-saved %lld\n", peakResidentKilobytes());
    return 0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--measure"))
        return measure(args[2]);

    QTemporaryDir root;
    const QByteArray bytes = bench::largeDataFile("{\\\"theme\\\":\\\"dark\\\"}");
    QDir().mkpath(root.filePath(QStringLiteral("app/data")));
    QFile file(root.filePath(QStringLiteral("app/data/local-storage.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();
    const double fileMb = double(bytes.size()) / (1024.0 * 1024.0);

    std::vector<double> before, restored, saved, handover, guiCpu, saveAtStart;
    for (int child = 0; child < children; ++child) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), root.path()});
        if (!process.waitForFinished(300'000) || process.exitCode() != 0) {
            std::fprintf(stderr, "the measuring child failed\n");
            return 1;
        }
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (words.size() != 2)
                continue;
            const double value = words[1].toDouble();
            if (words[0] == "peak-before")
                before.push_back(value / 1024.0);
            else if (words[0] == "peak-restored")
                restored.push_back(value / 1024.0);
            else if (words[0] == "peak-saved")
                saved.push_back(value / 1024.0);
            else if (words[0] == "save-handover-ms")
                handover.push_back(value);
            else if (words[0] == "save-gui-cpu-ms")
                guiCpu.push_back(value);
            else if (words[0] == "save-at-start")
                saveAtStart.push_back(value);
        }
    }
    const double base = median(before);
    std::printf("data file %.1f MB; medians of %d processes, %d saves each\n", fileMb, children, savesPerChild);
    std::printf("peak memory before loading        %8.1f MB\n", base);
    std::printf("peak after the restore            %8.1f MB  (%+.1f MB, %.2f x the file)\n", median(restored),
                median(restored) - base, (median(restored) - base) / fileMb);
    std::printf("peak after the saves              %8.1f MB  (%+.1f MB, %.2f x the file; goal at most 2 x)\n",
                median(saved), median(saved) - base, (median(saved) - base) / fileMb);
    std::printf("a save scheduled at start         %8s\n", median(saveAtStart) > 0 ? "yes" : "no");
    std::printf("GUI thread, until the save is handed over  %8.2f ms (goal at most 16 ms)\n", median(handover));
    std::printf("GUI thread, CPU over the whole save        %8.2f ms\n", median(guiCpu));
    return 0;
}
