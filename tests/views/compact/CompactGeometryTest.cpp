/*
 * Checks the arithmetic that places a small round-trip of button, window and panel on the screen,
 * with plain points, rectangles and scales as input and no real window. Nearly every case is a row
 * in a table: a _data slot fills the columns, and Qt Test runs the slot of the same name once per
 * row, fetching those columns by name. The tables build on each other, as a button position gives
 * a quadrant, the quadrant gives the button's offset inside the window, and edge plus offset give
 * the docked window position. Buttons are given by their top-left corner, in physical pixels.
 */
#include "views/compact/CompactGeometry.h"

#include <QtTest>

using namespace quenza;

// Qt Test keeps column values by metatype, and the docking tables have DockEdge columns. The macro
// has to stand at global scope with the qualified name, before the first use of the type in a
// column.
Q_DECLARE_METATYPE(quenza::DockEdge)

class CompactGeometryTest : public QObject {
    Q_OBJECT
private slots:
    // The flags name the way the window unfolds, not where the button is: a button at the top
    // right gives up = false, left = true. The button's centre is its corner plus 30 px times the
    // scale, compared strictly with the monitor's middle. QRect::center() would not do for that
    // middle: for 1920 x 1080 it rounds down to (959, 539), and the next centred row would flip.
    void quadrantFollowsTheButtonsCentre_data()
    {
        QTest::addColumn<QPoint>("button");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("left");

        const QRect hd(0, 0, 1920, 1080);
        QTest::newRow("top-left") << QPoint(100, 100) << 1.0 << hd << false << false;
        QTest::newRow("top-right") << QPoint(1500, 100) << 1.0 << hd << false << true;
        QTest::newRow("bottom-left") << QPoint(100, 900) << 1.0 << hd << true << false;
        QTest::newRow("bottom-right") << QPoint(1500, 900) << 1.0 << hd << true << true;
        // The centre itself is neither right of nor below the centre.
        QTest::newRow("centred on the middle") << QPoint(930, 510) << 1.0 << hd << false << false;
        // 931 + 30 = 961 and 511 + 30 = 541, just beyond the middle at (960, 540), so both flags
        // turn at once.
        QTest::newRow("one pixel past the middle") << QPoint(931, 511) << 1.0 << hd << true << true;
        // Measured from the monitor the button is on, not from the desktop's origin.
        QTest::newRow("left half of a second monitor")
            << QPoint(2100, 100) << 1.0 << QRect(1920, 0, 1920, 1080) << false << false;
        QTest::newRow("monitor left of the main one")
            << QPoint(-300, 700) << 1.0 << QRect(-1920, 0, 1920, 1080) << true << true;
        // At 150 % the button is 90 physical pixels: its centre at 1395 + 45 is right of 1440.
        QTest::newRow("scaled button's centre") << QPoint(1396, 700) << 1.5 << QRect(0, 0, 2880, 1620) << false << true;
        // 1395 + 45 is exactly 1440, half of 2880, and equality does not count as past the middle.
        // Vertically 700 + 45 = 745 stays above 810.
        QTest::newRow("scaled, just left of the centre")
            << QPoint(1395, 700) << 1.5 << QRect(0, 0, 2880, 1620) << false << false;
    }
    void quadrantFollowsTheButtonsCentre()
    {
        QFETCH(QPoint, button);
        QFETCH(double, scale);
        QFETCH(QRect, monitor);
        QFETCH(bool, up);
        QFETCH(bool, left);
        const Quadrant quadrant = CompactGeometry::quadrantAt(button, scale, monitor);
        QCOMPARE(quadrant.up, up);
        QCOMPARE(quadrant.left, left);
    }

