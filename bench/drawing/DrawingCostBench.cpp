// What Quenza costs while it sits beside a stream: CPU time per second of wall time of
// the whole Quenza process (all its threads) with N cards on (N = 0, 3, 30), beside
// the same figure for a bare Qt Quick window of the same size and format with the same
// N breathing icons (breathing_icons_probe), measured one right after the other so both
// see the machine in the same state. Beside them, the bare window whose background is
// cached in one texture: the floor of any window with still content of its full size
// while the scene graph redraws all of it on every frame that anything moves. Then the
// same Quenza with three cards on while its window is out of sight. Beside the CPU per
// second, the CPU per frame drawn (each program's render loop logs its frames): a lower
// frame rate lowers the one, a cheaper frame both.
//
// Quenza runs as a copy in a temporary folder with a fresh home and a data file that
// points it at the mock VTube Studio (in this process, on a free port) and marks the
// first N hotkeys of the mock's model as on. Each figure is measured over
// QUENZA_BENCH_SECONDS (default 10) after the deck has settled; the medians of
// QUENZA_BENCH_ROUNDS (default 3) rounds are printed. QUENZA_BENCH_PROGRAM names another
// quenza executable to measure (another build, to compare before and after a change).
//
// Platforms: QT_QPA_PLATFORM=offscreen always; the X server of DISPLAY, or an Xvfb
// started here when there is none and Xvfb is installed. The out-of-sight case needs an
// X server: the window is unmapped with xdotool, as a window manager does when it
// minimises a window. Linux only (CPU times are read from /proc).
#include "BenchDeckFiles.h"
#include "MockVtsServer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using quenza::mock::MockVtsServer;

namespace {

constexpr int maxCards = 30;

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

const int measureSeconds = envInt("QUENZA_BENCH_SECONDS", 10);
const int rounds = envInt("QUENZA_BENCH_ROUNDS", 3);

// User plus system CPU time of a process and all its threads, in seconds.
std::optional<double> cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    // utime and stime are fields 14 and 15 of the whole line, 12 and 13 from the state on.
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

void pause(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// The frames a child has drawn so far: the lines its render loop logs, one per frame
// (qt.scenegraph.time.renderloop, switched on in childEnvironment), in its error output.
qint64 framesDrawn(const QString &errorOutput)
{
    QFile file(errorOutput);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 frames = 0;
    while (!file.atEnd()) {
        if (file.readLine().contains("rendered"))
            ++frames;
    }
    return frames;
}

struct Cost {
    double cpuShare = 0;        // CPU seconds per wall second
    double framesPerSecond = 0; // frames drawn per wall second
    double cpuPerFrameMs() const { return framesPerSecond > 0 ? 1000 * cpuShare / framesPerSecond : 0; }
};

// What a running process costs over the measuring time; errorOutput is the file its
// error output goes to.
std::optional<Cost> measureRunning(const QProcess &child, const QString &errorOutput)
{
    const auto before = cpuSeconds(child.processId());
    const qint64 framesBefore = framesDrawn(errorOutput);
    QElapsedTimer wall;
    wall.start();
    pause(measureSeconds * 1000);
    const auto after = cpuSeconds(child.processId());
    const double seconds = wall.elapsed() / 1000.0;
    const qint64 framesAfter = framesDrawn(errorOutput);
    if (!before || !after || child.state() != QProcess::Running)
        return std::nullopt;
    return Cost{(*after - *before) / seconds, double(framesAfter - framesBefore) / seconds};
}

void stop(QProcess &child)
{
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished(5000);
    }
}

struct Platform {
    QString name;    // "offscreen" or "xcb"
    QString display; // the X display for "xcb"
};

QProcessEnvironment childEnvironment(const Platform &platform, const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QUICK_BACKEND"));
    // One line per frame drawn, whichever render loop draws it.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop.debug=true"));
    if (platform.name == QLatin1String("offscreen")) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), platform.display);
    }
    if (!home.isEmpty()) {
        const QDir dir(home);
        for (const char *sub : {"data", "config", "cache", "tmp", "Documents"})
            dir.mkpath(QString::fromLatin1(sub));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        // The single-instance socket lives here: a running Quenza is not asked to take over.
        env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    }
    return env;
}

