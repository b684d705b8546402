// The scan settings dialog's draft: what it starts from, the rows of its filters, the
// record "Start scan" stores, and the live preview on the idle motion.

#include "DeckViewFixture.h"
#include "../../deck/JsonTestPrinter.h"
#include "views/dialogs/DeckDialogs.h"

#include <QTest>

// Lets QTest carry Json in a data column and QFETCH read it back. The macro has to stand at global
// scope, before the first use of the type as a column.
Q_DECLARE_METATYPE(quenza::Json)

using namespace quenza;
using quenza::testing::DeckViewFixture;

namespace {

// Builds the smallest hotkey record the tests need. A prefix in square brackets in the name is
// what gives the hotkey its category; the file and key list stay empty.
Json hotkeyOfType(const char *id, const char *name, const char *type)
{
    return Json{{"name", name}, {"type", type}, {"file", ""}, {"hotkeyID", id}, {"keyCombination", Json::array()}};
}

// Two categories from name prefixes, two hotkeys without one, and a type without a label.
Json sampleHotkeys()
{
    return Json::array(
        {hotkeyOfType("h1", "[Face]Smile", "ToggleExpression"), hotkeyOfType("h2", "Wave", "TriggerAnimation"),
         hotkeyOfType("h3", "[Face]Tears", "ToggleExpression"),
         hotkeyOfType("h4", "[Colour]Pink", "ArtMeshColorPreset"), hotkeyOfType("h5", "Tracker", "ToggleTracker")});
}

struct ScanFixture : DeckViewFixture {
    // The scan settings are stored before the model is loaded. A null config leaves the deck's own
    // settings alone, and an empty hotkey array skips loading a model altogether, which is how the
    // tests get a deck without filter rows.
    explicit ScanFixture(const Json &scanConfig = Json(), const Json &hotkeys = sampleHotkeys())
    {
        if (!scanConfig.is_null())
            deck->setScanConfig(scanConfig);
        if (!hotkeys.empty())
            loadModel(hotkeys);
    }
    // Every test calls open() before it reads the draft, because the draft takes its starting
    // values from the deck's stored settings.
    ScanDraft &d() { return *view->dialogs()->scan(); }
    void open() { deck->setDialog(DialogRequest::of(DialogKind::Scan)); }

    // Flattens the rows to one string each so that order and state are compared together: an
    // unticked row gets " off" after its text, as in "TriggerAnimation off". A row that lacks the
    // field gives an empty text.
    QStringList rows(const QVariantList &list, const char *field = "id") const
    {
        QStringList out;
        for (const QVariant &row : list) {
            const QVariantMap map = row.toMap();
            out.append(map.value(field).toString() + (map.value("on").toBool() ? "" : " off"));
        }
        return out;
    }
    // The start of every octave of every channel: a restart draws them anew.
    std::vector<double> motionState() const
    {
        std::vector<double> state;
        for (const IdleMotion::Channel &channel : motion->channels())
            for (const IdleMotion::Octave &octave : channel.octaves)
                state.push_back(octave.segmentStart + octave.duration);
        return state;
    }
    QStringList drivenParameters() const
    {
        QStringList names;
        for (const IdleMotion::Channel &channel : motion->channels())
            names.append(channel.parameter);
        return names;
    }
};

} // namespace

