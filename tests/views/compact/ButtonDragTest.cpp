/*
 * Checks how ButtonDrag turns pointer travel into window moves, on a fake desktop window and a
 * clock that runs only when a test advances it. A test presses, moves, lets a frame pass and
 * releases; the release gives a drop if the press became a drag and nothing if it stayed a click.
 * The pointer is in logical pixels and the window in physical ones, so the scale is applied in
 * between. The fake window logs its moves with their times, which is what the checks on the frame
 * rate read.
 */
#include "FakeDesktopWindow.h"
#include "views/compact/ButtonDrag.h"

#include <QtTest>

using namespace quenza;
using quenza::testing::ManualScheduler;

namespace {
// Milliseconds per frame, handed to ButtonDrag; advancing the clock by this much lets a waiting
// window move happen.
constexpr int frameMs = 17;
}

class ButtonDragTest : public QObject {
    Q_OBJECT
private slots:
    void thresholdAndBounds_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QList<QRect>>("monitors");
        QTest::addColumn<QPoint>("start");    // the window, physical
        QTest::addColumn<bool>("upLeft");     // the button at the bottom-right
        QTest::addColumn<QPointF>("pointer"); // moved by, logical
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<QPoint>("landed"); // the window, physical

        const QList<QRect> hd{QRect(0, 0, 1920, 1080)};
        // The threshold holds per axis: 14 and 14 are almost 20 px along the diagonal, yet still a
        // click.
        QTest::newRow("14 px on both axes: a click")
            << 1.0 << hd << QPoint(100, 100) << false << QPointF(14, -14) << false << QPoint(100, 100);
        QTest::newRow("15 px: a drag") << 1.0 << hd << QPoint(100, 100) << false << QPointF(15, 0) << true
                                       << QPoint(115, 100);
        // At 150 % the threshold is in physical pixels: 9 logical is 13.5, 10 is 15.
        QTest::newRow("150 %: 9 logical px is a click")
            << 1.5 << hd << QPoint(100, 100) << false << QPointF(0, 9) << false << QPoint(100, 100);
        QTest::newRow("150 %: 10 logical px is a drag")
            << 1.5 << hd << QPoint(100, 100) << false << QPointF(0, 10) << true << QPoint(100, 115);
        // The button is held inside, not the window: it stops at 1920 - 60 and 1080 - 60, and the
        // window starts 10 px left of and above it.
        QTest::newRow("held inside the monitor's right and bottom")
            << 1.0 << hd << QPoint(1000, 300) << false << QPointF(3000, 3000) << true << QPoint(1850, 1010);
        // The button stops at (0, 0) and sits at (350, 550) in its window, so the window hangs out
        // to (-350, -550).
        QTest::newRow("held inside the top-left, button at the window's bottom-right")
            << 1.0 << hd << QPoint(500, 300) << true << QPointF(-3000, -3000) << true << QPoint(-350, -550);
        QTest::newRow("no monitor reported: 1920 x 1080")
            << 1.0 << QList<QRect>() << QPoint(1000, 300) << false << QPointF(3000, -3000) << true << QPoint(1850, -10);
        // Both monitors count as one area 3840 px wide: 3840 - 60 - 10 = 3770.
        QTest::newRow("across two monitors")
            << 1.0 << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)} << QPoint(1000, 300) << false
            << QPointF(5000, 0) << true << QPoint(3770, 300);
    }
    void thresholdAndBounds()
    {
        QFETCH(double, scale);
        QFETCH(QList<QRect>, monitors);
        QFETCH(QPoint, start);
        QFETCH(bool, upLeft);
        QFETCH(QPointF, pointer);
        QFETCH(bool, dragged);
        QFETCH(QPoint, landed);
        ManualScheduler clock;
        FakeDesktopWindow window(clock);
        window.scale = scale;
        window.monitors = monitors;
        window.position = start;
        ButtonDrag drag(clock, window, frameMs);

        const QPointF pressed(700.5, 400.5);
        drag.press(pressed, {upLeft, upLeft});
        QCOMPARE(drag.move(pressed + pointer), dragged);
        // The window moves on the frame, not inside move(), so a frame must pass before the
        // position is read.
        clock.advance(frameMs);
        QCOMPARE(window.position, landed);
        const std::optional<ButtonDrag::Drop> drop = drag.release();
        QCOMPARE(drop.has_value(), dragged);
        if (drop) {
            QCOMPARE(drop->windowPosition, landed);
            QCOMPARE(drop->buttonPosition, landed + CompactGeometry::buttonOffset({upLeft, upLeft}, scale));
        }
    }

    void onePositionPerFrameWithTheLatestTarget()
    {
        ManualScheduler clock;
        FakeDesktopWindow window(clock);
        ButtonDrag drag(clock, window, frameMs);
        drag.press({500, 500}, {});

        // A burst of pointer moves inside one frame: one move, to the last place.
        for (int i = 1; i <= 40; ++i)
            drag.move({500.0 + 20 + i, 500.0 + i});
        // Only the target changes until the frame ends; the last one, 60 right and 40 down of the
        // press, replaces the 39 before it.
        QVERIFY(window.moves.isEmpty());
        clock.advance(frameMs);
        QCOMPARE(window.moves.size(), 1);
        QCOMPARE(window.position, QPoint(100 + 60, 100 + 40));

        // Two seconds of moves every 4 ms: never two window moves in one frame.
        for (int t = 0; t < 2000; t += 4) {
            drag.move({520.0 + t / 10.0, 540.0});
            clock.advance(4);
        }
        // Neighbours in the log are compared, so one pair closer than a frame fails. The count
        // below allows 17 + 4 = 21 ms per move: 2000 / 21 is 95, less one is 94.
        for (qsizetype i = 1; i < window.moves.size(); ++i)
            QVERIFY2(
                window.moves[i].atMs - window.moves[i - 1].atMs >= frameMs,
                qPrintable(
                    QStringLiteral("moves at %1 and %2 ms").arg(window.moves[i - 1].atMs).arg(window.moves[i].atMs)));
        // ...and the window keeps up: a move at most one pointer event after each frame.
        QVERIFY(window.moves.size() >= 2000 / (frameMs + 4) - 1);

        // No pointer moves, no window moves.
        const qsizetype before = window.moves.size();
        // A target still waiting here could land during these 200 ms and break the equality, so
        // the count has to be taken with none pending.
        clock.advance(200);
        QCOMPARE(window.moves.size(), before);
    }

    void releaseLandsTheLastMoveAndStopsTheFrames()
    {
        ManualScheduler clock;
        FakeDesktopWindow window(clock);
        ButtonDrag drag(clock, window, frameMs);
        drag.press({500, 500}, {});
        drag.move({600, 500});
        // Let go before the frame: the window still lands under the pointer, once.
        const std::optional<ButtonDrag::Drop> drop = drag.release();
        QVERIFY(drop);
        QCOMPARE(window.position, QPoint(200, 100));
        // More than five frames pass: a frame left running after the release would show up as a
        // second move.
        clock.advance(100);
        QCOMPARE(window.moves.size(), 1);
        // A move after the release is no drag.
        QVERIFY(!drag.move({900, 900}));
        clock.advance(100);
        QCOMPARE(window.moves.size(), 1);
    }

    void unknownWindowPlaceLeavesOnlyAClick()
    {
        ManualScheduler clock;
        FakeDesktopWindow window(clock);
        window.positionReadFails = true;
        ButtonDrag drag(clock, window, frameMs);
        drag.press({500, 500}, {});
        // The pointer went 400 px, far over the threshold, but without a starting position there
        // is nothing to move from. The press stays active until the release, which then gives no
        // drop, just as for a click.
        QVERIFY(!drag.move({900, 900}));
        clock.advance(100);
        QVERIFY(window.moves.isEmpty());
        QVERIFY(drag.active());
        QVERIFY(!drag.release());
        QVERIFY(!drag.active());
    }
};

QTEST_GUILESS_MAIN(ButtonDragTest)
#include "ButtonDragTest.moc"
