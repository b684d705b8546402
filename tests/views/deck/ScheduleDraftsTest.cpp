// The cycle editor, the loop editor and their step list, on a deck with three
// hotkeys, two combos and two cycles.

#include "DeckViewFixture.h"
#include "views/dialogs/DeckDialogs.h"

#include <QTest>

#include <cmath>
#include <limits>

// Runs the cycle and loop editors against a stored profile and compares what the drafts hold with
// what the deck stores after a save. JSON builders make the profile, a fixture stores it and loads
// the model, and each test opens a dialog, works on the draft or its step list, and reads the deck
// back. Edits stay in the draft until save, so a test has to open the dialog first and save before
// it looks at the deck. Steps are compared as short texts, so a failure shows the whole list. The
// metatype declaration lets test tables carry Json columns.
Q_DECLARE_METATYPE(quenza::Json)

using namespace quenza;
using quenza::testing::DeckViewFixture;

namespace {

// The delay is written even when it is 0, but the unit key is left out when none is given, so "3
// without a unit" and "3s" remain different inputs.
Json step(const char *action, const char *target, const char *mode, double delay = 0, const char *unit = nullptr)
{
    Json s{{"action", action}, {"target", target}, {"mode", mode}, {"delay", delay}};
    if (unit)
        s["unit"] = unit;
    return s;
}

// Keys in extra are applied last, so they can replace a default as well as add a key: {"enabled",
// true} overrides the false set here.
Json cycle(const char *id, const char *name, Json steps, Json extra = Json::object())
{
    Json c{{"id", id},         {"name", name},
           {"enabled", false}, {"playMode", "times"},
           {"times", 2},       {"steps", std::move(steps)}};
    for (const auto &[key, value] : extra.items())
        c[key] = value;
    return c;
}

// A step as a short text: "gap 3s", "hotkey h1 toggle", "combo c1 set on +2m".
QString shown(const ScheduleStep &s)
{
    // The action as stored.
    const QString action = json::textOr(s.toJson(), "action");
    // The action is taken from the step's JSON, so the text has the stored word: a step of kind
    // StepAction::Cycle reads "schedule".
    QString text = action;
    if (action != QLatin1String("gap"))
        text += QLatin1Char(' ') + s.target + QLatin1Char(' ') + json::textOr(s.toJson(), "mode", QStringLiteral("-"));
    // A gap prints its delay even when it is 0. Another step prints one only when it is not 0, so
    // a hotkey step that kept its 3 would read "hotkey h1 toggle +3" and fail a comparison with
    // "hotkey h1 toggle".
    if (action == QLatin1String("gap") || s.delay.value_or(0) != 0)
        text += (action == QLatin1String("gap") ? QStringLiteral(" ") : QStringLiteral(" +"))
            + QString::number(s.delay.value_or(0)) + s.unit.value_or(QString());
    return text;
}

QStringList shown(const std::vector<ScheduleStep> &steps)
{
    QStringList list;
    for (const ScheduleStep &s : steps)
        list.append(shown(s));
    return list;
}

// A test can pass its own profile; combos and schedules it leaves out are filled in. The base
// class is built first, so the view exists when the dialogs reference is bound to it.
struct SchedulesFixture : DeckViewFixture {
    DeckDialogs &dialogs;
    explicit SchedulesFixture(Json profile = Json::object()) : dialogs(*view->dialogs())
    {
        // Only an absent key gets the defaults. An empty array counts as present, which is how a
        // test asks for a deck without combos.
        if (!profile.contains("combos"))
            profile["combos"] = Json::array(
                {Json{
                     {"id", "c1"}, {"name", "Both"}, {"mode", "toggle"}, {"members", Json::array()}, {"active", false}},
                 Json{{"id", "c2"},
                      {"name", "Other"},
                      {"mode", "toggle"},
                      {"members", Json::array()},
                      {"active", false}}});
        // The one step of s1 has a delay of 3, so the editor opens it as two rows: the gap at row
        // 0 and the hotkey at row 1. Tests that edit row 1 of s1 depend on this.
        if (!profile.contains("schedules"))
            profile["schedules"] = Json::array({cycle("s1", "Blink", Json::array({step("hotkey", "h1", "toggle", 3)}),
                                                      Json{{"locked", true}, {"icon", "star"}}),
                                                cycle("s2", "Wave twice", Json::array())});
        storeProfile(profile);
        loadModel(Json::array({hotkey("h1", "Smile"), hotkey("h2", "Wave"), hotkey("h3", "Angry")}));
    }
    // Asks the dialogs again on each call, so it follows a later editCycle. A cycle dialog must
    // have been opened before, since the pointer is dereferenced unchecked.
    CycleDraft &cycleDraft() { return *dialogs.cycle(); }
    StepListModel &cycleSteps() { return *dialogs.cycle()->steps(); }
    void editCycle(const char *id) { deck->setDialog(DialogRequest::editCycle(QString::fromUtf8(id))); }
    // Gives null when no stored cycle has the id. The pointer leads into the deck's own list, so
    // fetch it after the save whose result is to be checked.
    const Schedule *storedCycle(const QString &id) const
    {
        for (const Schedule &s : deck->schedules())
            if (s.id == id)
                return &s;
        return nullptr;
    }
};

} // namespace