class ScanDraftTest : public QObject {
    Q_OBJECT
private slots:
    // The head angles are on unless the stored settings say false, while other parameters are on
    // only when stored as true. A value of the wrong kind, such as "long" for holdSec, falls back
    // to the default 2.5 instead of becoming 0.
    void startsFromTheStoredSettings_data()
    {
        QTest::addColumn<Json>("stored");
        QTest::addColumn<QStringList>("parametersOn");
        QTest::addColumn<double>("holdSec");
        QTest::newRow("nothing stored") << Json() << QStringList{"FaceAngleX", "FaceAngleY", "FaceAngleZ"} << 2.5;
        QTest::newRow("head angles unset start on")
            << Json{{"paramOn", {{"MouthOpen", true}}}, {"holdSec", 7}}
            << QStringList{"FaceAngleX", "FaceAngleY", "FaceAngleZ", "MouthOpen"} << 7.0;
        QTest::newRow("stored off stays off") << Json{{"paramOn", {{"FaceAngleX", false}, {"Brows", true}}}}
                                              << QStringList{"FaceAngleY", "FaceAngleZ", "Brows"} << 2.5;
        QTest::newRow("wrong kinds take the defaults") << Json{{"paramOn", "all"}, {"holdSec", "long"}}
                                                       << QStringList{"FaceAngleX", "FaceAngleY", "FaceAngleZ"} << 2.5;
    }
    void startsFromTheStoredSettings()
    {
        QFETCH(Json, stored);
        QFETCH(QStringList, parametersOn);
        QFETCH(double, holdSec);
        ScanFixture f(stored);
        f.open();
        // The draft lists all 15 parameters whether they are on or off; the names collected below
        // keep the order of that list, which is why "Brows" is expected after the head angles.
        QCOMPARE(f.d().parameters().size(), 15);
        QStringList on;
        for (const QVariant &row : f.d().parameters())
            if (row.toMap().value("on").toBool())
                on.append(row.toMap().value("name").toString());
        QCOMPARE(on, parametersOn);
        QCOMPARE(f.d().values().value("holdSec").toDouble(), holdSec);
        QCOMPARE(f.d().values().value("mode").toString(), QStringLiteral("full"));
        QCOMPARE(f.d().values().value("blinkSpeed").toDouble(), 140.0);
    }

    void filterRowsFollowTheModel()
    {
        ScanFixture f(Json{{"typeFilter", {{"TriggerAnimation", false}}}, {"catFilter", {{"__uncat", false}}}});
        f.open();
        // Types appear once each, in the order the hotkeys first use them: h3 repeats the type of
        // h1 and adds no row.
        QCOMPARE(f.rows(f.d().types()),
                 (QStringList{"ToggleExpression", "TriggerAnimation off", "ArtMeshColorPreset", "ToggleTracker"}));
        // A type without a label of its own is shown by its name.
        QCOMPARE(f.rows(f.d().types(), "labelKey"),
                 (QStringList{"typeToggleExpression", "typeTriggerAnimation off", "typeArtMeshColorPreset", ""}));
        // "__uncat" comes last even though the uncategorised h2 stands before the first "Colour"
        // hotkey.
        QCOMPARE(f.rows(f.d().categories()), (QStringList{"Face", "Colour", "__uncat off"}));
        f.d().setTypeOn(QStringLiteral("ToggleTracker"), false);
        f.d().setCategoryOn(QStringLiteral("Face"), false);
        QCOMPARE(f.rows(f.d().types()).last(), QStringLiteral("ToggleTracker off"));
        QCOMPARE(f.rows(f.d().categories()).first(), QStringLiteral("Face off"));

        // With every hotkey in a category there is nothing for "__uncat" to filter, so its row is
        // left out.
        ScanFixture allSorted(Json(), Json::array({hotkeyOfType("h1", "[Face]Smile", "ToggleExpression")}));
        allSorted.open();
        QCOMPARE(allSorted.rows(allSorted.d().categories()), QStringList{"Face"});

        ScanFixture noHotkeys(Json(), Json::array());
        noHotkeys.open();
        QVERIFY(noHotkeys.d().types().isEmpty());
        QVERIFY(noHotkeys.d().categories().isEmpty());
    }

