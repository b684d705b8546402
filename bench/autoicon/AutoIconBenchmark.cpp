/*
 * Times how an icon is chosen for a hotkey name, with two methods fed the same fixed list of
 * names, and separately times building the matcher from its keyword table. Both lookup benchmarks
 * take one name per iteration and go round the list, so their per_name figures average over the
 * same mix and can be compared. Each gets the built-in keywords ready before its timed loop, which
 * keeps set-up cost out of the lookup figures.
 */
#include "deck/AutoIcon.h"
#include "deck/IconKeywordMatcher.h"
#include "deck/IconKeywordTable.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// Hotkey names as models ship them: English, Chinese and Japanese, with and without
// category brackets, on/off suffixes and numbers, and a share that matches nothing.
const QStringList &hotkeyNames()
{
    // Built on the first call and kept until exit, so callers may hold the reference. It must not
    // become empty: callers use front() and take the index modulo size().
    static const QStringList names = {
        u"Cat Ears"_qs,
        u"【表情】笑顔"_qs,
        u"Heart Eyes"_qs,
        u"Toggle Glasses"_qs,
        u"Outfit 2"_qs,
        u"Remove Hat"_qs,
        u"ポニーテール"_qs,
        u"哭哭"_qs,
        u"Expression 5"_qs,
        u"Sparkles ON"_qs,
        u"[Hair] Twin Tails Pink"_qs,
        u"Reset All"_qs,
        u"眼镜"_qs,
        u"Angry Mark"_qs,
        u"Blush"_qs,
        u"Tears"_qs,
        u"Mic On"_qs,
        u"Headphones"_qs,
        u"Water drop"_qs,
        u"Scene 3"_qs,
        u"Body Physics"_qs,
        u"Arm Up"_qs,
        u"切换衣服"_qs,
        u"猫耳 ON/OFF"_qs,
        u"Long hair straight"_qs,
        u"【衣装】制服セット"_qs,
        u"Hand wave left"_qs,
        u"Peace sign right hand"_qs,
        u"星星眼"_qs,
        u"Sweat drop"_qs,
        u"[Accessory] Ribbon red"_qs,
        u"Hoodie on/off"_qs,
        u"Sleep mode zzz"_qs,
        u"生气脸"_qs,
        u"Dark eyes"_qs,
        u"Pupil small"_qs,
        u"Tongue out bleh"_qs,
        u"Game controller"_qs,
        u"表情 — 無表情"_qs,
        u"Idle animation 1"_qs,
        u"Key 7"_qs,
        u"F1"_qs,
        u"Move model left"_qs,
        u"Background change"_qs,
        u"Stream start scene"_qs,
        u"ヘッドホン ON"_qs,
        u"Jacket off"_qs,
        u"Kiss chu"_qs,
        u"Pink hair color variation"_qs,
        u"Qwerty"_qs,
    };
    return names;
}

// Printed as seconds per name with an SI prefix ("240n" = 240 ns per name).
void reportTimePerName(benchmark::State &state)
{
    // One iteration handles one name. 1,000,000 iterations in 0.24 s give a rate of about 4.17
    // million per second, which kInvert turns into 240 ns.
    state.counters["per_name"] = benchmark::Counter(double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AutoIcon(benchmark::State &state)
{
    const QStringList &names = hotkeyNames();
    benchmark::DoNotOptimize(quenza::autoIcon(names.front())); // compile the list outside the timing
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quenza::autoIcon(names[i]));
        i = (i + 1) % names.size();
    }
    reportTimePerName(state);
}
BENCHMARK(BM_AutoIcon);

// A walk over the whole compiled list per name, for comparison with the automaton.
void BM_AutoIconNaiveWalk(benchmark::State &state)
{
    const QStringList &names = hotkeyNames();
    const auto &keywords = quenza::IconKeywordMatcher::builtIn().keywords();
    // ASCII letters only, so a Chinese or Japanese character beside a keyword counts as a word
    // boundary.
    auto isLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    qsizetype i = 0;
    for (auto _ : state) {
        const QString text = names[i].toLower().trimmed();
        QString icon;
        // List order decides: the first entry with an accepted occurrence wins, even if a later
        // entry matches nearer the start of the name.
        for (const auto &entry : keywords) {
            // A rejected occurrence does not rule the keyword out; the search resumes one
            // character further on.
            for (qsizetype at = text.indexOf(entry.keyword); at >= 0 && icon.isEmpty();
                 at = text.indexOf(entry.keyword, at + 1)) {
                qsizetype end = at + entry.keyword.size();
                // A plural s belongs to the word: "ear" in "cat ears" ends at 8, the end of the
                // text, and passes. In "tears" the t before it still fails the word test.
                if (end < text.size() && text[end] == u's')
                    ++end;
                // A digit blocks a word only in front: "outfit2" passes for "outfit", "2outfit"
                // does not.
                const bool word = (at == 0 || !(isLetter(text[at - 1]) || text[at - 1].isDigit()))
                    && (end >= text.size() || !isLetter(text[end]));
                if (!entry.wordMatch || word)
                    icon = entry.icon;
            }
            if (!icon.isEmpty())
                break;
        }
        benchmark::DoNotOptimize(icon);
        i = (i + 1) % names.size();
    }
    reportTimePerName(state);
}
BENCHMARK(BM_AutoIconNaiveWalk);

// The one-time cost paid by the first autoIcon call.
void BM_CompileKeywordList(benchmark::State &state)
{
    // The temporary matcher is destroyed within each iteration, so the time covers teardown as
    // well as construction.
    for (auto _ : state)
        benchmark::DoNotOptimize(quenza::IconKeywordMatcher(quenza::iconKeywordTable()));
}
BENCHMARK(BM_CompileKeywordList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
