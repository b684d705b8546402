/*
 * Checks how a window's rectangle and smallest size are fitted to a screen. The data tables give a
 * screen area in physical pixels together with its scale, and the test functions compare the
 * logical rectangle that WindowFit computes from them. One pair of functions places a window
 * afresh in the middle of the area; the other starts from a place the window already has.
 */
#include "host/WindowFit.h"

#include <QtTest>

using namespace quenza;

namespace {

// Logical pixels, to be held against the area after its division by the scale: a width of 1440
// fits into 1920 at 100 %, but not at 150 %, where 1280 are left.
const QSize fullSize{1440, 880};
const QSize startMinimum{1190, 620};

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT
private slots:
    // Screens as the system reports their available area (physical, less a taskbar).
    void fitsIntoTheScreenAndCentres_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("fittedMinimum");

        QTest::newRow("1920 x 1080 at 100 %: as wanted, centred")
            << QRect(0, 0, 1920, 1040) << 1.0 << fullSize << startMinimum << QRect(240, 80, 1440, 880) << startMinimum;
        QTest::newRow("1920 x 1080 at 150 %: the whole area, the minimum kept")
            << QRect(0, 0, 1920, 1032) << 1.5 << fullSize << startMinimum << QRect(0, 0, 1280, 688) << startMinimum;
        // 1366 / 1.25 = 1092.8 and 728 / 1.25 = 582.4 are cut down to whole pixels, as rounding up
        // would reach past the screen. The minimum of 1190 x 620 is larger both ways and comes
        // down to the same size.
        QTest::newRow("1366 x 768 at 125 %: the minimum shrinks to the area")
            << QRect(0, 0, 1366, 728) << 1.25 << fullSize << startMinimum << QRect(0, 0, 1092, 582) << QSize(1092, 582);
        QTest::newRow("1280 x 720 at 100 %: the whole area")
            << QRect(0, 0, 1280, 680) << 1.0 << fullSize << startMinimum << QRect(0, 0, 1280, 680) << startMinimum;
        // The area is 1706 x 933 after cutting. The space left over is 266 and 53, and half of it
        // is 133 and 26, with the half pixel dropped.
        QTest::newRow("2560 x 1440 at 150 %: as wanted, whole pixels")
            << QRect(0, 0, 2560, 1400) << 1.5 << fullSize << startMinimum << QRect(133, 26, 1440, 880) << startMinimum;
        QTest::newRow("3840 x 2160 at 200 %")
            << QRect(0, 0, 3840, 2100) << 2.0 << fullSize << startMinimum << QRect(240, 85, 1440, 880) << startMinimum;
        // The origin is divided by the scale like the size: -1920 / 1.5 = -1280.
        QTest::newRow("a screen left of the primary at 150 %")
            << QRect(-1920, 0, 1920, 1080) << 1.5 << fullSize << startMinimum << QRect(-1280, 0, 1280, 720)
            << startMinimum;
        QTest::newRow("taskbar at the top: below it")
            << QRect(0, 60, 1920, 1020) << 1.5 << fullSize << startMinimum << QRect(0, 40, 1280, 680) << startMinimum;
        // The size is raised to the minimum before it is centred: (1920 - 1190) / 2 = 365 and
        // (1040 - 620) / 2 = 210.
        QTest::newRow("wanted below the minimum: the minimum")
            << QRect(0, 0, 1920, 1040) << 1.0 << QSize(800, 500) << startMinimum << QRect(365, 210, 1190, 620)
            << startMinimum;
    }
    void fitsIntoTheScreenAndCentres()
    {
        QFETCH(QRect, available);
        QFETCH(double, scale);
        QFETCH(QSize, wanted);
        QFETCH(QSize, minimum);
        QFETCH(QRect, geometry);
        QFETCH(QSize, fittedMinimum);

        const WindowFit fit = WindowFit::centred(available, scale, wanted, minimum);

        QCOMPARE(fit.geometry, geometry);
        QCOMPARE(fit.minimum, fittedMinimum);
        // Holds for a window that fills the area too, since QRect::contains counts an equal
        // rectangle as inside.
        QVERIFY(WindowFit::logicalArea(available, scale).contains(fit.geometry));
    }

    // A window that has a place stays there while it lies inside the area.
    void keepsAPlaceInsideTheArea_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QRect>("geometry");

        QTest::newRow("inside: stays") << QRect(0, 0, 1920, 1040) << 1.0 << QRect(100, 50, 1300, 700)
                                       << QRect(100, 50, 1300, 700);
        QTest::newRow("filling the area exactly: stays")
            << QRect(0, 0, 1920, 1032) << 1.5 << QRect(0, 0, 1280, 688) << QRect(0, 0, 1280, 688);
        // The right edge would be at 1000 + 1300 = 2300, past 1920. The place is given up but the
        // size stays: (1920 - 1300) / 2 = 310 and (1040 - 700) / 2 = 170.
        QTest::newRow("hanging off the right: centred")
            << QRect(0, 0, 1920, 1040) << 1.0 << QRect(1000, 50, 1300, 700) << QRect(310, 170, 1300, 700);
        QTest::newRow("larger than the screen at 150 %: fitted")
            << QRect(0, 0, 1920, 1032) << 1.5 << QRect(-80, -80, 1440, 880) << QRect(0, 0, 1280, 688);
    }
    void keepsAPlaceInsideTheArea()
    {
        QFETCH(QRect, available);
        QFETCH(double, scale);
        QFETCH(QRect, place);
        QFETCH(QRect, geometry);

        QCOMPARE(WindowFit::kept(available, scale, place, QSize(1100, 700)).geometry, geometry);
    }
};

QTEST_GUILESS_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