    void startStoresTheClampedRecordWithFullFilters()
    {
        // The stored settings hold what start() must deal with: filter entries for a type and a
        // category the model lacks, a blinkCount above its limit, jitter switched off, and a key
        // the dialog does not know.
        ScanFixture f(Json{{"typeFilter", {{"MoveModel", false}, {"ToggleExpression", false}}},
                           {"catFilter", {{"Gone", false}}},
                           {"blinkCount", 20},
                           {"jitter", false},
                           {"note", "kept"}});
        f.open();
        f.d().set(QStringLiteral("holdSec"), 100);
        f.d().set(QStringLiteral("closeSmile"), -2);
        f.d().set(QStringLiteral("intervalMs"), 1025);
        f.d().set(QStringLiteral("order"), QStringLiteral("mixed"));
        f.d().setCategoryOn(QStringLiteral("Colour"), false);
        f.d().start();

        // Numbers are brought into range only now: holdSec 100 becomes 60, closeSmile -2 becomes
        // 0, and the stored blinkCount 20 becomes 10 although nobody touched it.
        const Json &stored = f.deck->scanConfig();
        QCOMPARE(stored["holdSec"].get<double>(), 60.0);
        QCOMPARE(stored["closeSmile"].get<double>(), 0.0);
        QCOMPARE(stored["blinkCount"].get<double>(), 10.0);
        QCOMPARE(stored["intervalMs"].get<double>(), 1025.0);
        QVERIFY(stored["intervalMs"].is_number_integer()); // whole numbers stay whole in the file
        QCOMPARE(stored["order"].get<std::string>(), std::string("mixed"));
        // Start stores jitter as true even over a stored false, while the unknown "note" passes
        // through unchanged.
        QCOMPARE(stored["jitter"].get<bool>(), true);
        QCOMPARE(stored["note"].get<std::string>(), std::string("kept"));
        // Exactly the model's types; every category and "__uncat".
        QCOMPARE_JSON(stored["typeFilter"],
                      (Json{{"ToggleExpression", false},
                            {"TriggerAnimation", true},
                            {"ArtMeshColorPreset", true},
                            {"ToggleTracker", true}}));
        QCOMPARE_JSON(stored["catFilter"], (Json{{"Face", true}, {"Colour", false}, {"__uncat", true}}));
        QVERIFY(f.deck->scanning());

        ScanFixture allSorted(Json(), Json::array({hotkeyOfType("h1", "[Face]Smile", "ToggleExpression")}));
        allSorted.open();
        allSorted.d().start();
        // The record names "__uncat" even though the dialog showed no row for it, so the stored
        // filter is complete for hotkeys without a category.
        QCOMPARE_JSON(allSorted.deck->scanConfig()["catFilter"], (Json{{"Face", true}, {"__uncat", true}}));
    }

    void badInputIsIgnoredOrClampedOnStart()
    {
        ScanFixture f;
        f.open();
        // A snapshot of all values, so the comparison below also catches an edit that changes some
        // other field or adds a new one.
        const QVariantMap before = f.d().values();
        // Each of these is refused for its own reason: text that is no number, an unknown mode, a
        // number for a choice, text for a switch, an unknown field, and a parameter that is not in
        // the list.
        f.d().set(QStringLiteral("holdSec"), QStringLiteral("abc"));
        f.d().set(QStringLiteral("mode"), QStringLiteral("everything"));
        f.d().set(QStringLiteral("order"), 3);
        f.d().set(QStringLiteral("cycle"), QStringLiteral("yes"));
        f.d().set(QStringLiteral("noSuchField"), 1);
        f.d().setParameter(QStringLiteral("EyeOpenLeft"), true);
        QCOMPARE(f.d().values(), before);
        QCOMPARE(f.d().parameters().size(), 15);

        // A number out of range is not refused while typing: values() shows it as entered, and
        // only record() clamps it to 10.
        f.d().set(QStringLiteral("blinkCount"), 1e300);
        QCOMPARE(f.d().values().value("blinkCount").toDouble(), 1e300);
        QCOMPARE(f.d().record()["blinkCount"].get<double>(), 10.0);
    }

