#include "FakeDesktopWindow.h"
#include "views/window/FloatingButtonControl.h"

#include <QSignalSpy>
#include <QtTest>

using namespace quenza;
using quenza::testing::ManualScheduler;

namespace {

constexpr int frameMs = 17;

// The control on a fake 1920 × 1080 desktop with the compact window at (100, 100).
struct Desk {
    // The order of these members matters: the window is built on the clock, the control on both
    // and the spy on the control, and they are destroyed in reverse.
    ManualScheduler clock;
    FakeDesktopWindow window{clock};
    FloatingButtonControl control{clock, window};
    QSignalSpy expands{&control, &FloatingButtonControl::expandRequested};

    Desk() { control.setFrameMs(frameMs); }

    // A press and release moving `by` logical pixels on the way.
    void click(QPointF by = {})
    {
        // No time passes between press and release, so the gap between two clicks is exactly what
        // the test puts on the clock.
        control.press({500, 500});
        control.move(QPointF(500, 500) + by);
        control.release();
    }
    // Drags the button so that it lands with its top-left at `button` (physical, scale 1).
    void dropButtonAt(QPoint button)
    {
        // The button's place follows from the window and the current quadrant, so this works again
        // after a drop has changed the quadrant.
        const QPoint from = window.position + CompactGeometry::buttonOffset(control.quadrant(), window.scale);
        control.press({500, 500});
        // The pointer travels in logical pixels, so the physical distance is divided by the scale.
        // It must reach the drag threshold on one axis, or the release is a click.
        control.move(QPointF(500, 500) + QPointF(button - from) / window.scale);
        // The frame puts the window under the pointer before the release, so a further move comes
        // from the drop itself.
        clock.advance(frameMs);
        control.release();
    }
};

} // namespace

class FloatingButtonControlTest : public QObject {
    Q_OBJECT
private slots:
    void clicksAndDoubleClicks_data()
    {
        QTest::addColumn<QList<int>>("clickTimes"); // ms from the first
        QTest::addColumn<QPointF>("wobble");        // pointer travel during each press, logical
        QTest::addColumn<int>("expands");
        QTest::addColumn<bool>("panelOpen");

        QTest::newRow("one click opens the panel after the window") << QList<int>{0} << QPointF() << 0 << true;
        QTest::newRow("two clicks 219 ms apart: back to the full window")
            << QList<int>{0, 219} << QPointF() << 1 << false;
        // Here the first click has already opened the panel when the second comes, and that one
        // closes it again.
        QTest::newRow("two clicks 221 ms apart: open, then closed") << QList<int>{0, 221} << QPointF() << 0 << false;
        // The double-click uses up the first two clicks; the third, only 50 ms later, starts
        // afresh and opens the panel.
        QTest::newRow("three quick clicks: a double-click, then a click")
            << QList<int>{0, 100, 150} << QPointF() << 1 << true;
        QTest::newRow("presses moving 14 px are clicks") << QList<int>{0, 50} << QPointF(14, 14) << 1 << false;
    }
    void clicksAndDoubleClicks()
    {
        QFETCH(QList<int>, clickTimes);
        QFETCH(QPointF, wobble);
        QFETCH(int, expands);
        QFETCH(bool, panelOpen);
        Desk desk;
        QSignalSpy toggles(&desk.control, &FloatingButtonControl::panelOpenChanged);
        int at = 0;
        for (int time : clickTimes) {
            // The times count from the first click and the clock advances by steps, hence the
            // difference.
            desk.clock.advance(time - at);
            at = time;
            desk.click(wobble);
        }
        // A single click takes effect only once no second one can follow, so the last click needs
        // time to settle.
        desk.clock.advance(1000);
        QCOMPARE(desk.expands.size(), expands);
        QCOMPARE(desk.control.panelOpen(), panelOpen);
        // With three clicks the last one does toggle the panel, so this holds for the two-click
        // rows only.
        if (expands > 0 && clickTimes.size() == 2)
            QVERIFY2(toggles.isEmpty(), "a double-click does not toggle the panel");
        QVERIFY(desk.window.moves.isEmpty());
    }

    void expandClosesThePanel()
    {
        Desk desk;
        desk.control.setPanelOpen(true);
        desk.control.expand();
        QVERIFY(!desk.control.panelOpen());
        QCOMPARE(desk.expands.size(), 1);
    }