    // The offset runs from the window's corner to the button's corner. The button sits 10 px in
    // from the two window sides its quadrant selects, and the result is scaled to physical pixels.
    void buttonOffsetPerQuadrant_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("left");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("top-left") << false << false << 1.0 << QPoint(10, 10);
        // In the unscaled 420 x 620 window the far sides give 420 - 10 - 60 = 350 and 620 - 10 -
        // 60 = 550.
        QTest::newRow("bottom-right") << true << true << 1.0 << QPoint(350, 550);
        QTest::newRow("top-right at 150 %") << false << true << 1.5 << QPoint(525, 15);
        // 10 * 1.25 = 12.5 and 550 * 1.25 = 687.5, and both halves round up. Truncating would put
        // the button a pixel off in each direction.
        QTest::newRow("bottom-left at 125 %, rounded") << true << false << 1.25 << QPoint(13, 688);
    }
    void buttonOffsetPerQuadrant()
    {
        QFETCH(bool, up);
        QFETCH(bool, left);
        QFETCH(double, scale);
        QFETCH(QPoint, offset);
        // The braces fill the quadrant by position, up first and then left. Both are bools, so a
        // swap would still compile; the rows with just one flag set would catch it.
        QCOMPARE(CompactGeometry::buttonOffset({up, left}, scale), offset);
    }

    // An edge counts as reached when the button's near side is within 3 px times the scale of it.
    // The edges are tried in a fixed order and the first match wins, even if a later edge is
    // nearer.
    void dockEdgesAreTestedLeftRightTopBottom_data()
    {
        QTest::addColumn<QPoint>("button");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<DockEdge>("edge");

        const QRect hd(0, 0, 1920, 1080);
        QTest::newRow("2 px from the left") << QPoint(2, 500) << 1.0 << hd << DockEdge::Left;
        QTest::newRow("3 px from the left: still within") << QPoint(3, 500) << 1.0 << hd << DockEdge::Left;
        QTest::newRow("4 px from the left: free") << QPoint(4, 500) << 1.0 << hd << DockEdge::None;
        // The right side of the button is at 1857 + 60 = 1917, exactly 3 px short of 1920, so this
        // is the last position that docks; the next row is one pixel too far.
        QTest::newRow("touching the right") << QPoint(1857, 500) << 1.0 << hd << DockEdge::Right;
        QTest::newRow("4 px from the right: free") << QPoint(1856, 500) << 1.0 << hd << DockEdge::None;
        QTest::newRow("touching the top") << QPoint(800, 0) << 1.0 << hd << DockEdge::Top;
        QTest::newRow("touching the bottom") << QPoint(800, 1020) << 1.0 << hd << DockEdge::Bottom;
        QTest::newRow("top-left corner: left wins") << QPoint(0, 0) << 1.0 << hd << DockEdge::Left;
        // The button is 1 px from the left and 0 px from the bottom, so choosing the nearest edge
        // would give Bottom here.
        QTest::newRow("bottom-left corner: left wins") << QPoint(1, 1020) << 1.0 << hd << DockEdge::Left;
        QTest::newRow("top-right corner: right wins") << QPoint(1860, 0) << 1.0 << hd << DockEdge::Right;
        QTest::newRow("bottom-right corner: right wins") << QPoint(1860, 1020) << 1.0 << hd << DockEdge::Right;
        QTest::newRow("middle: free") << QPoint(900, 500) << 1.0 << hd << DockEdge::None;
        // The tolerance grows with the scale: 4.5 physical pixels at 150 %.
        QTest::newRow("4 px at 150 %") << QPoint(4, 500) << 1.5 << QRect(0, 0, 2880, 1620) << DockEdge::Left;
        QTest::newRow("5 px at 150 %") << QPoint(5, 500) << 1.5 << QRect(0, 0, 2880, 1620) << DockEdge::None;
        // 1526 + 90 = 1616 leaves 4 px to the bottom at 1620, inside the 4.5 px tolerance. With an
        // unscaled 60 px button the gap would be 34 px and nothing would dock.
        QTest::newRow("bottom at 150 %: 90 px button")
            << QPoint(1000, 1526) << 1.5 << QRect(0, 0, 2880, 1620) << DockEdge::Bottom;
        QTest::newRow("second monitor's left edge")
            << QPoint(1921, 500) << 1.0 << QRect(1920, 0, 1920, 1080) << DockEdge::Left;
    }
    void dockEdgesAreTestedLeftRightTopBottom()
    {
        QFETCH(QPoint, button);
        QFETCH(double, scale);
        QFETCH(QRect, monitor);
        QFETCH(DockEdge, edge);
        QCOMPARE(CompactGeometry::dockEdge(button, scale, monitor), edge);
    }

    // Docking pulls the button flush with its edge, whatever gap the drop left, and keeps its
    // position along that edge. The window may therefore start off the monitor, as only the button
    // has to meet the edge.
    void dockedWindowPositions_data()
    {
        QTest::addColumn<DockEdge>("edge");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QPoint>("button"); // where it was dropped
        QTest::addColumn<QPoint>("shown");
        QTest::addColumn<QPoint>("tucked");

        const QRect hd(0, 0, 1920, 1080);
        const QRect hd150(0, 0, 2880, 1620);
        // Window = button − offset; a tucked button keeps 14 px (21 at 150 %) on screen.
        QTest::newRow("left") << DockEdge::Left << 1.0 << hd << QPoint(2, 500) << QPoint(-10, 490) << QPoint(-56, 490);
        // Shown, the button is at 1920 - 60 = 1860 and the window at 1860 - 350 = 1510. Tucked,
        // the button is at 1920 - 14 = 1906 and the window at 1556. The height follows the drop:
        // 300 - 10 = 290.
        QTest::newRow("right") << DockEdge::Right << 1.0 << hd << QPoint(1858, 300) << QPoint(1510, 290)
                               << QPoint(1556, 290);
        QTest::newRow("top") << DockEdge::Top << 1.0 << hd << QPoint(800, 1) << QPoint(790, -10) << QPoint(790, -56);
        QTest::newRow("bottom") << DockEdge::Bottom << 1.0 << hd << QPoint(1200, 1019) << QPoint(850, 470)
                                << QPoint(850, 516);
        QTest::newRow("left at 150 %") << DockEdge::Left << 1.5 << hd150 << QPoint(3, 750) << QPoint(-15, 735)
                                       << QPoint(-84, 735);
        QTest::newRow("right at 150 %") << DockEdge::Right << 1.5 << hd150 << QPoint(2788, 300) << QPoint(2265, 285)
                                        << QPoint(2334, 285);
        QTest::newRow("top at 150 %") << DockEdge::Top << 1.5 << hd150 << QPoint(1000, 2) << QPoint(985, -15)
                                      << QPoint(985, -84);
        QTest::newRow("bottom at 150 %") << DockEdge::Bottom << 1.5 << hd150 << QPoint(2000, 1528) << QPoint(1475, 705)
                                         << QPoint(1475, 774);
        // The edge is the monitor's own right side, 1920 + 1920 = 3840: shown 3840 - 60 - 350 =
        // 3430, tucked 3840 - 14 - 350 = 3476.
        QTest::newRow("right edge of a second monitor") << DockEdge::Right << 1.0 << QRect(1920, 0, 1920, 1080)
                                                        << QPoint(3779, 200) << QPoint(3430, 190) << QPoint(3476, 190);
    }
    void dockedWindowPositions()
    {
        QFETCH(DockEdge, edge);
        QFETCH(double, scale);
        QFETCH(QRect, monitor);
        QFETCH(QPoint, button);
        QFETCH(QPoint, shown);
        QFETCH(QPoint, tucked);
        // The record as a drop makes it: the edge found and the offset of the new quadrant.
        QCOMPARE(CompactGeometry::dockEdge(button, scale, monitor), edge);
        // The quadrant comes from the drop position, before the button is pulled to the edge, and
        // the same offset serves both the shown and the tucked position.
        const QPoint offset = CompactGeometry::buttonOffset(CompactGeometry::quadrantAt(button, scale, monitor), scale);
        const DockRecord dock{edge, offset, monitor, button, scale};

        QCOMPARE(CompactGeometry::dockedWindowPosition(dock, true), shown);
        QCOMPARE(CompactGeometry::dockedWindowPosition(dock, false), tucked);
        // What stays of a tucked button on the monitor is the strip.
        const QRect tuckedButton(CompactGeometry::dockedWindowPosition(dock, false) + offset,
                                 QSize(1, 1) * CompactGeometry::buttonSize(scale));
        const QRect visible = tuckedButton.intersected(monitor);
        // The strip is measured across the docked edge: the width for left and right, the height
        // for top and bottom. Along the edge the button stays visible in full, so the other
        // dimension would give 60 px instead of 14.
        const int strip = (edge == DockEdge::Left || edge == DockEdge::Right) ? visible.width() : visible.height();
        QCOMPARE(strip, qRound(14 * scale));
    }

    // The box is the union of all monitors, with a fixed fallback for an empty list. Clamping
    // keeps the whole button inside it, so the far limits are the box's sides less the scaled
    // button size.
    void boundingBoxAndClamping_data()
    {
        QTest::addColumn<QList<QRect>>("monitors");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPoint>("button");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QPoint>("clamped");

        const QList<QRect> none;
        const QList<QRect> pair{QRect(0, 0, 1920, 1080), QRect(1920, -200, 2560, 1440)};
        QTest::newRow("no monitor: 1920 x 1080")
            << none << 1.0 << QPoint(500, 500) << QRect(0, 0, 1920, 1080) << QPoint(500, 500);
        QTest::newRow("no monitor, past the bottom-right")
            << none << 1.0 << QPoint(5000, 5000) << QRect(0, 0, 1920, 1080) << QPoint(1860, 1020);
        QTest::newRow("no monitor, past the top-left")
            << none << 1.0 << QPoint(-40, -3) << QRect(0, 0, 1920, 1080) << QPoint(0, 0);
        QTest::newRow("two monitors: across the seam")
            << pair << 1.0 << QPoint(1900, 100) << QRect(0, -200, 4480, 1440) << QPoint(1900, 100);
        // The result lies above the first monitor, which starts at y = 0: the limit is the top of
        // the common box, -200, not that of the monitor below the button.
        QTest::newRow("two monitors: above the lower one")
            << pair << 1.0 << QPoint(100, -500) << QRect(0, -200, 4480, 1440) << QPoint(100, -200);
        // The second monitor ends at 1920 + 2560 = 4480 and -200 + 1440 = 1240. Less the 90 px
        // button, the limits are 4390 and 1150.
        QTest::newRow("two monitors: far right at 150 %")
            << pair << 1.5 << QPoint(9000, 1300) << QRect(0, -200, 4480, 1440) << QPoint(4390, 1150);
    }
    void boundingBoxAndClamping()
    {
        QFETCH(QList<QRect>, monitors);
        QFETCH(double, scale);
        QFETCH(QPoint, button);
        QFETCH(QRect, box);
        QFETCH(QPoint, clamped);
        QCOMPARE(CompactGeometry::boundingBox(monitors), box);
        QCOMPARE(CompactGeometry::clampButton(button, scale, box), clamped);
    }

    // Only what the window draws takes the pointer: clicks beside it reach what lies beneath.
    void inputAreasAreTheDrawnParts_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<bool>("hintShown");
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<QList<QRect>>("areas");

        // The 60 px button at (10, 10) with 2 px added on each side. These areas are in unscaled
        // window coordinates, as no scale goes into the call.
        const QRect topLeftButton(8, 8, 64, 64);
        const QRect bottomRightButton(348, 548, 64, 64);
        QTest::newRow("closed, top-left: the button alone")
            << false << false << false << false << false << QList<QRect>{topLeftButton};
        QTest::newRow("closed, bottom-right")
            << true << true << false << false << false << QList<QRect>{bottomRightButton};
        QTest::newRow("closed, top-right")
            << false << true << false << false << false << QList<QRect>{QRect(348, 8, 64, 64)};
        // The panel's column 330 x 500, 80 px from the button's edge, with room around it.
        QTest::newRow("open, top-left") << false << false << true << false << false
                                        << QList<QRect>{topLeftButton, QRect(0, 56, 364, 548)};
        // The panel spans x 80 to 410 and y 40 to 540. With 24 px around it the area would reach x
        // = 434, so it is cut at the window's width of 420, which leaves 364.
        QTest::newRow("open, bottom-right: unfolding up and left")
            << true << true << true << false << false << QList<QRect>{bottomRightButton, QRect(56, 16, 364, 548)};
        QTest::newRow("hint below the button")
            << false << false << false << true << false << QList<QRect>{topLeftButton, QRect(0, 70, 420, 48)};
        QTest::newRow("hint above a button at the bottom")
            << true << true << false << true << false << QList<QRect>{bottomRightButton, QRect(0, 502, 420, 48)};
        // The one rectangle replaces the button's and the panel's areas instead of joining them.
        QTest::newRow("a menu or a dialog: the whole window")
            << false << false << true << false << true << QList<QRect>{QRect(0, 0, 420, 620)};
    }
    void inputAreasAreTheDrawnParts()
    {
        QFETCH(bool, up);
        QFETCH(bool, left);
        QFETCH(bool, panelShown);
        QFETCH(bool, hintShown);
        QFETCH(bool, overlay);
        QFETCH(QList<QRect>, areas);
        const CompactParts parts{.quadrant = {.up = up, .left = left},
                                 .panelShown = panelShown,
                                 .panel = QSize(330, 500),
                                 .hintShown = hintShown,
                                 .overlay = overlay};
        // Lists compare element by element, so the order counts too: the button's area comes
        // first, then the panel's or the hint's.
        QCOMPARE(CompactGeometry::inputAreas(parts), areas);
    }

    void easeOutStartsFastAndEndsAtOne()
    {
        QCOMPARE(CompactGeometry::easeOut(0), 0.0);
        // A cubic curve: 1 - (1 - 0.5)³ = 0.875, so most of the way is covered in the first half.
        QCOMPARE(CompactGeometry::easeOut(0.5), 0.875);
        QCOMPARE(CompactGeometry::easeOut(1), 1.0);
        // Progress past the end is held at 1; unclamped, the cubic would give 1 + 0.7³ = 1.343 and
        // overshoot the target.
        QCOMPARE(CompactGeometry::easeOut(1.7), 1.0);
    }
};

// Monitors and scales are passed in as values, so a core application without a GUI is enough and
// the test needs no display.
QTEST_GUILESS_MAIN(CompactGeometryTest)
#include "CompactGeometryTest.moc"
