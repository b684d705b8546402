// Time from process launch to the first frame of Quenza's full window, and the peak
// memory at that frame, beside the same figures for a minimal Qt Quick window. The
// full window's columns are built after its first frame and fade in; the time to the
// first frame that shows them whole ("filled", the fade over) is printed beside it.
//
// Each launch is a child process with a fresh, empty home (no stored settings). Quenza
// runs as a copy in a temporary folder, so the "data" folder it keeps beside its
// executable is a temporary one too; it is emptied before every launch. The time runs
// from QProcess::start until the child's "first-frame" line arrives
// (QUENZA_EXIT_AFTER_FIRST_FRAME=1), so both sides pay the same launch and pipe cost;
// the peak memory is what the child reports at that frame. The child then reports the
// filled frame the same way and exits. The platform is the
// caller's: run it with QT_QPA_PLATFORM=offscreen or under Xvfb.
//
// The cache folder (where Qt and the GL driver keep compiled shaders) is kept across a
// program's launches for the warm figures and made afresh for each launch for the cold
// ones. QUENZA_BENCH_PROGRAM names another Quenza executable to measure instead of the
// one built beside this benchmark (an earlier build, for a before-and-after).
#include "LargeDataFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int launches = 11;
constexpr int timeoutMs = 60000;

struct Sample {
    double milliseconds = 0;
    double peakMegabytes = 0;
    double filledMilliseconds = 0;
    double filledPeakMegabytes = 0;
};

// Launch pairs taken side by side: the minimal window's and Quenza's.
struct Pairs {
    std::vector<Sample> minimal;
    std::vector<Sample> quenza;
};
Pairs warmPairs;
Pairs coldPairs;
std::vector<Sample> largeDataSamples;

// The quenza executable copied into a temporary folder of its own.
QString quenzaCopy()
{
    static QTemporaryDir folder;
    static QString copy;
    if (copy.isEmpty() && folder.isValid()) {
        const QString target = folder.filePath(QStringLiteral("quenza"));
        const QString other = qEnvironmentVariable("QUENZA_BENCH_PROGRAM");
        if (QFile::copy(other.isEmpty() ? QStringLiteral(QUENZA_EXECUTABLE) : other, target))
            copy = target;
    }
    return copy;
}

// dataFile: the data file Quenza finds at its start; none when empty. cache: the cache
// folder to start with; a fresh, empty one when empty.
std::optional<Sample> launch(const QString &program, const QByteArray &dataFile = {}, const QString &cache = {})
{
    QTemporaryDir home;
    if (!home.isValid() || program.isEmpty())
        return std::nullopt;
    // Quenza's data folder beside the copy: empty for every launch.
    const QString dataFolder = QFileInfo(program).absolutePath() + QStringLiteral("/data");
    QDir(dataFolder).removeRecursively();
    if (!dataFile.isEmpty()) {
        QDir().mkpath(dataFolder);
        QFile file(dataFolder + QStringLiteral("/local-storage.json"));
        if (!file.open(QIODevice::WriteOnly) || file.write(dataFile) != dataFile.size())
            return std::nullopt;
    }
    const QDir homeDir(home.path());
    for (const char *sub : {"data", "config", "cache", "tmp"})
        homeDir.mkpath(QString::fromLatin1(sub));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), homeDir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.isEmpty() ? homeDir.filePath(QStringLiteral("cache")) : cache);
    // The single-instance socket lives here: a running Quenza is not asked to take over.
    env.insert(QStringLiteral("TMPDIR"), homeDir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QUENZA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));

    QProcess child;
    child.setProcessEnvironment(env);
    child.setStandardErrorFile(QProcess::nullDevice());
    const auto started = std::chrono::steady_clock::now();
    child.start(program, {});
    QByteArray output;
    std::optional<std::chrono::steady_clock::time_point> framed;
    std::optional<std::chrono::steady_clock::time_point> filled;
    while (!filled) {
        if (!child.waitForReadyRead(timeoutMs)) {
            std::fprintf(stderr, "%s: no first frame (exit code %d)\n", qPrintable(program), child.exitCode());
            child.kill();
            child.waitForFinished();
            return std::nullopt;
        }
        output += child.readAllStandardOutput();
        const auto now = std::chrono::steady_clock::now();
        if (!framed && output.contains("first-frame "))
            framed = now;
        if (output.contains("filled-frame "))
            filled = now;
    }
    child.waitForFinished(timeoutMs);

    // "first-frame <kB>" and "filled-frame <kB>", each on its own line.
    Sample sample;
    int found = 0;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() != 2)
            continue;
        if (words[0] == "first-frame") {
            sample.peakMegabytes = words[1].toLongLong() / 1024.0;
            ++found;
        } else if (words[0] == "filled-frame") {
            sample.filledPeakMegabytes = words[1].toLongLong() / 1024.0;
            ++found;
        }
    }
    if (found != 2 || !framed)
        return std::nullopt;
    const auto ms = [&](auto end) { return std::chrono::duration<double, std::milli>(end - started).count(); };
    sample.milliseconds = ms(*framed);
    sample.filledMilliseconds = ms(*filled);
    return sample;
}