    void dropInAnotherQuarterKeepsTheButtonStill()
    {
        Desk desk;
        // From the top-left quarter into the lower right one.
        desk.dropButtonAt({1400, 800});
        QVERIFY(desk.control.up());
        QVERIFY(desk.control.left());
        // The window moved at once so that the button, now at its bottom-right, stays put.
        QCOMPARE(desk.window.position, QPoint(1400 - 350, 800 - 550));
        // The button is hidden from the drop until the second frame after it.
        QVERIFY(!desk.control.buttonShown());
        desk.clock.advance(frameMs);
        QVERIFY(!desk.control.buttonShown());
        desk.clock.advance(frameMs);
        QVERIFY(desk.control.buttonShown());
        QCOMPARE(desk.control.dockEdgeName(), QString());

        // Within the same quarter nothing jumps or hides.
        const qsizetype moves = desk.window.moves.size();
        desk.dropButtonAt({1300, 700});
        // The one move is the drag's own frame; the release adds none, because (1330, 730), the
        // new centre, is in the same quarter.
        QCOMPARE(desk.window.moves.size(), moves + 1);
        QVERIFY(desk.control.buttonShown());
        QCOMPARE(desk.window.position, QPoint(1300 - 350, 700 - 550));
    }

    void dockedButtonTucksAndSlidesOut()
    {
        Desk desk;
        // The button is 2 px from the left edge, so the window is at x 2 - 10 = -8 when the drag
        // ends, and the slide starts from there.
        desk.dropButtonAt({2, 500});
        QCOMPARE(desk.control.dockEdgeName(), QStringLiteral("left"));
        const QPoint shown(-10, 490);
        const QPoint tucked(-56, 490);

        // Not hovered, panel closed: it tucks away over 200 ms, easing out.
        desk.clock.advance(frameMs);
        const QPoint first = desk.window.position;
        QVERIFY(first.x() < -8 && first.x() > tucked.x());
        // Frames do not divide 200 ms evenly: twelve of them take 204 ms, so the waits for a
        // finished slide are longer than 200 ms.
        desk.clock.advance(200);
        QCOMPARE(desk.window.position, tucked);

        desk.control.setHovered(true);
        desk.clock.advance(250);
        QCOMPARE(desk.window.position, shown);
        desk.control.setHovered(false);
        desk.clock.advance(250);
        QCOMPARE(desk.window.position, tucked);

        // The open panel keeps it out even after the pointer leaves.
        desk.control.setPanelOpen(true);
        desk.clock.advance(250);
        QCOMPARE(desk.window.position, shown);
        // Entering and leaving again gives the button a reason to tuck; the open panel outweighs
        // it until it is closed.
        desk.control.setHovered(true);
        desk.control.setHovered(false);
        desk.clock.advance(250);
        QCOMPARE(desk.window.position, shown);
        desk.control.closePanel();
        desk.clock.advance(250);
        QCOMPARE(desk.window.position, tucked);

        // Every step of a slide is one move per frame.
        for (qsizetype i = 1; i < desk.window.moves.size(); ++i)
            QVERIFY(desk.window.moves[i].atMs - desk.window.moves[i - 1].atMs >= frameMs);
    }

    // A button dropped on an edge, the pointer resting on it. Into another quarter the
    // button changes corners inside the window, and the view, still seeing its old place
    // under the pointer, reports the pointer gone: that must not tuck it. In the same
    // quarter such a report is the pointer leaving.
    void dropOnAnEdgeUnderThePointer_data()
    {
        QTest::addColumn<QPoint>("button"); // physical, where it is let go
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QPoint>("shown");  // the window with the button in full view
        QTest::addColumn<QPoint>("tucked"); // the window with the button tucked away
        QTest::addColumn<bool>("staysShown");

        QTest::newRow("right edge, from the left half")
            << QPoint(1880, 500) << "right" << QPoint(1860 - 350, 490) << QPoint(1906 - 350, 490) << true;
        QTest::newRow("bottom edge, from the top half")
            << QPoint(500, 1040) << "bottom" << QPoint(490, 1020 - 550) << QPoint(490, 1066 - 550) << true;
        QTest::newRow("bottom-right corner: right before bottom")
            << QPoint(1880, 1040) << "right" << QPoint(1510, 470) << QPoint(1556, 470) << true;
        QTest::newRow("left edge, same quarter")
            << QPoint(2, 500) << "left" << QPoint(-10, 490) << QPoint(-56, 490) << false;
        QTest::newRow("top edge, same quarter")
            << QPoint(500, 2) << "top" << QPoint(490, -10) << QPoint(490, -56) << false;
    }
    void dropOnAnEdgeUnderThePointer()
    {
        QFETCH(QPoint, button);
        QFETCH(QString, edge);
        QFETCH(QPoint, shown);
        QFETCH(QPoint, tucked);
        QFETCH(bool, staysShown);
        Desk desk;
        desk.control.setHovered(true);
        desk.dropButtonAt(button);
        QCOMPARE(desk.control.dockEdgeName(), edge);
        desk.control.setHovered(false);
        desk.clock.advance(250);
        QCOMPARE(desk.window.position, staysShown ? shown : tucked);
        if (!staysShown)
            return;
        QVERIFY(desk.control.hovered());

        // Once the button shows again, the pointer leaving tucks it as ever.
        desk.control.setHovered(true);
        desk.control.setHovered(false);
        desk.clock.advance(250);
        QCOMPARE(desk.window.position, tucked);
    }