    // Fields that shape the motion restart it; those that only steer the scan must leave it
    // undisturbed. Going from "full" to "model" changes nothing about the motion, so it counts
    // among the latter. The blink count 25 lies above the stored limit of 10 and still has to
    // reach the preview.
    void previewFollowsTheDialogWhileAScanRuns_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("restarted");
        QTest::newRow("speed") << "speed" << QVariant(2.0) << true;
        QTest::newRow("amplitude") << "ampl" << QVariant(40.0) << true;
        QTest::newRow("blink count as typed") << "blinkCount" << QVariant(25.0) << true;
        QTest::newRow("eyes open hold") << "staticStay" << QVariant(0.0) << true;
        QTest::newRow("blink off") << "autoBlink" << QVariant(false) << true;
        QTest::newRow("hold time") << "holdSec" << QVariant(9.0) << false;
        QTest::newRow("interval") << "intervalMs" << QVariant(100.0) << false;
        QTest::newRow("order") << "order" << QVariant("mixed") << false;
        QTest::newRow("full to model only") << "mode" << QVariant("model") << false;
    }
    void previewFollowsTheDialogWhileAScanRuns()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, restarted);
        ScanFixture f;
        // The scan has to run before the edit, since the preview only changes a motion that a
        // running scan allows.
        f.scan->startScan();
        f.open();
        QVERIFY(f.motion->isRunning());
        const Json stored = f.deck->scanConfig();
        const std::vector<double> before = f.motionState();
        f.d().set(field, value);
        QVERIFY(f.motion->isRunning());
        QCOMPARE(f.motionState() != before, restarted);
        // The preview works on the draft alone; only start() writes the deck's settings.
        QCOMPARE_JSON(f.deck->scanConfig(), stored);
    }

    void previewUsesTheDialogsValues()
    {
        ScanFixture f;
        const std::string stored = f.deck->scanConfig().dump();
        f.scan->startScan();
        f.open();
        f.d().setParameter(QStringLiteral("MouthOpen"), true);
        f.d().setParameter(QStringLiteral("FaceAngleY"), false);
        // The three default head angles, less FaceAngleY and plus MouthOpen.
        QCOMPARE(f.drivenParameters(), (QStringList{"FaceAngleX", "FaceAngleZ", "MouthOpen"}));
        QVERIFY(f.motion->blinkPhase());

        // With zero amplitude every octave has to aim at exactly 0, which shows that the dialog's
        // value, not the stored one, reached the motion.
        f.d().set(QStringLiteral("ampl"), 0);
        for (const IdleMotion::Channel &channel : f.motion->channels())
            for (const IdleMotion::Octave &octave : channel.octaves)
                QCOMPARE(octave.target, 0.0);

        f.d().set(QStringLiteral("autoBlink"), false);
        QVERIFY(!f.motion->blinkPhase());
        f.d().set(QStringLiteral("autoMotion"), false);
        QVERIFY(!f.motion->isRunning()); // nothing left to move
        // The motion comes back after having stopped, because the scan is still running. Only
        // blinking is on, so it runs with no driven parameters.
        f.d().set(QStringLiteral("autoBlink"), true);
        QVERIFY(f.motion->isRunning());
        QVERIFY(f.drivenParameters().isEmpty());
        // The "hk" mode stops the motion even with blinking on, and returning to "full" starts it
        // again without reopening the dialog.
        f.d().set(QStringLiteral("mode"), QStringLiteral("hk"));
        QVERIFY(!f.motion->isRunning());
        f.d().set(QStringLiteral("mode"), QStringLiteral("full"));
        QVERIFY(f.motion->isRunning());
        QCOMPARE(f.deck->scanConfig().dump(), stored);
    }

    // Edits that would restart the motion during a scan must not start one when no scan runs.
    void previewStartsNothingWithoutAScan()
    {
        ScanFixture f;
        f.open();
        f.d().set(QStringLiteral("speed"), 2);
        f.d().setParameter(QStringLiteral("Brows"), true);
        QVERIFY(!f.motion->isRunning());
    }

    // The third row leaves without close(): replacing the dialog has to end the preview just as
    // the cross does.
    void leavingTheDialogStopsTheMotionUnlessAScanRuns_data()
    {
        QTest::addColumn<bool>("scanning");
        QTest::addColumn<bool>("replacedByAnotherDialog");
        QTest::newRow("cross, no scan") << false << false;
        QTest::newRow("cross, scan running") << true << false;
        QTest::newRow("another dialog, no scan") << false << true;
    }
    void leavingTheDialogStopsTheMotionUnlessAScanRuns()
    {
        QFETCH(bool, scanning);
        QFETCH(bool, replacedByAnotherDialog);
        ScanFixture f;
        const std::string stored = f.deck->scanConfig().dump();
        if (scanning)
            f.scan->startScan();
        else
            f.motion->startIdleMotion(ScanSettings().motionConfig()); // a preview left behind by a scan that ended
        f.open();
        if (replacedByAnotherDialog)
            f.deck->setDialog(DialogRequest::of(DialogKind::ClearAll));
        else
            f.view->dialogs()->close();
        // The motion belongs to the scan if one runs and must survive; otherwise it must stop.
        // Hence its state equals scanning in each row.
        QCOMPARE(f.motion->isRunning(), scanning);
        QCOMPARE(f.deck->scanConfig().dump(), stored);
    }
};

// The tests read the view's data and open no window, so a QCoreApplication without a GUI is
// enough.
QTEST_GUILESS_MAIN(ScanDraftTest)
#include "ScanDraftTest.moc"