// Each iteration launches both programs, one right after the other, so both see the
// machine in the same state: its speed drifts by up to 2 x from one minute to the next,
// which would skew a ratio of figures taken minutes apart. The reported time is Quenza's.
// warm: each program keeps its cache folder from one launch to the next.
void launchPairs(benchmark::State &state, bool warm, Pairs &pairs)
{
    const QString minimal = QStringLiteral(MINIMAL_WINDOW_PROBE);
    const QString quenza = quenzaCopy();
    QTemporaryDir minimalCache;
    QTemporaryDir quenzaCache;
    const QString minimalCacheFolder = warm ? minimalCache.path() : QString();
    const QString quenzaCacheFolder = warm ? quenzaCache.path() : QString();
    // One launch of each unmeasured, so both start with warm file (and shader) caches.
    if (!launch(minimal, {}, minimalCacheFolder) || !launch(quenza, {}, quenzaCacheFolder)) {
        state.SkipWithError("a program showed no first frame");
        return;
    }
    for (auto _ : state) {
        const std::optional<Sample> base = launch(minimal, {}, minimalCacheFolder);
        const std::optional<Sample> full = launch(quenza, {}, quenzaCacheFolder);
        if (!base || !full) {
            state.SkipWithError("a program showed no first frame");
            return;
        }
        state.SetIterationTime(full->milliseconds / 1000.0);
        pairs.minimal.push_back(*base);
        pairs.quenza.push_back(*full);
    }
}

void BM_FullWindowBesideMinimalWindow(benchmark::State &state)
{
    launchPairs(state, true, warmPairs);
}
BENCHMARK(BM_FullWindowBesideMinimalWindow)->Iterations(launches)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with an empty cache at every launch: each program compiles its shaders anew.
void BM_FullWindowBesideMinimalWindowColdCache(benchmark::State &state)
{
    launchPairs(state, false, coldPairs);
}
BENCHMARK(BM_FullWindowBesideMinimalWindowColdCache)
    ->Iterations(launches)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same full window, started with a 50 MB data file.
void BM_FullWindowWithA50MBDataFile(benchmark::State &state)
{
    const QString quenza = quenzaCopy();
    const QByteArray data = quenza::bench::largeDataFile(
        "{\\\"theme\\\":\\\"dark\\\",\\\"language\\\":\\\"English\\\"}");
    if (!launch(quenza, data)) {
        state.SkipWithError("Quenza showed no first frame");
        return;
    }
    for (auto _ : state) {
        const std::optional<Sample> sample = launch(quenza, data);
        if (!sample) {
            state.SkipWithError("Quenza showed no first frame");
            return;
        }
        state.SetIterationTime(sample->milliseconds / 1000.0);
        largeDataSamples.push_back(*sample);
    }
}
BENCHMARK(BM_FullWindowWithA50MBDataFile)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double median(const std::vector<Sample> &samples, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(s.*field);
    return median(values);
}

// The ratio of each launch pair's figures, taken in the same moment.
double medianRatio(const Pairs &pairs, double Sample::*field)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < pairs.quenza.size(); ++i)
        ratios.push_back(pairs.quenza[i].*field / pairs.minimal[i].milliseconds);
    return median(ratios);
}

const char *verdict(double ratio, double goal)
{
    return ratio <= goal ? "met" : "NOT met";
}

// firstGoal and filledGoal: the most each ratio may be.
void report(const char *title, const Pairs &pairs, double firstGoal, double filledGoal)
{
    if (pairs.quenza.empty())
        return;
    const double baseMs = median(pairs.minimal, &Sample::milliseconds);
    const double baseMb = median(pairs.minimal, &Sample::peakMegabytes);
    std::printf("\n%s: median of %zu launch pairs, platform %s\n", title, pairs.quenza.size(),
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "default");
    std::printf("%-26s %14s %14s\n", "", "first frame", "peak memory");
    std::printf("%-26s %11.1f ms %11.1f MB\n", "minimal Qt Quick window", baseMs, baseMb);
    std::printf("%-26s %11.1f ms %11.1f MB\n", "Quenza full window", median(pairs.quenza, &Sample::milliseconds),
                median(pairs.quenza, &Sample::peakMegabytes));
    std::printf("%-26s %11.1f ms %11.1f MB\n", "  its columns shown whole",
                median(pairs.quenza, &Sample::filledMilliseconds), median(pairs.quenza, &Sample::filledPeakMegabytes));
    const double first = medianRatio(pairs, &Sample::milliseconds);
    const double filled = medianRatio(pairs, &Sample::filledMilliseconds);
    std::printf("first frame ratio    %.2f x  (goal at most %.2f x)  %s\n", first, firstGoal,
                verdict(first, firstGoal));
    std::printf("columns shown ratio  %.2f x  (goal at most %.2f x)  %s\n", filled, filledGoal,
                verdict(filled, filledGoal));
    const double memory = median(pairs.quenza, &Sample::filledPeakMegabytes) / baseMb;
    std::printf("peak memory ratio    %.2f x  (goal at most 1.50 x)  %s\n", memory, verdict(memory, 1.5));
    std::printf("(time ratios: median over the launch pairs)\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (warmPairs.quenza.empty() && coldPairs.quenza.empty())
        return 1;

    report("warm cache", warmPairs, 1.5, 2.0);
    report("cold cache", coldPairs, 3.0, 3.0);
    if (!largeDataSamples.empty()) {
        std::printf("\nwith a 50 MB data file: first frame %.1f ms, with its columns in %.1f ms, peak %.1f MB "
                    "(median of %zu launches)\n",
                    median(largeDataSamples, &Sample::milliseconds),
                    median(largeDataSamples, &Sample::filledMilliseconds),
                    median(largeDataSamples, &Sample::filledPeakMegabytes), largeDataSamples.size());
    }
    return 0;
}
