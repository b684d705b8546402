/*
 * Tests how CompactWindowSwitch shrinks a window to its compact form and brings it back, without a
 * real window. RecordingWindow stands in for the platform: its fields answer the reads, and the
 * changes the switch asks for pile up as short strings in its log. A test sets the fields, calls
 * enterCompact and usually leaveCompact, then compares the log, so the order of operations is
 * checked along with their values. Sizes and positions are read in physical pixels but set in
 * logical ones, which is why some rows vary the scale factor.
 */
#include "views/window/CompactWindowSwitch.h"
#include "views/window/WindowOperations.h"

#include <QRegularExpression>
#include <QtTest>

using namespace quenza;

// Lets a data column hold std::optional<QRect>, so that a row can say no monitor or screen is
// known. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QRect>)

namespace {

// Records every operation in order; reads answer from the fields, and any operation
// named in `failing` fails.
class RecordingWindow : public WindowOperations {
public:
    // Size and position are physical pixels. The setters below do not write to these fields, so a
    // read after a set still gives what the test chose.
    QSize size{1440, 880};
    QPoint position{100, 50};
    // At 1.0 physical and logical pixels are the same, so a test that leaves this alone can use
    // its numbers as they are.
    double scale = 1.0;
    bool maximized = false;
    bool maximizedReadFails = false;
    std::optional<QRect> monitor = QRect(0, 0, 1920, 1080);
    // 40 px shorter than the monitor, which tells the two areas apart: entering clamps to the
    // monitor (1080 - 620 gives y 460), while the way back centres in this one ((1040 - 880) / 2
    // gives y 80).
    std::optional<QRect> available = QRect(0, 0, 1920, 1040);
    // Holds the name of a read, such as outerSize, or the first word of a log entry, such as min.
    // isMaximized does not look here; it has its own flag above.
    QStringList failing;
    QStringList log;

    Result<QSize> outerSize() override { return read("outerSize", size); }
    Result<QPoint> outerPosition() override { return read("outerPosition", position); }
    Result<double> scaleFactor() override { return read("scaleFactor", scale); }
    Result<bool> isMaximized() override
    {
        return maximizedReadFails ? Result<bool>::failure(QStringLiteral("no answer"))
                                  : Result<bool>::success(maximized);
    }
    std::optional<QRect> currentMonitor() override { return monitor; }
    // Follows the monitor field, so a test that clears it leaves the switch no monitor to find by
    // either call.
    QList<QRect> allMonitors() override { return monitor ? QList<QRect>{*monitor} : QList<QRect>{}; }
    // Gives the same area for every point, so the tests do not show which point the switch asks
    // about.
    std::optional<QRect> availableArea(QPoint) override { return available; }

    Result<void> setMinimumSize(QSize s) override
    {
        return op(QStringLiteral("min %1x%2").arg(s.width()).arg(s.height()));
    }
    Result<void> setResizable(bool on) override { return op(QStringLiteral("resizable %1").arg(on)); }
    Result<void> setMaximizable(bool on) override { return op(QStringLiteral("maximizable %1").arg(on)); }
    Result<void> setSkipTaskbar(bool on) override { return op(QStringLiteral("skipTaskbar %1").arg(on)); }
    Result<void> setSize(QSize s) override { return op(QStringLiteral("size %1x%2").arg(s.width()).arg(s.height())); }
    Result<void> setPosition(QPoint p) override { return op(QStringLiteral("position %1,%2").arg(p.x()).arg(p.y())); }
    Result<void> setPhysicalPosition(QPoint p) override
    {
        return op(QStringLiteral("physical position %1,%2").arg(p.x()).arg(p.y()));
    }
    Result<void> center() override { return op(QStringLiteral("center")); }
    Result<void> maximize() override { return op(QStringLiteral("maximize")); }
    // Succeeds without a log entry, so the compared logs say nothing about input areas.
    Result<void> setInputAreas(const QList<QRect> &) override { return Result<void>::success(); }

private:
    // Reads leave no log entry, even when they fail. An empty log therefore means that no logged
    // change was asked for.
    template <typename T>
    Result<T> read(const char *name, T value)
    {
        if (failing.contains(QLatin1String(name)))
            return Result<T>::failure(QStringLiteral("cannot read"));
        return Result<T>::success(value);
    }
    Result<void> op(const QString &entry)
    {
        // Logged before the failure check, so that a refused operation still shows up in its place
        // in the order.
        log << entry;
        // Compares the whole first word: "min" refuses both "min 80x80" and "min 1100x700", but
        // "maximize" does not touch "maximizable 0".
        if (failing.contains(entry.section(' ', 0, 0)))
            return Result<void>::failure(QStringLiteral("refused"));
        return Result<void>::success();
    }
};

// Flags are logged as 1 or 0. The position that follows these entries differs from row to row, so
// each test adds it.
const QStringList compactFlags{"min 80x80", "resizable 0", "maximizable 0", "skipTaskbar 1", "size 420x620"};
// The minimum is set twice, small before the flags and full after them. The last entry holds while
// the available area is at least 1100x700; on a smaller one it shrinks, as returnFitsTheScreen
// shows.
const QStringList fullFlags{"min 100x100", "resizable 1", "maximizable 1", "skipTaskbar 0", "min 1100x700"};

} // namespace