// The quenza executable copied into a temporary folder, so its "data" folder is ours.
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

MockVtsServer &mockServer()
{
    static MockVtsServer server({quenza::bench::benchModel(maxCards)});
    static const bool listening = server.listen(0);
    Q_UNUSED(listening);
    return server;
}

// Unmaps Quenza's shown window, as a window manager does when it minimises it.
bool unmapWindowOf(qint64 pid, const Platform &platform)
{
    QProcess search;
    search.setProcessEnvironment(childEnvironment(platform, {}));
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                  QString::number(pid), QStringLiteral("--name"), QStringLiteral("Quenza")});
    if (!search.waitForFinished(10000) || search.exitCode() != 0)
        return false;
    const QList<QByteArray> ids = search.readAllStandardOutput().trimmed().split('\n');
    for (const QByteArray &id : ids) {
        // On the display the window is on: the bench's own Xvfb when DISPLAY was not set.
        QProcess unmap;
        unmap.setProcessEnvironment(childEnvironment(platform, {}));
        unmap.start(QStringLiteral("xdotool"), {QStringLiteral("windowunmap"), QString::fromLatin1(id)});
        if (!unmap.waitForFinished(10000) || unmap.exitCode() != 0)
            return false;
    }
    return !ids.isEmpty();
}

enum class Sight { Shown, Hidden };

// Starts Quenza with `on` cards on, waits until its deck has the mock's hotkeys and has
// settled, and measures it.
std::optional<Cost> measureQuenza(const Platform &platform, int on, Sight sight)
{
    const QString program = quenzaCopy();
    MockVtsServer &server = mockServer();
    if (program.isEmpty() || server.port() == 0)
        return std::nullopt;
    const QString dataFolder = QFileInfo(program).absolutePath() + QStringLiteral("/data");
    QDir(dataFolder).removeRecursively();
    QDir().mkpath(dataFolder);
    QFile file(dataFolder + QStringLiteral("/local-storage.json"));
    const QByteArray data = quenza::bench::benchDataFile(server.port(), on);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return std::nullopt;
    file.close();

    QTemporaryDir home;
    const QString errorOutput = home.filePath(QStringLiteral("stderr.txt"));
    bool hotkeysAsked = false;
    const auto connection = QObject::connect(&server, &MockVtsServer::requestReceived, [&](const QString &type) {
        if (type == QLatin1String("HotkeysInCurrentModelRequest"))
            hotkeysAsked = true;
    });
    QProcess child;
    child.setProcessEnvironment(childEnvironment(platform, home.path()));
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(errorOutput);
    child.start(program, {});
    QElapsedTimer waited;
    waited.start();
    while (!hotkeysAsked && child.state() != QProcess::NotRunning && waited.elapsed() < 60000)
        pause(100);
    QObject::disconnect(connection);
    if (!hotkeysAsked) {
        std::fprintf(stderr, "Quenza did not load the mock's hotkeys\n");
        stop(child);
        return std::nullopt;
    }
    // The columns, icons and the model file look-up follow the hotkey list.
    pause(4000);
    if (sight == Sight::Hidden) {
        if (!unmapWindowOf(child.processId(), platform)) {
            std::fprintf(stderr, "could not unmap Quenza's window (is xdotool installed?)\n");
            stop(child);
            return std::nullopt;
        }
        pause(2000);
    }
    const std::optional<Cost> cost = measureRunning(child, errorOutput);
    stop(child);
    return cost;
}

enum class Backdrop { Plain, Cached };