    void aNewerSlideSupersedesTheRunningOne()
    {
        Desk desk;
        desk.dropButtonAt({2, 500});
        desk.clock.advance(250);
        desk.control.setHovered(true);
        // 51 ms of a 200 ms slide, so the window is caught between its two places.
        desk.clock.advance(3 * frameMs);
        const int midway = desk.window.position.x();
        QVERIFY(midway > -56 && midway < -10);
        desk.control.setHovered(false);
        // Drops the log so far, so that the loop sees only moves made after the pointer left.
        desk.window.moves.clear();
        desk.clock.advance(250);
        // Only the tucking slide moves the window now: straight back, never further out.
        QVERIFY(!desk.window.moves.isEmpty());
        for (const FakeDesktopWindow::Move &move : desk.window.moves)
            QVERIFY(move.position.x() <= midway);
        QCOMPARE(desk.window.position, QPoint(-56, 490));
    }

    void draggingLeavesTheEdge()
    {
        Desk desk;
        desk.dropButtonAt({2, 500});
        desk.clock.advance(250);
        desk.control.press({500, 500});
        desk.control.move({700, 500});
        // The edge is given up as soon as the press becomes a drag, before the window has moved.
        QCOMPARE(desk.control.dockEdgeName(), QString());
        QVERIFY(desk.control.dragging());
        desk.clock.advance(frameMs);
        QCOMPARE(desk.window.position, QPoint(-56 + 200, 490));
        desk.control.release();
        // Long enough for a whole slide: the button is now at x 154, far from the edge, and must
        // stay where it was let go.
        desk.clock.advance(250);
        QCOMPARE(desk.window.position, QPoint(144, 490));
        QVERIFY(!desk.control.dragging());
    }

    void hoverHintAfterOneSecond()
    {
        Desk desk;
        desk.control.setHovered(true);
        desk.clock.advance(999);
        QVERIFY(!desk.control.hintShown());
        desk.clock.advance(1);
        QVERIFY(desk.control.hintShown());
        desk.control.setHovered(false);
        QVERIFY(!desk.control.hintShown());

        // A press cancels the waiting hint.
        desk.control.setHovered(true);
        desk.clock.advance(500);
        desk.control.press({500, 500});
        // 1500 ms of hovering have passed by now, but the press ended the wait and holding the
        // button does not start a new one.
        desk.clock.advance(1000);
        QVERIFY(!desk.control.hintShown());
        desk.control.release();
        desk.control.setHovered(false);

        // No hint over the button of an open panel.
        desk.control.setPanelOpen(true);
        desk.control.setHovered(true);
        desk.clock.advance(1500);
        QVERIFY(!desk.control.hintShown());
    }

    // The mask follows what is drawn: the button where the quadrant puts it, the panel
    // while it shows; off again, the whole window takes the pointer.
    void inputAreasFollowTheButtonAndThePanel()
    {
        Desk desk;
        desk.control.setPanelSize(QSize(330, 500));
        desk.control.setInputMasked(true);
        QCOMPARE(desk.window.inputAreas, QList<QRect>{QRect(8, 8, 64, 64)});

        desk.control.setPanelShown(true);
        QCOMPARE(desk.window.inputAreas.size(), 2);
        desk.control.setPanelShown(false);

        // Into the lower right quarter: the button moves to the window's bottom-right corner.
        desk.dropButtonAt({1400, 800});
        QCOMPARE(desk.window.inputAreas, QList<QRect>{QRect(348, 548, 64, 64)});
        desk.control.setOverlayOpen(true);
        QCOMPARE(desk.window.inputAreas, QList<QRect>{QRect(0, 0, 420, 620)});

        desk.control.setInputMasked(false);
        QVERIFY(desk.window.inputAreas.isEmpty());
        desk.control.setOverlayOpen(false);
        QVERIFY2(desk.window.inputAreas.isEmpty(), "the full window takes the pointer everywhere");
    }

    void resetStartsAfresh()
    {
        Desk desk;
        // The centre (1430, 32) is in the top-right quarter and the top edge is 2 px away. No time
        // passes before the reset, so it meets a button that the change of quarter has just
        // hidden.
        desk.dropButtonAt({1400, 2});
        QCOMPARE(desk.control.dockEdgeName(), QStringLiteral("top"));
        desk.control.setPanelOpen(true);
        desk.control.setHovered(true);
        desk.control.reset();
        QVERIFY(!desk.control.panelOpen());
        QVERIFY(!desk.control.up());
        QVERIFY(!desk.control.left());
        QCOMPARE(desk.control.dockEdgeName(), QString());
        QVERIFY(desk.control.buttonShown());
        const qsizetype moves = desk.window.moves.size();
        // Long enough for a slide or a hint begun before the reset to show, had either survived
        // it.
        desk.clock.advance(1000);
        QCOMPARE(desk.window.moves.size(), moves);
        QVERIFY(!desk.control.hintShown());
    }
};

QTEST_GUILESS_MAIN(FloatingButtonControlTest)
#include "FloatingButtonControlTest.moc"
