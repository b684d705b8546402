/*
 * Drives a TogglesGrid through direct calls with plain numbers, without cards on a screen. A drag
 * is a fixed sequence on one grid: beginDrag() hands over the card, its group and place, the card
 * area and the tabs; moveDrag() updates what is aimed at; endDrag() announces the result and
 * clears the drag. The caller says which card is under the pointer, by group and place, while the
 * grid itself finds the tab from the position. Between those calls dropTab(), roomShift() and
 * dragOffset() tell how things should look.
 */
#include "views/TogglesGrid.h"

#include <QSignalSpy>
#include <QTest>

using namespace quenza;

// The toggles section's measures and a card's drag: what a drop asks for, and where
// the cards of the dragged card's group stand meanwhile.
class TogglesGridTest : public QObject {
    Q_OBJECT
private slots:
    void measures_data();
    void measures();
    void columnAt_data();
    void columnAt();
    void drop_data();
    void drop();
    void roomWhileDragging_data();
    void roomWhileDragging();
    void dragStaysInTheCardArea();
};

// Columns are 10 px apart. Cards: (592 + 10) / (135 + 10) is 4.15, so four fit, and (425 + 10) /
// 145 is exactly three. At 300 px the minimum of three holds and the cards shrink to (300 - 2 *
// 10) / 3 = 93.3, cut to 93. Rows: (592 + 10) / (200 + 10) gives two, each (592 - 10) / 2 = 291
// wide.
void TogglesGridTest::measures_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("listView");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("cellWidth");
    QTest::addColumn<double>("cellHeight");
    QTest::addColumn<double>("rowGap");
    QTest::newRow("cards: as many 135 px columns as fit") << 592.0 << false << 4 << 135.0 << 135.0 << 10.0;
    QTest::newRow("cards: exactly three fit") << 425.0 << false << 3 << 135.0 << 135.0 << 10.0;
    QTest::newRow("cards: narrower, still three") << 300.0 << false << 3 << 93.0 << 93.0 << 10.0;
    QTest::newRow("rows: 200 px columns filling the width") << 592.0 << true << 2 << 291.0 << 38.0 << 6.0;
    QTest::newRow("rows: one column when narrow") << 150.0 << true << 1 << 150.0 << 38.0 << 6.0;
}

void TogglesGridTest::measures()
{
    QFETCH(double, width);
    QFETCH(bool, listView);
    TogglesGrid grid;
    QSignalSpy measured(&grid, &TogglesGrid::measuresChanged);
    grid.setWidth(width);
    grid.setListView(listView);
    // Asks only that a change was announced, not how often, as width and view are set one after
    // the other.
    QVERIFY(!measured.isEmpty());
    QTEST(grid.columns(), "columns");
    QTEST(grid.cellWidth(), "cellWidth");
    QTEST(grid.cellHeight(), "cellHeight");
    QTEST(grid.rowGap(), "rowGap");
}

// Columns start every 145 px, and each gap is split at its middle: the first gap runs from 135 to
// 145, so 139 still belongs to column 0 and 140 to column 1. Left of the first card the answer is
// -1, which callers must not use as an index.
void TogglesGridTest::columnAt_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("column");
    QTest::newRow("left of the first card") << -6.0 << -1;
    QTest::newRow("the first card's left edge") << 0.0 << 0;
    QTest::newRow("the first half of a gap") << 139.0 << 0;
    QTest::newRow("the second half of a gap") << 140.0 << 1;
    QTest::newRow("the fourth card") << 450.0 << 3;
}

void TogglesGridTest::columnAt()
{
    QFETCH(double, x);
    TogglesGrid grid;
    grid.setWidth(592);
    QTEST(grid.columnAt(x), "column");
}

namespace {

// Four columns of 135 px cards in a card area at (20, 100), 592 × 400, with one tab
// above it. The dragged card "a" is the first of group "faces".
const QRectF cardArea(20, 100, 592, 400);
// Its centre (60, 55) lies above the card area, which starts at y = 100, so a point there is
// outside the area but on the tab.
const QRectF categoryTab(20, 40, 80, 30);

// Sets the width before the drag starts, because the expected shifts count on four columns. The
// area and the tab share one coordinate system.
void beginDrag(TogglesGrid &grid)
{
    grid.setWidth(cardArea.width());
    const QVariantMap tab{{"tabId", "Colours"},
                          {"x", categoryTab.x()},
                          {"y", categoryTab.y()},
                          {"width", categoryTab.width()},
                          {"height", categoryTab.height()}};
    grid.beginDrag("a", "Smile", "faces", 0, cardArea, {tab});
}

} // namespace

// "tab" and "target" are the expected outcomes: the tab the card lands on, or the id of the card
// whose place it takes. At most one is filled in a row, and both are empty where the drop does
// nothing.
void TogglesGridTest::drop_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("hotkeyId");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("target");
    const QPointF inArea(200, 150);
    QTest::newRow("onto a card of its group") << inArea << "faces" << 2 << "c" << false << ""
                                              << "c";
    QTest::newRow("onto another group's card") << inArea << "colours" << 0 << "x" << false << ""
                                               << "";
    QTest::newRow("onto its own place") << inArea << "faces" << 0 << "a" << false << ""
                                        << "";
    QTest::newRow("onto no card") << inArea << "" << -1 << "" << false << ""
                                  << "";
    QTest::newRow("onto a tab") << categoryTab.center() << "" << -1 << "" << false << "Colours"
                                << "";
    // A card beyond the clipped edge of the area cannot be aimed at.
    QTest::newRow("below the card area") << QPointF(200, 520) << "faces" << 2 << "c" << false << ""
                                         << "";
    // Same input as the first row except for the flag, so only the cancelling can suppress the
    // reorder.
    QTest::newRow("cancelled") << inArea << "faces" << 2 << "c" << true << ""
                               << "";
}