std::optional<Cost> measureBareWindow(const Platform &platform, int icons, Backdrop backdrop)
{
    QTemporaryDir folder;
    const QString errorOutput = folder.filePath(QStringLiteral("stderr.txt"));
    QProcess child;
    child.setProcessEnvironment(childEnvironment(platform, {}));
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(errorOutput);
    QStringList arguments{QString::number(icons)};
    if (backdrop == Backdrop::Cached)
        arguments << QStringLiteral("--cached-backdrop");
    child.start(QStringLiteral(BREATHING_ICONS_PROBE), arguments);
    if (!child.waitForStarted(10000))
        return std::nullopt;
    pause(3000);
    const std::optional<Cost> cost = measureRunning(child, errorOutput);
    stop(child);
    return cost;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Figures {
    std::vector<Cost> quenza;
    std::vector<Cost> bare;
    std::vector<Cost> floor;         // the bare window with its background cached whole
    std::vector<double> ratios;      // Quenza / bare, CPU per second
    std::vector<double> frameRatios; // Quenza / bare, CPU per frame
    std::vector<double> floorRatios; // floor / bare, CPU per second
};
std::map<std::pair<QString, int>, Figures> results; // (platform, N)
std::map<QString, std::vector<Cost>> hiddenResults; // platform

template <typename Field>
double median(const std::vector<Cost> &costs, Field field)
{
    std::vector<double> values;
    for (const Cost &cost : costs)
        values.push_back(field(cost));
    return median(values);
}
double cpuShareOf(const Cost &cost)
{
    return cost.cpuShare;
}
double framesPerSecondOf(const Cost &cost)
{
    return cost.framesPerSecond;
}
double cpuPerFrameMsOf(const Cost &cost)
{
    return cost.cpuPerFrameMs();
}

void BM_CardsOn(benchmark::State &state, Platform platform, int on)
{
    Figures &figures = results[{platform.name, on}];
    for (auto _ : state) {
        const std::optional<Cost> quenza = measureQuenza(platform, on, Sight::Shown);
        const std::optional<Cost> bare = measureBareWindow(platform, on, Backdrop::Plain);
        const std::optional<Cost> floor = measureBareWindow(platform, on, Backdrop::Cached);
        if (!quenza || !bare || !floor) {
            state.SkipWithError("a program could not be measured");
            return;
        }
        figures.quenza.push_back(*quenza);
        figures.bare.push_back(*bare);
        figures.floor.push_back(*floor);
        figures.ratios.push_back(quenza->cpuShare / std::max(bare->cpuShare, 0.001));
        figures.frameRatios.push_back(quenza->cpuPerFrameMs() / std::max(bare->cpuPerFrameMs(), 0.001));
        figures.floorRatios.push_back(floor->cpuShare / std::max(bare->cpuShare, 0.001));
        state.SetIterationTime(measureSeconds);
    }
    state.counters["quenza_cpu"] = median(figures.quenza, cpuShareOf);
    state.counters["bare_cpu"] = median(figures.bare, cpuShareOf);
    state.counters["quenza_ms_per_frame"] = median(figures.quenza, cpuPerFrameMsOf);
    state.counters["bare_ms_per_frame"] = median(figures.bare, cpuPerFrameMsOf);
}

void BM_OutOfSight(benchmark::State &state, Platform platform)
{
    for (auto _ : state) {
        const std::optional<Cost> hidden = measureQuenza(platform, 3, Sight::Hidden);
        if (!hidden) {
            state.SkipWithError("Quenza could not be measured out of sight");
            return;
        }
        hiddenResults[platform.name].push_back(*hidden);
        state.SetIterationTime(measureSeconds);
    }
    state.counters["quenza_cpu"] = median(hiddenResults[platform.name], cpuShareOf);
}

// An X display for the xcb runs: DISPLAY, or a fresh Xvfb when Xvfb is installed.
std::optional<Platform> xPlatform(std::unique_ptr<QProcess> &xvfb)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (!display.isEmpty())
        return Platform{QStringLiteral("xcb"), display};
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty())
        return std::nullopt;
    for (int number = 90; number < 140; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
            || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        xvfb = std::make_unique<QProcess>();
        xvfb->setStandardOutputFile(QProcess::nullDevice());
        xvfb->setStandardErrorFile(QProcess::nullDevice());
        xvfb->start(server,
                    {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1600x1000x24")});
        pause(1500);
        if (xvfb->state() == QProcess::Running)
            return Platform{QStringLiteral("xcb"), QStringLiteral(":%1").arg(number)};
    }
    return std::nullopt;
}

void printResults(const std::vector<Platform> &platforms)
{
    std::printf("\nCPU per second of wall time (1.00 = one core), median of %d rounds of %d s\n", rounds,
                measureSeconds);
    std::printf("%-10s %6s %12s %12s %8s %14s %8s\n", "platform", "cards", "Quenza", "bare window", "ratio",
                "cached backdrop", "ratio");
    for (const Platform &platform : platforms) {
        for (int on : {0, 3, 30}) {
            const auto found = results.find({platform.name, on});
            if (found == results.end() || found->second.quenza.empty())
                continue;
            const double quenza = median(found->second.quenza, cpuShareOf);
            const double bare = median(found->second.bare, cpuShareOf);
            const double floor = median(found->second.floor, cpuShareOf);
            // Below half a percent the ratio is one of rounding noise: the difference says more.
            if (bare < 0.005) {
                std::printf("%-10s %6d %11.1f%% %11.1f%% %8s %13.1f%% %8s  (%+.1f%% of a core)\n",
                            qPrintable(platform.name), on, 100 * quenza, 100 * bare, "-", 100 * floor, "-",
                            100 * (quenza - bare));
                continue;
            }
            const double ratio = median(found->second.ratios);
            std::printf("%-10s %6d %11.1f%% %11.1f%% %7.2fx %13.1f%% %7.2fx  (goal at most 1.50x: %s)\n",
                        qPrintable(platform.name), on, 100 * quenza, 100 * bare, ratio, 100 * floor,
                        median(found->second.floorRatios), ratio <= 1.5 ? "met" : "NOT met");
        }
        const auto hidden = hiddenResults.find(platform.name);
        if (hidden != hiddenResults.end() && !hidden->second.empty()) {
            const double share = median(hidden->second, cpuShareOf);
            std::printf("%-10s %6s %11.1f%%  3 cards on, window unmapped (goal at most 1%%: %s)\n",
                        qPrintable(platform.name), "hidden", 100 * share, share <= 0.01 ? "met" : "NOT met");
        }
    }
    std::printf("(ratio: median of the rounds' ratios to the bare window; each round measures all three one right\n"
                " after the other. The cached backdrop is the bare window with its background drawn once into a\n"
                " texture that each frame copies whole: what any full window costs at the least while the scene\n"
                " graph redraws the whole window on every frame)\n");

    // The same runs per frame: a window that draws fewer frames for the same motion
    // costs less per second, one that draws each frame for less costs less per frame.
    std::printf("\nCPU per frame drawn (ms of CPU, all threads) and frames per second, same runs\n");
    std::printf("%-10s %6s %12s %8s %12s %8s %8s\n", "platform", "cards", "Quenza", "fps", "bare window", "fps",
                "ratio");
    for (const Platform &platform : platforms) {
        for (int on : {3, 30}) {
            const auto found = results.find({platform.name, on});
            if (found == results.end() || found->second.quenza.empty())
                continue;
            const double ratio = median(found->second.frameRatios);
            std::printf("%-10s %6d %10.2fms %8.1f %10.2fms %8.1f %7.2fx  (goal at most 2x: %s)\n",
                        qPrintable(platform.name), on, median(found->second.quenza, cpuPerFrameMsOf),
                        median(found->second.quenza, framesPerSecondOf), median(found->second.bare, cpuPerFrameMsOf),
                        median(found->second.bare, framesPerSecondOf), ratio, ratio <= 2 ? "met" : "NOT met");
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // This process only hosts the mock; the programs measured get their platform each.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::vector<Platform> platforms{{QStringLiteral("offscreen"), {}}};
    std::unique_ptr<QProcess> xvfb;
    if (const std::optional<Platform> x = xPlatform(xvfb))
        platforms.push_back(*x);
    for (const Platform &platform : platforms) {
        for (int on : {0, 3, 30}) {
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("BM_CardsOn/%1/%2").arg(platform.name).arg(on)),
                                         BM_CardsOn, platform, on)
                ->Iterations(rounds)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        }
        if (platform.name == QLatin1String("xcb")
            && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("BM_OutOfSight/%1").arg(platform.name)),
                                         BM_OutOfSight, platform)
                ->Iterations(rounds)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printResults(platforms);
    if (xvfb)
        stop(*xvfb);
    return 0;
}
