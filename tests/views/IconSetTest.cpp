/*
 * Checks the icon ids, the drawings behind them and the sheet that lays icons out in a grid. The
 * id lists are written out here by hand and compared with those of IconSet, so adding, removing or
 * moving an icon means editing both. Ids then go through IconImageProvider, which turns a request
 * such as "bolt?color=red" into an image whose pixels are inspected. IconSheet is configured
 * through its setters, asked which cell lies under a point, and painted straight into an image.
 * The provider's output serves as the reference for the sheet's painting.
 */
#include "views/style/IconImageProvider.h"
#include "views/style/IconSheet.h"
#include "views/style/IconSet.h"

#include <QPainter>
#include <QTest>

using namespace quenza;

namespace {

// The icon picker's ids, in picker order.
const QStringList pickerIds = {
    "f-smile",      "f-laugh",      "f-wink",        "f-love",      "f-star",      "f-neutral",  "f-surprise",
    "f-tongue",     "f-sleep",      "f-cry",         "f-angry",     "f-blush",     "f-sob",      "f-cool",
    "f-xeyes",      "f-kiss",       "f-sweat",       "f-uwu",       "f-money",     "f-shock",    "f-evil",
    "f-frown",      "f-annoyed",    "f-smileplus",   "f-skull",     "f-baby",      "f-dizzy",    "f-confused",
    "f-smug",       "f-scared",     "f-determined",  "f-pout",      "f-drowsy",    "f-curious",  "f-proud",
    "f-bored",      "g-heart",      "g-wave",        "g-thumb",     "g-peace",     "g-fist",     "g-ok",
    "g-heartcrack", "g-handheart",  "g-heartpulse",  "g-handshake", "g-thumbdown", "sym-female", "sym-male",
    "c-shirt",      "c-dress",      "c-skirt",       "c-pants",     "c-hoodie",    "c-cap",      "c-tophat",
    "c-bowtie",     "c-bow",        "p-glasses",     "o-ring",      "o-lipstick",  "o-bag",      "o-mirror",
    "o-crown",      "h-short",      "h-bob",         "h-twin",      "h-bun",       "h-pony",     "h-curl",
    "h-long",       "h-braid",      "h-bangs",       "h-odango",    "h-drill",     "h-wavy",     "h-side",
    "h-ahoge",      "b-head",       "b-torso",       "b-arm",       "b-leg",       "b-spine",    "b-shoulder",
    "b-hip",        "b-chest",      "pose-stand",    "pose-sit",    "pose-lean",   "pose-bow",   "pose-jump",
    "pose-cross",   "pose-tilt",    "pose-hip",      "p-cat",       "a-catears",   "a-paw",      "a-rabbit",
    "a-bear",       "a-dog",        "a-fox",         "a-bird",      "a-fish",      "l-turtle",   "l-bug",
    "a-butterfly",  "l-feather",    "l-bone",        "tail-up",     "tail-down",   "tail-curl",  "tail-fluff",
    "p-mic",        "x-confetti",   "x-sparkle",     "x-spark",     "l-wand",      "l-stars",    "o-balloon",
    "o-gift",       "o-cake",       "o-gem",         "l-diamond",   "l-trophy",    "l-medal",    "o-award",
    "o-flame",      "o-ghost",      "l-rocket",      "l-puzzle",    "l-dice",      "l-bot",      "l-origami",
    "o-infinity",   "l-cherry",     "l-apple",       "l-icecream",  "l-pizza",     "l-cookie",   "l-candy",
    "l-croissant",  "l-egg",        "l-carrot",      "l-drumstick", "l-soda",      "l-wine",     "o-coffee",
    "l-flower",     "l-sprout",     "l-clover",      "l-tree",      "l-banana",    "l-grape",    "l-sandwich",
    "l-donut",      "l-popcorn",    "l-beer",        "l-salad",     "l-citrus",    "l-milk",     "l-soup",
    "o-music",      "o-headphone",  "o-volume",      "o-mute",      "o-video",     "o-image",    "o-palette",
    "o-scissors",   "o-game",       "l-camera",      "l-film",      "l-clapper",   "l-tv",       "l-disc",
    "l-guitar",     "l-piano",      "o-cloud",       "o-rain",      "o-snow",      "o-rainbow",  "o-umbrella",
    "o-leaf",       "o-moonstar",   "sun",           "moon",        "droplet",     "o-clock",    "o-calendar",
    "l-mountain",   "l-compass",    "l-anchor",      "l-tent",      "l-plane",     "l-car",      "l-bike",
    "o-cloudsun",   "o-cloudmoon",  "o-cloudbolt",   "o-wind",      "o-sunrise",   "o-sunset",   "a-squirrel",
    "a-snail",      "l-footprints", "l-sofa",        "o-move",      "o-rotate",    "o-layers",   "o-focus",
    "o-crosshair",  "o-timer",      "o-activity",    "o-waves",     "o-webcam",    "o-keyboard", "o-blend",
    "o-monitor",    "o-contrast",   "o-fingerprint", "o-scanface",  "o-vibrate",   "sym-hash",   "sym-at",
    "sym-ast",      "sym-check",    "sym-cross",     "sym-badge",   "sym-shield",  "sym-atom",   "sym-percent",
    "sym-orbit",    "sym-dot",      "sym-target",    "o-bell",      "o-bulb",      "l-lamp",     "o-eye",
    "o-shield",     "o-flag",       "o-bookmark",    "l-book",      "o-tag",       "o-power",    "o-shuffle",
    "o-repeat",     "bolt",         "star",          "link",        "pin",         "snooze",     "gear",
    "play"};

// Given to hotkeys by the automatic icons, but not offered by the picker.
const QStringList automaticIds = {"a-dragon", "c-shoe", "reload"};

// The glyphs the views draw: title bar (minus, square, cross), top bar (magnifier, panel, pin, sun, moon,
// dots), side rail (play, stop, reload, sliders), cards and sections (bolt, link, snooze, plug, padlocks,
// check, camera, smile, card/list switch, arrows, empty circle), menus (globe, droplet, check, upload,
// download, trash, light bulb, pencil, open folder, power), dialogs and step editor (plus, clock, grip, warning, picture upload),
// compact window (expand, droplet, cross).
const QStringList interfaceIds = {
    "ui-minus",   "ui-square", "ui-x",        "ui-search",       "ui-panel",         "ui-pin",     "ui-sun",
    "ui-moon",    "ui-dots",   "ui-play",     "ui-stop",         "ui-reload",        "ui-sliders", "ui-bolt",
    "ui-link",    "ui-snooze", "ui-plug",     "ui-lock",         "ui-lock-open",     "ui-check",   "ui-camera",
    "ui-smile",   "ui-grid",   "ui-list",     "ui-chevron-left", "ui-chevron-right", "ui-circle",  "ui-globe",
    "ui-droplet", "ui-upload", "ui-download", "ui-trash",        "ui-bulb",          "ui-pencil",  "ui-plus",
    "ui-clock",   "ui-grip",   "ui-warning",  "ui-image-upload", "ui-expand",        "ui-folder",  "ui-power"};

// Counts pixels with any alpha above 0, so half-transparent edge pixels count too. A null image
// has no rows and gives 0, which makes a failed rendering look like an empty one to the callers.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

} // namespace