void TogglesGridTest::drop()
{
    QFETCH(QPointF, at);
    QFETCH(QString, groupId);
    QFETCH(int, place);
    QFETCH(QString, hotkeyId);
    QFETCH(bool, cancelled);
    QFETCH(QString, tab);
    QFETCH(QString, target);
    TogglesGrid grid;
    QSignalSpy onTab(&grid, &TogglesGrid::droppedOnTab);
    QSignalSpy reordered(&grid, &TogglesGrid::reordered);
    beginDrag(grid);
    grid.moveDrag(at, groupId, place);
    // The tab must be known during the move already, before the drop.
    QCOMPARE(grid.dropTab(), tab);
    grid.endDrag(at, groupId, place, hotkeyId, cancelled);

    // However the drag ended, nothing of it may remain. For a drag over place 2, the card at place
    // 1 stood 145 px to the left until now.
    QVERIFY(!grid.dragging());
    QCOMPARE(grid.dropTab(), QString());
    QCOMPARE(grid.roomShift("faces", 1), QPointF());
    QCOMPARE(onTab.size(), tab.isEmpty() ? 0 : 1);
    if (!tab.isEmpty())
        QCOMPARE(onTab.first(), (QVariantList{"a", tab}));
    // The signal names the target by card id, not by place.
    QCOMPARE(reordered.size(), target.isEmpty() ? 0 : 1);
    if (!target.isEmpty())
        QCOMPARE(reordered.first(), (QVariantList{"a", target}));
}

// The dragged card "a" at place 0 of "faces" (four columns), over place `over`: the
// card at `place` stands `shift` away from its own place (one column is 145 px, one
// line 145 px).
void TogglesGridTest::roomWhileDragging_data()
{
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<int>("over");
    QTest::addColumn<int>("place");
    QTest::addColumn<QPointF>("shift");
    QTest::newRow("between moves one place back") << "faces" << 2 << 1 << QPointF(-145, 0);
    QTest::newRow("the target moves one place back") << "faces" << 2 << 2 << QPointF(-145, 0);
    QTest::newRow("after the target stays") << "faces" << 2 << 3 << QPointF();
    // Place 4 is the first column of the second line. Moving back to place 3 takes it three
    // columns right, 3 * 145 = 435, and one line up.
    QTest::newRow("back across a line break") << "faces" << 4 << 4 << QPointF(435, -145);
    QTest::newRow("the dragged card follows the pointer instead") << "faces" << 2 << 0 << QPointF();
    QTest::newRow("another group stays") << "colours" << 2 << 1 << QPointF();
    QTest::newRow("over no card nothing moves") << "faces" << -1 << 1 << QPointF();
}

void TogglesGridTest::roomWhileDragging()
{
    QFETCH(QString, groupId);
    QFETCH(int, over);
    QFETCH(int, place);
    TogglesGrid grid;
    beginDrag(grid);
    QVERIFY(grid.slides());
    const int before = grid.revision();
    grid.moveDrag(QPointF(200, 150), over < 0 ? QString() : QStringLiteral("faces"), over);
    // The revision must move on every row, even over no card, as it is the sign that roomShift()
    // has to be asked again.
    QVERIFY(grid.revision() != before);
    QTEST(grid.roomShift(groupId, place), "shift");
    // Reduced motion turns the sliding off even in the middle of a drag.
    grid.setReducedMotion(true);
    QVERIFY(!grid.slides());
}

void TogglesGridTest::dragStaysInTheCardArea()
{
    TogglesGrid grid;
    beginDrag(grid);
    // The card at (20, 100), pressed at its centre, pulled far left and up: it stops at
    // the area's corner; over the tab it follows the pointer out of the area.
    const QPointF origin(20, 100);
    // The offset is the pointer minus this point, then limited so that the card stays inside the
    // area.
    const QPointF press(87, 167);
    grid.moveDrag(QPointF(0, 0), QString(), -1);
    QCOMPARE(grid.dragOffset(origin, press, QPointF(0, 0), 135, 135), QPointF(0, 0));
    grid.moveDrag(QPointF(900, 900), QString(), -1);
    // The pointer moved by (813, 733), but the card stops at (457, 265), where its right edge is
    // 20 + 457 + 135 = 612, the right edge of the area.
    QCOMPARE(grid.dragOffset(origin, press, QPointF(900, 900), 135, 135), QPointF(592 - 135, 400 - 135));
    grid.moveDrag(categoryTab.center(), QString(), -1);
    QCOMPARE(grid.dropTab(), QStringLiteral("Colours"));
    // Over a tab the limit is lifted: (60, 55) - (87, 167) = (-27, -112), which is outside the
    // area.
    QCOMPARE(grid.dragOffset(origin, press, categoryTab.center(), 135, 135), categoryTab.center() - press);
}

QTEST_GUILESS_MAIN(TogglesGridTest)
#include "TogglesGridTest.moc"
