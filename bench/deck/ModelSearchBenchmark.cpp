// The model locator's disk search: nothing to find anywhere, and a settings file three
// levels deep in a model library of 10,000 folders.
#include "host/locator/ModelLocator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace quenza;

namespace {

const QString ModelFile = QStringLiteral("Target.vtube.json");

// Drives C: to Z: as empty folders, and an empty home folder.
ModelSearchRoots emptyMachine(const QTemporaryDir &root)
{
    ModelSearchRoots roots;
    for (char16_t letter = u'C'; letter <= u'Z'; ++letter) {
        const QString drive = root.filePath(QStringLiteral("drive-") + QChar(letter));
        QDir().mkpath(drive);
        roots.drives.insert(QChar(letter), drive);
    }
    roots.home = root.filePath(QStringLiteral("home"));
    QDir().mkpath(roots.home);
    return roots;
}

// C:\Live2DModels holds 100 folders of 100 model folders each (10,100 folders);
// with withFile the settings file sits in one of them, three levels below the candidate.
struct Library {
    QTemporaryDir root;
    ModelSearchRoots roots = emptyMachine(root);

    explicit Library(bool withFile)
    {
        const QString models = roots.drives.value(QLatin1Char('C')) + QStringLiteral("/Live2DModels");
        for (int i = 0; i < 100; ++i) {
            for (int j = 0; j < 100; ++j)
                QDir().mkpath(QStringLiteral("%1/group%2/model%3").arg(models).arg(i).arg(j));
        }
        if (withFile) {
            const QString folder = models + QStringLiteral("/group73/model41/Target");
            QDir().mkpath(folder);
            QFile file(folder + QLatin1Char('/') + ModelFile);
            if (file.open(QIODevice::WriteOnly))
                file.write(R"({"Name":"Target"})");
        }
    }
};

void BM_SearchNothingAnywhere(benchmark::State &state)
{
    QTemporaryDir root;
    const ModelLocator locator(emptyMachine(root));
    for (auto _ : state)
        benchmark::DoNotOptimize(locator.locate(ModelFile, QStringLiteral("icon.png"), QString()));
}
BENCHMARK(BM_SearchNothingAnywhere)->Unit(benchmark::kMicrosecond);

void BM_SearchThreeDeepIn10000Folders(benchmark::State &state)
{
    static Library library(true);
    const ModelLocator locator(library.roots);
    for (auto _ : state) {
        const ModelLookupResult result = locator.locate(ModelFile, QString(), QString());
        if (!result.found)
            state.SkipWithError("settings file not found");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_SearchThreeDeepIn10000Folders)->Unit(benchmark::kMillisecond);

void BM_SearchAll10000FoldersInVain(benchmark::State &state)
{
    static Library library(false);
    const ModelLocator locator(library.roots);
    for (auto _ : state)
        benchmark::DoNotOptimize(locator.locate(ModelFile, QString(), QString()));
}
BENCHMARK(BM_SearchAll10000FoldersInVain)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
