// Time from process launch to the first frame of Quenza's full window, and the peak
// memory at that frame, beside the same figures for a minimal Qt Quick window. The
// full window's columns are built after its first frame; the time to the first frame
// that shows them ("filled") is printed beside it.
//
// Each launch is a child process with a fresh, empty home (no stored settings). Quenza
// runs as a copy in a temporary folder, so the "data" folder it keeps beside its
// executable is a temporary one too; it is emptied before every launch. The time runs
// from QProcess::start until the child's "first-frame" line arrives
// (QUENZA_EXIT_AFTER_FIRST_FRAME=1), so both sides pay the same launch and pipe cost;
// the peak memory is what the child reports at that frame. The child then reports the
// filled frame the same way and exits. The platform is the
// caller's: run it with QT_QPA_PLATFORM=offscreen or under Xvfb.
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

std::vector<Sample> minimalSamples;
std::vector<Sample> quenzaSamples;
std::vector<Sample> largeDataSamples;

// The quenza executable copied into a temporary folder of its own.
QString quenzaCopy()
{
    static QTemporaryDir folder;
    static QString copy;
    if (copy.isEmpty() && folder.isValid()) {
        const QString target = folder.filePath(QStringLiteral("quenza"));
        if (QFile::copy(QStringLiteral(QUENZA_EXECUTABLE), target))
            copy = target;
    }
    return copy;
}

// dataFile: the data file Quenza finds at its start; none when empty.
std::optional<Sample> launch(const QString &program, const QByteArray &dataFile = {})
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
    env.insert(QStringLiteral("XDG_CACHE_HOME"), homeDir.filePath(QStringLiteral("cache")));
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
void BM_FullWindowBesideMinimalWindow(benchmark::State &state)
{
    const QString minimal = QStringLiteral(MINIMAL_WINDOW_PROBE);
    const QString quenza = quenzaCopy();
    // One launch of each unmeasured, so both start with warm file caches.
    if (!launch(minimal) || !launch(quenza)) {
        state.SkipWithError("a program showed no first frame");
        return;
    }
    for (auto _ : state) {
        const std::optional<Sample> base = launch(minimal);
        const std::optional<Sample> full = launch(quenza);
        if (!base || !full) {
            state.SkipWithError("a program showed no first frame");
            return;
        }
        state.SetIterationTime(full->milliseconds / 1000.0);
        minimalSamples.push_back(*base);
        quenzaSamples.push_back(*full);
    }
}
BENCHMARK(BM_FullWindowBesideMinimalWindow)->Iterations(launches)->UseManualTime()->Unit(benchmark::kMillisecond);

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
double medianRatio(double Sample::*field)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < quenzaSamples.size(); ++i)
        ratios.push_back(quenzaSamples[i].*field / minimalSamples[i].milliseconds);
    return median(ratios);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (minimalSamples.empty() || quenzaSamples.empty())
        return 1;

    const double baseMs = median(minimalSamples, &Sample::milliseconds);
    const double baseMb = median(minimalSamples, &Sample::peakMegabytes);
    const double fullMs = median(quenzaSamples, &Sample::milliseconds);
    const double fullMb = median(quenzaSamples, &Sample::peakMegabytes);
    const double filledMs = median(quenzaSamples, &Sample::filledMilliseconds);
    const double filledMb = median(quenzaSamples, &Sample::filledPeakMegabytes);
    std::printf("\nmedian of %zu launch pairs, platform %s\n", quenzaSamples.size(),
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "default");
    std::printf("%-26s %14s %14s\n", "", "first frame", "peak memory");
    std::printf("%-26s %11.1f ms %11.1f MB\n", "minimal Qt Quick window", baseMs, baseMb);
    std::printf("%-26s %11.1f ms %11.1f MB\n", "Quenza full window", fullMs, fullMb);
    std::printf("%-26s %11.1f ms %11.1f MB\n", "  with its columns in", filledMs, filledMb);
    const double ratio = medianRatio(&Sample::milliseconds);
    std::printf("start time ratio  %.2f x   (goal at most 1.50 x)   %s\n", ratio, ratio <= 1.5 ? "met" : "NOT met");
    std::printf("memory above      %+.1f MB (goal at most 60 MB)    %s\n", fullMb - baseMb,
                fullMb - baseMb <= 60 ? "met" : "NOT met");
    std::printf("with columns in   %.2f x, %+.1f MB\n", medianRatio(&Sample::filledMilliseconds), filledMb - baseMb);
    std::printf("(ratios: median over the launch pairs)\n");
    if (!largeDataSamples.empty()) {
        std::printf("with a 50 MB data file: first frame %.1f ms, with its columns in %.1f ms, peak %.1f MB "
                    "(median of %zu launches)\n",
                    median(largeDataSamples, &Sample::milliseconds),
                    median(largeDataSamples, &Sample::filledMilliseconds),
                    median(largeDataSamples, &Sample::filledPeakMegabytes), largeDataSamples.size());
    }
    return 0;
}