class IconSetTest : public QObject {
    Q_OBJECT

private slots:
    void pickerOrder()
    {
        // 36 rows of seven ids plus "play". Checking the count first reports an added or lost id
        // as a plain number before the lists are compared.
        QCOMPARE(pickerIds.size(), 253);
        // List equality compares position by position, so a mere change of order fails as well.
        QCOMPARE(IconSet::pickerIds(), pickerIds);
        QCOMPARE(IconSet::automaticIds(), automaticIds);
    }

    void everyNamedIdHasItsOwnDrawing_data()
    {
        QTest::addColumn<QString>("id");
        // Pointers let the loop walk the three lists without copying them. The id doubles as the
        // row's tag, so a failure names its icon.
        for (const QStringList *ids : {&pickerIds, &automaticIds, &interfaceIds})
            for (const QString &id : *ids)
                QTest::newRow(qPrintable(id)) << id;
    }
    void everyNamedIdHasItsOwnDrawing()
    {
        QFETCH(QString, id);
        // Must be checked apart from the rendering: the provider draws three dots for an unknown
        // id, so a non-empty image does not prove that the id exists.
        QVERIFY(IconSet::contains(id));
        QCOMPARE(IconSet::resourcePath(id), QStringLiteral(":/quenza/icons/%1.svg").arg(id));
        IconImageProvider provider;
        QSize size;
        // %23 is the URL-encoded "#", so the color asked for is #ff0000.
        const QImage image = provider.requestImage(id + QStringLiteral("?color=%23ff0000"), &size, QSize(48, 48));
        QCOMPARE(size, QSize(48, 48));
        // More than 20 of the 48 x 48 = 2304 pixels must carry ink: a low bar that thin drawings
        // can pass and a blank image cannot.
        QVERIFY2(opaquePixels(image) > 20, "the drawing renders no strokes");
    }