class CompactWindowSwitchTest : public QObject {
    Q_OBJECT
private slots:
    // Position, size and monitor are physical; expected and remembered are logical. At 150 % a
    // physical x of 4500 is remembered as 3000.
    void entersAtTheCornerKeptOnTheMonitor_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<std::optional<QRect>>("monitor");
        QTest::addColumn<QPoint>("expected");
        QTest::addColumn<QRect>("remembered");

        const std::optional<QRect> screen = QRect(0, 0, 1920, 1080);
        // The compact window's bottom right corner sits 24 px inside the full one's: x = 100 +
        // 1440 - 420 - 24 = 1096, y = 50 + 880 - 620 - 24 = 286.
        QTest::newRow("corner, 24 px in")
            << QPoint(100, 50) << QSize(1440, 880) << 1.0 << screen << QPoint(1096, 286) << QRect(100, 50, 1440, 880);
        // The corner rule alone gives 1996,936. The monitor allows at most 1920 - 420 = 1500 and
        // 1080 - 620 = 460.
        QTest::newRow("hanging off the right and bottom") << QPoint(1000, 700) << QSize(1440, 880) << 1.0 << screen
                                                          << QPoint(1500, 460) << QRect(1000, 700, 1440, 880);
        // The corner rule gives -204,-364, which is raised to the monitor's top left. The
        // remembered geometry keeps its negative position.
        QTest::newRow("hanging off the left and top") << QPoint(-1200, -600) << QSize(1440, 880) << 1.0 << screen
                                                      << QPoint(0, 0) << QRect(-1200, -600, 1440, 880);
        QTest::newRow("no monitor known: not clamped")
            << QPoint(1000, 700) << QSize(1440, 880) << 1.0 << std::optional<QRect>() << QPoint(1996, 936)
            << QRect(1000, 700, 1440, 880);
        // A 3840 x 2160 monitor right of a 1920 px one, at 150 %: logically x 1280, 2560 x 1440.
        QTest::newRow("scaled, second monitor")
            << QPoint(4500, 1500) << QSize(2160, 1320) << 1.5 << std::optional<QRect>(QRect(1920, 0, 3840, 2160))
            << QPoint(3420, 820) << QRect(3000, 1000, 1440, 880);
        // 101 / 1.5 = 67.3 becomes 67 and 2161 / 1.5 = 1440.7 becomes 1441. The corner is worked
        // out from the rounded values: 67 + 1441 - 444 = 1064.
        QTest::newRow("logical pixels rounded") << QPoint(101, 51) << QSize(2161, 1321) << 1.5 << std::optional<QRect>()
                                                << QPoint(1064, 271) << QRect(67, 34, 1441, 881);
    }
    void entersAtTheCornerKeptOnTheMonitor()
    {
        QFETCH(QPoint, position);
        QFETCH(QSize, size);
        QFETCH(double, scale);
        QFETCH(std::optional<QRect>, monitor);
        QFETCH(QPoint, expected);
        QFETCH(QRect, remembered);
        RecordingWindow window;
        window.position = position;
        window.size = size;
        window.scale = scale;
        window.monitor = monitor;
        CompactWindowSwitch windowSwitch(window);

        windowSwitch.enterCompact();

        // Comparing the whole log also fails on an extra operation or a changed order, such as a
        // position set before the size.
        QCOMPARE(window.log,
                 compactFlags + QStringList{QStringLiteral("position %1,%2").arg(expected.x()).arg(expected.y())});
        QVERIFY(windowSwitch.remembered());
        QCOMPARE(windowSwitch.remembered()->geometry, remembered);
        QVERIFY(!windowSwitch.remembered()->maximized);
    }

    void returnsToTheRememberedGeometry_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("maximizedReadFails");
        QTest::addColumn<QStringList>("expected");
        // The right edge at 1540 and the bottom at 930 lie inside 1920x1040, so the old position
        // is kept.
        QTest::newRow("normal") << false << false << (fullFlags + QStringList{"size 1440x880", "position 100,50"});
        // The normal geometry is set first, centred rather than at 100,50, and maximize comes
        // last.
        QTest::newRow("maximised") << true << false
                                   << (fullFlags + QStringList{"size 1440x880", "position 240,80", "maximize"});
        // The window is maximised but the read fails, so the old position returns and no maximize
        // follows.
        QTest::newRow("failed is-maximised read counts as normal")
            << true << true << (fullFlags + QStringList{"size 1440x880", "position 100,50"});
    }
    void returnsToTheRememberedGeometry()
    {
        QFETCH(bool, maximized);
        QFETCH(bool, maximizedReadFails);
        QFETCH(QStringList, expected);
        RecordingWindow window;
        window.maximized = maximized;
        window.maximizedReadFails = maximizedReadFails;
        CompactWindowSwitch windowSwitch(window);
        windowSwitch.enterCompact();
        window.log.clear();

        windowSwitch.leaveCompact();

        QCOMPARE(window.log, expected);
        QVERIFY(!windowSwitch.remembered());
        // Forgotten: a second return takes the path without geometry.
        window.log.clear();
        windowSwitch.leaveCompact();
        // With nothing remembered there is no small minimum first, no size and no position. The
        // extra parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(window.log, (QStringList{"resizable 1", "maximizable 1", "skipTaskbar 0", "min 1100x700"}));
    }

    // Each row fails one of the three reads that the remembered geometry is built from.
    void failedGeometryReadChangesNothing_data()
    {
        QTest::addColumn<QString>("failingRead");
        QTest::newRow("size") << QStringLiteral("outerSize");
        QTest::newRow("position") << QStringLiteral("outerPosition");
        QTest::newRow("scale factor") << QStringLiteral("scaleFactor");
    }
    void failedGeometryReadChangesNothing()
    {
        QFETCH(QString, failingRead);
        RecordingWindow window;
        window.failing << failingRead;
        CompactWindowSwitch windowSwitch(window);

        // Also a check: the test fails if this warning does not arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[win\\] enter compact failed")));
        windowSwitch.enterCompact();
        QVERIFY(window.log.isEmpty());
        QVERIFY(!windowSwitch.remembered());

        // Leaving still has to restore the flags, although entering stopped before it changed
        // them.
        windowSwitch.leaveCompact();
        QCOMPARE(window.log, (QStringList{"resizable 1", "maximizable 1", "skipTaskbar 0", "min 1100x700"}));
    }

    void failedOperationsAreLoggedAndTheRestStillRun()
    {
        RecordingWindow window;
        window.maximized = true;
        window.failing = QStringList{"min", "skipTaskbar", "maximize"};
        CompactWindowSwitch windowSwitch(window);

        for (const char *failed : {"set minimum size", "set skip taskbar"})
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[win\\] %1 failed").arg(failed)));
        windowSwitch.enterCompact();
        QCOMPARE(window.log, compactFlags + QStringList{"position 1096,286"});

        window.log.clear();
        // Each ignoreMessage accounts for one message. The minimum is set twice on the way back
        // and refused both times, so its warning is listed twice.
        for (const char *failed : {"set minimum size", "set skip taskbar", "set minimum size", "maximize"})
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[win\\] %1 failed").arg(failed)));
        windowSwitch.leaveCompact();
        QCOMPARE(window.log, (fullFlags + QStringList{"size 1440x880", "position 240,80", "maximize"}));
    }

    // The way back fits the window into the available area of its screen (physical,
    // here less a taskbar), so that its title bar and buttons stay within reach.
    void returnFitsTheScreen_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("full"); // physical, when entering
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("enterReadFails"); // nothing remembered
        QTest::addColumn<std::optional<QRect>>("available");
        QTest::addColumn<QStringList>("expected"); // after the flags

        // At 150 % this is 1280x688 in logical pixels, too low for the usual minimum height of
        // 700, so the minimum becomes 1100x688.
        const std::optional<QRect> at150 = QRect(0, 0, 1920, 1032);
        QTest::newRow("at 150 %, a window that fits stays")
            << 1.5 << QRect(0, 0, 1920, 1032) << false << false << at150
            << QStringList{"min 1100x688", "size 1280x688", "position 0,0"};
        QTest::newRow("maximised at 150 %: restored within the screen")
            << 1.5 << QRect(0, 0, 1920, 1032) << true << false << at150
            << QStringList{"min 1100x688", "size 1280x688", "position 0,0", "maximize"};
        // The right edge would be at 1000 + 1440 = 2440, beyond 1920. The size fits, so just the
        // position changes, to (1920 - 1440) / 2 = 240 and (1040 - 880) / 2 = 80.
        QTest::newRow("hanging off the screen: centred")
            << 1.0 << QRect(1000, 700, 1440, 880) << false << false << std::optional<QRect>(QRect(0, 0, 1920, 1040))
            << QStringList{"min 1100x700", "size 1440x880", "position 240,80"};
        // Both sides are cut to the screen, 1440 to 1280 and 880 to 680, which leaves no margin to
        // centre in.
        QTest::newRow("back on a smaller screen: fitted and centred")
            << 1.0 << QRect(100, 50, 1440, 880) << false << false << std::optional<QRect>(QRect(0, 0, 1280, 680))
            << QStringList{"min 1100x680", "size 1280x680", "position 0,0"};
        QTest::newRow("no screen known: as remembered")
            << 1.0 << QRect(100, 50, 1440, 880) << false << false << std::optional<QRect>()
            << QStringList{"min 1100x700", "size 1440x880", "position 100,50"};
        QTest::newRow("nothing remembered: only the minimum fitted")
            << 1.5 << QRect(0, 0, 1920, 1032) << false << true << at150 << QStringList{"min 1100x688"};
    }
    void returnFitsTheScreen()
    {
        QFETCH(double, scale);
        QFETCH(QRect, full);
        QFETCH(bool, maximized);
        QFETCH(bool, enterReadFails);
        QFETCH(std::optional<QRect>, available);
        QFETCH(QStringList, expected);
        RecordingWindow window;
        window.scale = scale;
        window.position = full.topLeft();
        window.size = full.size();
        window.maximized = maximized;
        window.available = available;
        CompactWindowSwitch windowSwitch(window);
        if (enterReadFails) {
            window.failing << QStringLiteral("outerSize");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[win\\] enter compact failed")));
        }
        windowSwitch.enterCompact();
        // The read fails for entering alone; the way back must have working reads.
        window.failing.clear();
        window.log.clear();

        windowSwitch.leaveCompact();

        // Skips the entries before the fitted minimum: the three flags, preceded by the small
        // minimum when a geometry was remembered.
        const qsizetype flags = enterReadFails ? 3 : 4;
        QCOMPARE(window.log.mid(flags), expected);
    }
};

// A QCoreApplication is enough, since no real window is opened.
QTEST_GUILESS_MAIN(CompactWindowSwitchTest)
#include "CompactWindowSwitchTest.moc"