// Each test method builds its own fixture, so no state passes between tests or table rows. Qt Test
// calls a method once for each row of the _data function of the same name.
class ScheduleDraftsTest : public QObject {
    Q_OBJECT
private slots:
    void openedStepsCarryNoDelayOfTheirOwn_data()
    {
        QTest::addColumn<Json>("stored");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("a 3 s hotkey delay becomes a gap before it")
            << Json::array({step("hotkey", "h1", "toggle", 3)}) << QStringList{"gap 3", "hotkey h1 toggle"};
        QTest::newRow("minutes keep their unit")
            << Json::array({step("combo", "c1", "toggle", 2, "m")}) << QStringList{"gap 2m", "combo c1 toggle"};
        QTest::newRow("gaps and steps without delay stay")
            << Json::array({step("gap", "", "toggle", 5, "s"), step("hotkey", "h2", "set on")})
            << QStringList{"gap 5s", "hotkey h2 set on"};
        // Each delay gets a gap of its own directly before its step, so two steps open as four
        // rows. The profile of this test has no s2, so the row also shows that a step with an
        // unknown target is kept on opening.
        QTest::newRow("two delayed steps")
            << Json::array({step("hotkey", "h1", "set off", 1, "h"), step("schedule", "s2", "toggle", 10)})
            << QStringList{"gap 1h", "hotkey h1 set off", "gap 10", "schedule s2 toggle"};
    }
    void openedStepsCarryNoDelayOfTheirOwn()
    {
        QFETCH(Json, stored);
        QFETCH(QStringList, opened);
        // The same steps are stored as a cycle and as the loop, so one table covers both editors.
        SchedulesFixture f(Json{{"schedules", Json::array({cycle("s1", "One", stored)})},
                                {"permaLoop", cycle("__perma", "Loop", stored)}});
        f.editCycle("s1");
        QCOMPARE(shown(f.cycleSteps().steps()), opened);
        f.deck->setDialog(DialogRequest::of(DialogKind::Loop));
        QCOMPARE(shown(f.dialogs.loop()->steps()->steps()), opened);
    }

    void titleAndDefaultsOfNewAndEditedCycles()
    {
        SchedulesFixture f;
        // The scheduler's clock moves only when advanced, so the id made from the time at opening
        // can be compared exactly with the time read afterwards.
        f.scheduler.advance(1234);
        f.deck->setDialog(DialogRequest::newCycle());
        QVERIFY(f.cycleDraft().isNew());
        QCOMPARE(f.cycleDraft().id(), QStringLiteral("s") + QString::number(f.scheduler.nowEpochMs()));
        QCOMPARE(f.cycleDraft().playCount(), 1.0);
        QCOMPARE(f.cycleSteps().count(), 0);

        // Opens another cycle without closing the first dialog; the draft must now show the values
        // of s2, whose stored times of 2 appears as the play count.
        f.editCycle("s2");
        QVERIFY(!f.cycleDraft().isNew());
        QCOMPARE(f.cycleDraft().name(), QStringLiteral("Wave twice"));
        QCOMPARE(f.cycleDraft().playCount(), 2.0);

        // A cycle deleted meanwhile opens empty under its id, and saving adds it again.
        f.editCycle("s9");
        QVERIFY(f.cycleDraft().isNew());
        f.cycleDraft().save(QStringLiteral("New Cycle"));
        QVERIFY(f.storedCycle(QStringLiteral("s9")));
    }

    void savedCycleIsBuiltFromTheForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("playCount");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<int>("times");
        QTest::newRow("blank name") << "" << 3.0 << "New Cycle" << 3;
        QTest::newRow("spaces only") << "   " << 3.0 << "New Cycle" << 3;
        QTest::newRow("trimmed") << "  Party  " << 3.0 << "Party" << 3;
        // The play count is kept within 1 to 999: 0 and -7 give 1, and 5000 gives 999.
        QTest::newRow("count 0") << "A" << 0.0 << "A" << 1;
        QTest::newRow("count 5000") << "A" << 5000.0 << "A" << 999;
        QTest::newRow("negative count") << "A" << -7.0 << "A" << 1;
        // The count is rounded to the nearest whole number, not cut off, so 2.6 gives 3 and not 2.
        QTest::newRow("fractional count") << "A" << 2.6 << "A" << 3;
        // 1e300 does not fit an int, and converting such a double is undefined in C++, so the
        // limit has to be applied before the conversion.
        QTest::newRow("absurd count") << "A" << 1e300 << "A" << 999;
        // NaN compares false with every number, so range checks alone may let it through; the
        // expected result is the lower bound, 1.
        QTest::newRow("not a number") << "A" << std::numeric_limits<double>::quiet_NaN() << "A" << 1;
    }
    void savedCycleIsBuiltFromTheForm()
    {
        QFETCH(QString, name);
        QFETCH(double, playCount);
        QFETCH(QString, storedName);
        QFETCH(int, times);
        SchedulesFixture f;
        f.deck->setDialog(DialogRequest::newCycle());
        const QString id = f.cycleDraft().id();
        f.cycleDraft().setName(name);
        f.cycleDraft().setPlayCount(playCount);
        f.cycleSteps().addGap();
        f.cycleDraft().save(QStringLiteral("New Cycle"));

        // The fixture stores two cycles, so a third one at the back shows that a new cycle is
        // appended.
        QCOMPARE(f.deck->schedules().size(), size_t(3));
        const Schedule &saved = f.deck->schedules().back();
        QCOMPARE(saved.id, id);
        QCOMPARE(saved.name, storedName);
        QCOMPARE(saved.times, times);
        QCOMPARE(saved.playMode, std::optional(PlayMode::Times));
        QVERIFY(!saved.enabled);
        QCOMPARE(shown(saved.steps), (QStringList{"gap 5s"}));
        QVERIFY(f.deck->actionOrder().contains(id));
    }

    // The stored cycle differs from the form's results on purpose: it is enabled, plays as a loop
    // and carries a "note" key. The checks can thus tell values the save sets from values it
    // carries over.
    void editedCycleKeepsItsPlaceAndWhatTheEditorDoesNotShow()
    {
        SchedulesFixture f(Json{{"schedules",
                                 Json::array({cycle("s1", "Blink", Json::array({step("hotkey", "h1", "toggle", 3)}),
                                                    Json{{"locked", true},
                                                         {"icon", "star"},
                                                         {"enabled", true},
                                                         {"playMode", "loop"},
                                                         {"note", "kept"}}),
                                              cycle("s2", "Wave twice", Json::array())})}});
        f.editCycle("s1");
        f.cycleDraft().setName(QStringLiteral("Blink fast"));
        f.cycleDraft().save(QStringLiteral("New Cycle"));
        // Still two cycles with s1 in front: the save replaced the entry in place instead of
        // appending a second one.
        QCOMPARE(f.deck->schedules().size(), size_t(2));
        const Schedule &saved = f.deck->schedules().front();
        QCOMPARE(saved.id, QStringLiteral("s1"));
        QCOMPARE(saved.name, QStringLiteral("Blink fast"));
        QCOMPARE(saved.locked, std::optional<bool>(true));
        QCOMPARE(saved.icon, std::optional<QString>(QStringLiteral("star")));
        // Stored as enabled with playMode "loop", so these two checks prove that saving switches
        // the cycle off and sets the mode to Times.
        QVERIFY(!saved.enabled);
        QCOMPARE(saved.playMode, std::optional(PlayMode::Times));
        QCOMPARE(saved.toJson().value("note", std::string()), std::string("kept"));
        // The normalised list is what is stored: the delay now sits in a gap.
        QCOMPARE(shown(saved.steps), (QStringList{"gap 3", "hotkey h1 toggle"}));
    }

    void changingTheKindTakesTheFirstOfItsList_data()
    {
        QTest::addColumn<StepAction::Action>("kind");
        QTest::addColumn<Json>("combos");
        QTest::addColumn<QString>("target");
        // A null Json leaves the fixture's c1 and c2 in place, while the empty array of the next
        // row means a deck without combos, where the target becomes empty.
        QTest::newRow("combo") << StepAction::Combo << Json() << "c1";
        QTest::newRow("combo, none there") << StepAction::Combo << Json::array() << "";
        // The cycle being edited is not offered as a target of its own steps.
        QTest::newRow("cycle") << StepAction::Cycle << Json() << "s2";
    }
    void changingTheKindTakesTheFirstOfItsList()
    {
        QFETCH(StepAction::Action, kind);
        QFETCH(Json, combos);
        QFETCH(QString, target);
        Json profile = Json::object();
        if (!combos.is_null())
            profile["combos"] = combos;
        SchedulesFixture f(profile);
        f.editCycle("s1");
        StepListModel &steps = f.cycleSteps();
        // Row 1 is the hotkey step, because its delay of 3 opened as a gap at row 0.
        steps.setKind(1, kind);
        QCOMPARE(steps.data(steps.index(1), StepListModel::ActionRole).toInt(), int(kind));
        QCOMPARE(steps.data(steps.index(1), StepListModel::TargetRole).toString(), target);
        QCOMPARE(steps.steps()[1].mode, std::optional(StepMode::Toggle));
        // The targets are asked for by kind, whatever kind the row has now, so in each table row
        // the cycle list must be s2 alone.
        QStringList offered;
        for (const QVariant &option : steps.targets(StepAction::Cycle))
            offered.append(option.toMap().value("id").toString());
        QCOMPARE(offered, QStringList{"s2"});
    }

    void storedToggleModeShowsAsSetOnUntilChanged()
    {
        SchedulesFixture f;
        f.editCycle("s1");
        StepListModel &steps = f.cycleSteps();
        // The model shows Toggle as SetOn, but the step itself still holds Toggle. Compare the
        // role to test what is shown, and steps() to test what will be saved.
        QCOMPARE(steps.data(steps.index(1), StepListModel::ModeRole).toInt(), int(StepMode::SetOn));
        // Changing the kind and the target must leave the mode alone; only setMode may replace the
        // stored Toggle.
        steps.setKind(1, StepAction::Combo);
        steps.setTarget(1, QStringLiteral("c2"));
        QCOMPARE(steps.steps()[1].mode, std::optional(StepMode::Toggle));
        // SetOff comes first so that the following SetOn is a real change. The last check then
        // finds "set on" in the step itself, where Toggle was before.
        steps.setMode(1, StepMode::SetOff);
        QCOMPARE(steps.data(steps.index(1), StepListModel::ModeRole).toInt(), int(StepMode::SetOff));
        steps.setMode(1, StepMode::SetOn);
        QCOMPARE(shown(steps.steps()), (QStringList{"gap 3", "combo c2 set on"}));
    }

    void addedStepsHaveTheirDefaults()
    {
        SchedulesFixture f;
        f.editCycle("s2");
        // A new toggle step takes the first hotkey, h1, and has no delay, so the duration below
        // comes from the 5 s gap alone.
        f.cycleSteps().addToggle();
        f.cycleSteps().addGap();
        QCOMPARE(shown(f.cycleSteps().steps()), (QStringList{"hotkey h1 toggle", "gap 5s"}));
        QCOMPARE(f.cycleSteps().duration(), QStringLiteral("5s"));

        // This test loads no model into the plain fixture, so the new step gets an empty target.
        // The expected text therefore has two spaces, one on each side of the missing target.
        DeckViewFixture empty;
        empty.deck->setDialog(DialogRequest::of(DialogKind::Loop));
        empty.view->dialogs()->loop()->steps()->addToggle();
        QCOMPARE(shown(empty.view->dialogs()->loop()->steps()->steps()), (QStringList{"hotkey  toggle"}));
    }

    void droppedStepTakesTheTargetsPlace_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("third onto first") << 2 << 0 << QStringList{"gap 3", "gap 1", "gap 2", "gap 4"};
        // The target index is the step's place in the finished list. Taking "gap 1" out leaves 2,
        // 3, 4, and putting it in at index 2 gives 2, 3, 1, 4.
        QTest::newRow("first onto third") << 0 << 2 << QStringList{"gap 2", "gap 3", "gap 1", "gap 4"};
        QTest::newRow("last onto second") << 3 << 1 << QStringList{"gap 1", "gap 4", "gap 2", "gap 3"};
        QTest::newRow("onto itself") << 1 << 1 << QStringList{"gap 1", "gap 2", "gap 3", "gap 4"};
        QTest::newRow("outside the list") << 1 << -1 << QStringList{"gap 1", "gap 2", "gap 3", "gap 4"};
        // With four steps the valid rows are 0 to 3, so 4 is just past the end; a move with either
        // index out of range changes nothing.
        QTest::newRow("past the end") << 4 << 0 << QStringList{"gap 1", "gap 2", "gap 3", "gap 4"};
    }
    void droppedStepTakesTheTargetsPlace()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        SchedulesFixture f(
            Json{{"schedules",
                  Json::array({cycle("s1", "Gaps",
                                     Json::array({step("gap", "", "toggle", 1), step("gap", "", "toggle", 2),
                                                  step("gap", "", "toggle", 3), step("gap", "", "toggle", 4)}))})}});
        f.editCycle("s1");
        f.cycleSteps().move(from, to);
        QCOMPARE(shown(f.cycleSteps().steps()), order);
    }

    void typedGapIsSavedWithinItsRange_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("saved");
        QTest::newRow("0 gives 1") << 0.0 << 1.0;
        QTest::newRow("-4 gives 1") << -4.0 << 1.0;
        QTest::newRow("5000 gives 999") << 5000.0 << 999.0;
        // A huge but finite number is limited to 999, unlike infinity, which the test below
        // expects to be ignored.
        QTest::newRow("absurdly long gives 999") << 1e300 << 999.0;
        QTest::newRow("in range") << 42.0 << 42.0;
    }
    void typedGapIsSavedWithinItsRange()
    {
        QFETCH(double, typed);
        QFETCH(double, saved);
        // Stored before the editor limited gaps; nobody touches it, so it stays.
        SchedulesFixture f(Json{
            {"schedules",
             Json::array(
                 {cycle("s1", "Gaps", Json::array({step("gap", "", "toggle", 0.5), step("gap", "", "toggle", 9)}))})}});
        f.editCycle("s1");
        f.cycleSteps().setDelay(1, typed);
        // Comes after the typed value so that it would overwrite it if it were accepted: in the
        // row with 42, a limited infinity would save 999.
        f.cycleSteps().setDelay(1, std::numeric_limits<double>::infinity()); // never taken
        f.cycleDraft().save(QStringLiteral("New Cycle"));
        const std::vector<ScheduleStep> &stored = f.storedCycle(QStringLiteral("s1"))->steps;
        // The 0.5 lies below the minimum of 1, yet survives the save: the range is applied to a
        // typed delay, not to the whole list.
        QCOMPARE(stored[0].delay, std::optional<double>(0.5));
        QCOMPARE(stored[1].delay, std::optional<double>(saved));
    }

    void stepWithAVanishedTargetStaysAndShowsMissing()
    {
        // None of these steps has a delay, so no gaps are inserted and rows 0 to 2 match the
        // stored steps.
        SchedulesFixture f(
            Json{{"schedules",
                  Json::array({cycle("s1", "Old",
                                     Json::array({step("hotkey", "gone", "set on"), step("combo", "c1", "toggle"),
                                                  step("schedule", "s1", "toggle")}))})}});
        f.editCycle("s1");
        StepListModel &steps = f.cycleSteps();
        // Reads the model anew on each call, so the same row can be asked again after the deck has
        // changed.
        const auto missing = [&](int row) {
            return steps.data(steps.index(row), StepListModel::TargetMissingRole).toBool();
        };
        QVERIFY(missing(0));
        QCOMPARE(steps.data(steps.index(0), StepListModel::TargetNameRole).toString(), QString());
        QVERIFY(!missing(1));
        // The cycle itself is not offered, but a step that restarts it is not missing.
        QVERIFY(!missing(2));
        QCOMPARE(steps.data(steps.index(2), StepListModel::TargetNameRole).toString(), QStringLiteral("Old"));

        // A combo removed while the editor is open shows as missing at once.
        f.deck->removeCombo(QStringLiteral("c1"));
        QVERIFY(missing(1));

        // Saving must not drop steps whose target is gone: both the hotkey and the combo that are
        // missing by now are stored unchanged.
        f.cycleDraft().save(QStringLiteral("New Cycle"));
        QCOMPARE(shown(f.storedCycle(QStringLiteral("s1"))->steps),
                 (QStringList{"hotkey gone set on", "combo c1 toggle", "schedule s1 toggle"}));
    }

    void loopIsSavedWithItsRecord_data()
    {
        QTest::addColumn<Json>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        // A null Json stands for a profile without a permaLoop key; the loop must then be created
        // by the save.
        QTest::newRow("no loop yet") << Json() << "Scheduled loop" << false;
        QTest::newRow("named and on") << cycle("__perma", "Evening", Json::array(), Json{{"enabled", true}})
                                      << "Evening" << true;
        // An empty stored name is replaced by the name passed to save, while "Evening" in the row
        // above is kept.
        QTest::newRow("without a name") << cycle("__perma", "", Json::array()) << "Scheduled loop" << false;
    }
    void loopIsSavedWithItsRecord()
    {
        QFETCH(Json, stored);
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        SchedulesFixture f(stored.is_null() ? Json::object() : Json{{"permaLoop", stored}});
        f.deck->setDialog(DialogRequest::of(DialogKind::Loop));
        LoopDraft &loop = *f.dialogs.loop();
        loop.steps()->addGap();
        loop.save(QStringLiteral("Scheduled loop"));
        QVERIFY(f.deck->permaLoop());
        const Schedule &saved = *f.deck->permaLoop();
        QCOMPARE(saved.id, QStringLiteral("__perma"));
        QCOMPARE(saved.name, name);
        QCOMPARE(saved.enabled, enabled);
        // The stored records come from cycle(), with playMode "times", times 2 and no icon, so
        // these checks show that the save sets all three, while name and enabled are carried over.
        QCOMPARE(saved.playMode, std::optional(PlayMode::Loop));
        QCOMPARE(saved.times, 1);
        QCOMPARE(saved.icon, std::optional<QString>(QStringLiteral("reload")));
        QCOMPARE(shown(saved.steps), (QStringList{"gap 5s"}));
    }

    void resetAllThenCloseLeavesTheStoredLoop()
    {
        SchedulesFixture f(Json{{"permaLoop", cycle("__perma", "Loop", Json::array({step("gap", "", "toggle", 2)}))}});
        f.deck->setDialog(DialogRequest::of(DialogKind::Loop));
        // Clears the draft's list only. Without a save the deck keeps its "gap 2", even though the
        // editor already counts 0 steps.
        f.dialogs.loop()->steps()->clear();
        QCOMPARE(f.dialogs.loop()->steps()->count(), 0);
        f.dialogs.close();
        QCOMPARE(shown(f.deck->permaLoop()->steps), (QStringList{"gap 2"}));
    }

    void savingTheRunningLoopRestartsItOrLeavesItStopped_data()
    {
        QTest::addColumn<bool>("keepSteps");
        QTest::newRow("new steps: runs again") << true;
        QTest::newRow("no steps: stays stopped") << false;
    }
    void savingTheRunningLoopRestartsItOrLeavesItStopped()
    {
        QFETCH(bool, keepSteps);
        SchedulesFixture f(Json{{"permaLoop", cycle("__perma", "Loop", Json::array({step("gap", "", "toggle", 2)}))}});
        f.deck->startPermaLoop();
        // Makes sure the loop runs before the save; otherwise the "stays stopped" row would pass
        // without testing anything.
        QVERIFY(f.deck->runningSchedules().contains(DeckStore::PermaLoopId));
        f.deck->setDialog(DialogRequest::of(DialogKind::Loop));
        StepListModel &steps = *f.dialogs.loop()->steps();
        // The steps are cleared in both rows, so the saved list is either one new gap or empty.
        steps.clear();
        if (keepSteps)
            steps.addGap();
        f.dialogs.loop()->save(QStringLiteral("Scheduled loop"));
        // The flag is also the expected result: with a step saved the loop is running afterwards,
        // with none it is not.
        QCOMPARE(f.deck->runningSchedules().contains(DeckStore::PermaLoopId), keepSteps);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ScheduleDraftsTest)
#include "ScheduleDraftsTest.moc"
