// One mirror save of a 5 MB store: serialise the KeyValueStore's entries, check the
// text, write the temporary file, flush it to disk and move it over the data file.

#include "deck/KeyValueStore.h"
#include "deck/LocalDataMirror.h"
#include "base/JsonObjectText.h"
#include "host/LocalDataStore.h"
#include "host/platform/DurableFiles.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quenza;

namespace {

// Shaped like real data: a few large JSON records (full of quotes that need escaping),
// many per-model avatar and icon entries holding base64 PNG data URLs.
void fillStore(KeyValueStore &store, qsizetype targetBytes)
{
    QString profile = QStringLiteral("{\"models\":{");
    for (int i = 0; profile.size() < 1'000'000; ++i)
        profile += QStringLiteral("\"model%1\":{\"hotkey_meta\":{\"h%1\":{\"icon\":\"star\",\"cooldown\":2.5}},"
                                  "\"exclusive_groups\":[],\"name\":\"モデル %1\"},")
                       .arg(i);
    profile += QStringLiteral("\"end\":{}}}");
    store.set(QStringLiteral("vts-multi-controller-config"), profile);

    const QString image = QStringLiteral("data:image/png;base64,") + QString(40'000, QLatin1Char('A'));
    qsizetype total = profile.size();
    for (int i = 0; total < targetBytes; ++i) {
        const QString key = (i % 2 ? QStringLiteral("vts-avatar:") : QStringLiteral("vts-model-icon:"))
            + QStringLiteral("%1").arg(i, 32, 16, QLatin1Char('0'));
        store.set(key, image);
        total += key.size() + image.size();
    }
}

void BM_MirrorSave5MB(benchmark::State &state)
{
    QTemporaryDir folder;
    LocalDataStore dataStore({
        [&] { return Result<QString>::success(folder.filePath(QStringLiteral("roaming"))); },
        [&] { return Result<QString>::success(folder.filePath(QStringLiteral("quenza"))); },
    });
    KeyValueStore store;
    fillStore(store, 5 * 1024 * 1024);

    qint64 bytes = 0;
    int round = 0;
    for (auto _ : state) {
        // A change each round: the store writes only what differs from the file.
        store.set(QStringLiteral("vts-custom-accents"),
                  QStringLiteral("[\"#%1\"]").arg(++round, 6, 10, QLatin1Char('0')));
        const QByteArray contents = LocalDataMirror::contents(store).toJson();
        const Result<void> saved = dataStore.save(contents);
        if (!saved) {
            state.SkipWithError(qPrintable(saved.error()));
            break;
        }
        bytes += contents.size();
    }
    state.SetBytesProcessed(bytes);
    state.counters["store_MB"] = double(LocalDataMirror::contents(store).toJson().size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_MirrorSave5MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of one save, to see where the time goes.
void BM_Serialise5MB(benchmark::State &state)
{
    KeyValueStore store;
    fillStore(store, 5 * 1024 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalDataMirror::contents(store).toJson());
}
BENCHMARK(BM_Serialise5MB)->Unit(benchmark::kMillisecond);

void BM_Validate5MB(benchmark::State &state)
{
    KeyValueStore store;
    fillStore(store, 5 * 1024 * 1024);
    const QByteArray contents = LocalDataMirror::contents(store).toJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonObjectText::check(contents));
}
BENCHMARK(BM_Validate5MB)->Unit(benchmark::kMillisecond);

void BM_DurableWriteAndMove5MB(benchmark::State &state)
{
    QTemporaryDir folder;
    const std::string bytes(5 * 1024 * 1024, 'x');
    const auto tmp = std::filesystem::path(folder.filePath(QStringLiteral("a.tmp")).toStdString());
    const auto target = std::filesystem::path(folder.filePath(QStringLiteral("a.json")).toStdString());
    for (auto _ : state) {
        platform::writeFileDurably(tmp, bytes);
        platform::replaceFileAtomically(tmp, target);
    }
}
BENCHMARK(BM_DurableWriteAndMove5MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