    void recoloredToTheRequest_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QColor>("color");
        QTest::newRow("encoded hash") << "bolt?color=%236c5ce7" << QColor(0x6c, 0x5c, 0xe7);
        QTest::newRow("raw hash") << "bolt?color=#6c5ce7" << QColor(0x6c, 0x5c, 0xe7);
        // A missing color and an unreadable one end in the same fallback, so a bad request still
        // gives a visible icon.
        QTest::newRow("no color: dark text") << "bolt" << QColor(0x0c, 0x0c, 0x0d);
        QTest::newRow("bad color: dark text") << "bolt?color=nope" << QColor(0x0c, 0x0c, 0x0d);
    }
    void recoloredToTheRequest()
    {
        QFETCH(QString, request);
        QFETCH(QColor, color);
        IconImageProvider provider;
        QSize size;
        // QSize() is invalid, meaning that no size is requested; the provider then picks 24 x 24
        // and reports it through `size`.
        const QImage image = provider.requestImage(request, &size, QSize());
        QCOMPARE(size, QSize(24, 24));
        int checked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Edge pixels are smoothed and partly transparent, and rounding can shift their
                // color. Fully opaque pixels carry the requested color exactly.
                if (pixel.alpha() == 255) {
                    QCOMPARE(pixel.rgb(), color.rgb());
                    ++checked;
                }
            }
        // Without this the test would pass on an image with no opaque pixel, since the loop would
        // compare nothing.
        QVERIFY(checked > 0);
    }

    void unknownIdDrawsThreeDots()
    {
        QVERIFY(!IconSet::contains(QStringLiteral("img-not-an-icon")));
        IconImageProvider provider;
        QSize size;
        // Both requests use the same color and size, so a difference between the images can come
        // only from the drawing.
        const QImage unknown = provider.requestImage(QStringLiteral("no-such-icon?color=red"), &size, QSize(32, 32));
        const QImage dots = provider.requestImage(QStringLiteral("ui-dots?color=red"), &size, QSize(32, 32));
        // Two blank images would also compare equal, so the dots must be shown to have ink first.
        QVERIFY(opaquePixels(dots) > 0);
        QCOMPARE(unknown, dots);
    }

    // The picker's sheet: 40 px cells 7 px apart, 4 to a row, the first cell left to the
    // view (upload), then "bolt", "star", "link", "pin", "gear".
    void sheetCellUnderThePointer_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("cell");
        QTest::newRow("leading cell") << QPointF(5, 5) << 0;
        // Cells repeat every 40 + 7 = 47 px, so x = 47 is the first position of column 1.
        QTest::newRow("first icon") << QPointF(47, 0) << 1;
        // Column 1 spans 47 up to 87 and row 0 spans 0 up to 40, with the end excluded.
        QTest::newRow("last edge of a cell") << QPointF(86.9, 39.9) << 1;
        QTest::newRow("gap between columns") << QPointF(88, 10) << -1;
        QTest::newRow("gap between rows") << QPointF(10, 42) << -1;
        // y = 50 lies in row 1, which spans 47 to 87, so the cell is 1 * 4 + 0 = 4.
        QTest::newRow("second row") << QPointF(10, 50) << 4;
        // Cell numbers include the leading cell: cell 5 holds the icon at index 4, "gear".
        QTest::newRow("second row, second cell: the last icon") << QPointF(50, 50) << 5;
        // x = 100 is in column 2, which gives cell 6, but one leading cell and five icons fill
        // just 0 to 5.
        QTest::newRow("past the last icon") << QPointF(100, 50) << -1;
        // 190 / 47 gives column 4, 2 px into a cell that is not there. Without a column check this
        // would come out as cell 4, in the next row.
        QTest::newRow("right of the last column") << QPointF(190, 10) << -1;
        // Rounding -1 / 47 towards zero would give row 0, so negative positions need a check of
        // their own.
        QTest::newRow("above") << QPointF(10, -1) << -1;
    }
    void sheetCellUnderThePointer()
    {
        QFETCH(QPointF, point);
        QFETCH(int, cell);
        IconSheet sheet;
        sheet.setColumns(4);
        sheet.setCellSize(40);
        sheet.setGap(7);
        sheet.setLeadingCells(1);
        sheet.setIcons({"bolt", "star", "link", "pin", "gear"});
        QCOMPARE(sheet.cellAt(point.x(), point.y()), cell);
        // Six cells in four columns make two rows: 2 * 40 + 7 = 87, with no gap after the last
        // row.
        QCOMPARE(sheet.implicitHeight(), 87.0);
    }

    // Every icon lands centred in its own cell; the hidden one leaves its cell empty.
    void sheetPaintsEachIconInItsCellButTheHiddenOne()
    {
        // Three columns put the leading cell, "bolt" and "star" in the first row, "link" and "pin"
        // in the second.
        IconSheet sheet;
        sheet.setColumns(3);
        sheet.setCellSize(40);
        sheet.setGap(7);
        sheet.setLeadingCells(1);
        sheet.setIconSize(24);
        sheet.setColor(Qt::red);
        sheet.setIcons({"bolt", "star", "link", "pin"});
        sheet.setHiddenIcon("link");
        sheet.setSize(QSizeF(133, 87));

        QImage canvas(QSize(133, 87), QImage::Format_ARGB32_Premultiplied);
        // A QImage made from a size starts with undefined pixels; without the fill, leftovers
        // would count as ink.
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        sheet.paint(&painter);
        // Painting is finished before the canvas is read.
        painter.end();
        // Counts the ink inside the 40 x 40 square of one cell, at the position the sheet itself
        // reports.
        const auto inkIn = [&](int cell) {
            const QPointF corner = sheet.cellPosition(cell);
            return opaquePixels(canvas.copy(QRectF(corner, QSizeF(40, 40)).toRect()));
        };
        // Cell 0 belongs to the view, so the sheet must paint nothing there.
        QCOMPARE(inkIn(0), 0);
        IconImageProvider provider;
        QSize size;
        const QImage bolt = provider.requestImage("bolt?color=red", &size, QSize(24, 24));
        // A 24 px icon in a 40 px cell has a margin of (40 - 24) / 2 = 8, so "bolt" starts at x =
        // 47 + 8 = 55, y = 8. It must match the provider's image pixel for pixel.
        QCOMPARE(canvas.copy(sheet.cellPosition(1).toPoint().x() + 8, 8, 24, 24), bolt);
        QVERIFY(inkIn(2) > 20);
        // "link" is icon 2, hence cell 3. Hiding it leaves a hole: "pin" is still in cell 4 and
        // does not move up.
        QCOMPARE(inkIn(3), 0);
        QVERIFY(inkIn(4) > 20);

        // Scrolled by a row and one row high: the second row is painted at the top.
        sheet.setViewTop(47);
        // The view top of 47 is one cell plus one gap, so row 1 starts at y = 0 and a height of 40
        // shows that row alone.
        sheet.setSize(QSizeF(133, 40));
        QImage row(QSize(133, 40), QImage::Format_ARGB32_Premultiplied);
        row.fill(Qt::transparent);
        QPainter rowPainter(&row);
        sheet.paint(&rowPainter);
        rowPainter.end();
        // Rows 47 to 86 of the first painting are the reference: scrolling may shift the icons but
        // not alter them, and the hidden cell stays empty.
        QCOMPARE(row, canvas.copy(0, 47, 133, 40));
    }
};

// The sheet and the provider render images, so this test uses QTEST_MAIN, which starts a GUI
// application when Qt GUI is linked, not the guiless variant.
QTEST_MAIN(IconSetTest)
#include "IconSetTest.moc"
