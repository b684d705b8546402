/*
 * Drives the window control, the tray and DesktopHost together, with a plain QWindow in place of
 * the real interface. Tray clicks and menu items are played by emitting or triggering them, and
 * the tests then look at the window's state and at the signals the host sends. The model lookup
 * tests build their own host with a lookup function that answers at once, and await it as a
 * coroutine while the test spins the event loop. A lookup that hangs is tried in a separate
 * process, because what counts there is that the process ends. Focus and window states are polled,
 * since the window system may report them later.
 */
#include "host/AppIcon.h"
#include "host/DesktopHost.h"
#include "host/LocalDataStore.h"
#include "host/MainWindowControl.h"
#include "host/TrayMenu.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quenza;

namespace {

// Gives "id=label" in menu order, so a comparison checks the order of the items as well.
QStringList menuItems(const TrayMenu &tray)
{
    QStringList items;
    for (QAction *action : tray.menu()->actions())
        items << action->objectName() + QLatin1Char('=') + action->text();
    return items;
}

// The picture is one flat colour; the tests use just its size and its encoded text.
QString pngDataUrl(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::cyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Looks an item up by its id, not its label, so it still works after updateTray(). Null when the
// menu has no such item.
QAction *menuItem(const TrayMenu &tray, const QString &id)
{
    for (QAction *action : tray.menu()->actions()) {
        if (action->objectName() == id)
            return action;
    }
    return nullptr;
}

// The Host's tray and window objects around one plain window. Where the machine has
// no notification area (offscreen) the tray icon is never shown, and its clicks are
// played by emitting QSystemTrayIcon::activated.
struct HostFixture {
    // Size and minimum are set before adopt(), which fits the window to the screen and shows it. A
    // test that has no tray passes false.
    explicit HostFixture(bool trayAvailable) : window(trayAvailable)
    {
        shown->setFlags(Qt::Window | Qt::FramelessWindowHint);
        shown->resize(1300, 700);
        shown->setMinimumSize(QSize(1190, 620));
        window.adopt(shown.get());
    }

    // Tests reset this pointer to play a main window that is gone.
    std::unique_ptr<QWindow> shown = std::make_unique<QWindow>();
    LocalDataStore dataStore{{[] { return Result<QString>::failure(QStringLiteral("unused")); },
                              [] { return Result<QString>::failure(QStringLiteral("unused")); }}};
    MainWindowControl window;
    TrayMenu tray{QIcon()};
    // Declared last because it is built from the three objects above it; it is therefore also the
    // first to go. The empty last argument is the model lookup, so tests that call readVtsModel()
    // make their own host.
    DesktopHost host{dataStore, window, tray, {}};
};

} // namespace

class WindowAndTrayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void adoptedWindowIsLabelledCentredShownAndFocused()
    {
        HostFixture f(true);
        QCOMPARE(f.shown->objectName(), QStringLiteral("main"));
        QVERIFY(f.shown->isVisible());
        const QRect available = f.shown->screen()->availableGeometry();
        QCOMPARE(f.shown->geometry().center(), available.center());
        // Fitted into a screen smaller than the window wants (800 x 600 offscreen).
        QVERIFY(available.contains(f.shown->geometry()));
        // The wanted minimum of 1190 x 620 has to come down as well: on an 800 x 600 screen it
        // would force the window back beyond the edges.
        QVERIFY(f.shown->minimumWidth() <= available.width() && f.shown->minimumHeight() <= available.height());
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.shown.get());
    }

    void nextWindowTakesThePlaceOfThePrevious()
    {
        HostFixture f(true);
        const QRect moved(40, 30, 1250, 660);
        f.shown->setGeometry(moved);
        // The window system may apply the new place later, so the test waits for it before letting
        // go of the window.
        QTRY_COMPARE(f.shown->geometry(), moved);
        // The control lets go before the window is destroyed, as in a reload.
        f.window.release(); // a reload lets go of the UI half's window ...
        f.shown.reset();
        QWindow next; // ... and builds a new one
        // A size unlike the remembered one, so the check below fails if the new window keeps its
        // own.
        next.resize(1440, 880);
        f.window.adopt(&next);
        // The remembered place is taken over exactly. It is not fitted again, even where the
        // offscreen screen is smaller than 1250 x 660.
        QCOMPARE(next.geometry(), moved);
        QVERIFY(next.isVisible());
    }

    void hideToTrayAndShowAgainKeepGeometry()
    {
        HostFixture f(true);
        const QRect before = f.shown->geometry();
        QVERIFY(f.host.hideToTray().ok());
        QVERIFY(!f.shown->isVisible());
        // A cloaked window still looks shown to Qt: the property tells the UI it is not.
        QVERIFY(f.shown->property(MainWindowControl::concealedProperty()).toBool());
        emit f.tray.icon()->activated(QSystemTrayIcon::Trigger); // left click
        QVERIFY(f.shown->isVisible());
        QVERIFY(!f.shown->property(MainWindowControl::concealedProperty()).toBool());
        // Hiding and showing must not centre or fit the window a second time.
        QCOMPARE(f.shown->geometry(), before);
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.shown.get());
    }

    void showingAgainPutsTheCompactWindowBackInTheTaskbar()
    {
#ifdef Q_OS_WIN
        QSKIP("the taskbar list cannot be read back here");
#endif
        HostFixture f(true);
        // The compact layout took the window out of the taskbar (a tool window here).
        f.shown->setFlags(Qt::Tool | Qt::FramelessWindowHint);
        QVERIFY(f.host.hideToTray().ok());
        emit f.tray.icon()->activated(QSystemTrayIcon::Trigger);
        // Compares the whole window type. Qt::Tool contains the Qt::Window bit, so testing for
        // that bit alone would pass without the change back.
        QCOMPARE(f.shown->flags() & Qt::WindowType_Mask, Qt::Window);
        // Resetting the type must leave the other flags as they were.
        QVERIFY(f.shown->flags() & Qt::FramelessWindowHint);
        QVERIFY(f.shown->isVisible());
    }

    void closeRequestHidesToTheTray()
    {
        HostFixture f(true);
        QSignalSpy quit(&f.host, &DesktopHost::quitRequested);
        // close() returns false when the window refuses the close event: the window lives on and
        // is just hidden.
        QVERIFY(!f.shown->close());
        QVERIFY(!f.shown->isVisible());
        QVERIFY(quit.isEmpty());
        QVERIFY(menuItem(f.tray, QStringLiteral("show")));
        menuItem(f.tray, QStringLiteral("show"))->trigger();
        QVERIFY(f.shown->isVisible());
    }

    void withoutTrayMinimiseMinimisesAndCloseQuits()
    {
        HostFixture f(false);
        QSignalSpy quit(&f.host, &DesktopHost::quitRequested);
        // Succeeds without a tray too, by minimising instead, so that the user can still reach the
        // window.
        QVERIFY(f.host.hideToTray().ok());
        QTRY_VERIFY(f.shown->windowStates() & Qt::WindowMinimized);
        // Qt still counts a minimised window as visible; a hidden one would have no way back here.
        QVERIFY(f.shown->isVisible());
        f.window.showMainWindow(); // a later copy's hand-over un-minimises
        QTRY_VERIFY(!(f.shown->windowStates() & Qt::WindowMinimized));
        // The close is refused in this case as well. Quitting is asked for through the signal,
        // exactly once, and is not a result of the window closing.
        QVERIFY(!f.shown->close());
        QCOMPARE(quit.size(), 1);
    }

    void hideWithoutMainWindowFails()
    {
        HostFixture f(true);
        // Destroyed without release(), so the control has to notice by itself that the window is
        // gone and report a failure.
        f.shown.reset();
        QVERIFY(!f.host.hideToTray().ok());
    }

    void trayHasDefaultLabelsUntilTheUiSendsItsOwn()
    {
        HostFixture f(true);
        QCOMPARE(f.tray.icon()->objectName(), QStringLiteral("main-tray"));
        QCOMPARE(f.tray.icon()->toolTip(), QStringLiteral("Quenza"));
        // These labels are in place before the interface has sent anything.
        QCOMPARE(menuItems(f.tray), (QStringList{"show=显示主界面", "expand=展开完整版", "quit=退出"}));
        QVERIFY(f.host.updateTray(QStringLiteral("Show window"), QStringLiteral("Expand & go"), QStringLiteral("Quit"))
                    .ok());
        // Qt reads a single "&" in a menu text as the mark of a shortcut letter, so the tray
        // doubles it to have it shown.
        QCOMPARE(menuItems(f.tray), (QStringList{"show=Show window", "expand=Expand && go", "quit=Quit"}));
        QCOMPARE(f.tray.icon()->contextMenu(), f.tray.menu());
    }

    void trayItemsAndClicks_data()
    {
        QTest::addColumn<QString>("item"); // a menu item id, or empty to use `reason`
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<bool>("expands");
        QTest::addColumn<bool>("quits");
        // The reason 0 in the three item rows is a filler that is not read.
        QTest::newRow("show item") << "show" << 0 << true << false << false;
        QTest::newRow("expand item") << "expand" << 0 << true << true << false;
        QTest::newRow("quit item") << "quit" << 0 << false << false << true;
        QTest::newRow("left click") << "" << int(QSystemTrayIcon::Trigger) << true << false << false;
        // A double click does what the expand item does: it shows the window and asks for the full
        // layout.
        QTest::newRow("double click") << "" << int(QSystemTrayIcon::DoubleClick) << true << true << false;
        QTest::newRow("middle click") << "" << int(QSystemTrayIcon::MiddleClick) << false << false << false;
        QTest::newRow("right click") << "" << int(QSystemTrayIcon::Context) << false << false << false;
    }

    void trayItemsAndClicks()
    {
        QFETCH(QString, item);
        QFETCH(int, reason);
        QFETCH(bool, shows);
        QFETCH(bool, expands);
        QFETCH(bool, quits);

        HostFixture f(true);
        // The window starts out hidden; otherwise the rows that expect it to be shown would pass
        // without any effect.
        QVERIFY(f.host.hideToTray().ok());
        QSignalSpy expand(&f.host, &HostServices::expandFullRequested);
        QSignalSpy quit(&f.host, &DesktopHost::quitRequested);
        // Labels sent by the UI must not break the items, which go by id.
        f.host.updateTray(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
        if (item.isEmpty())
            emit f.tray.icon()->activated(QSystemTrayIcon::ActivationReason(reason));
        else
            menuItem(f.tray, item)->trigger();
        QCOMPARE(f.shown->isVisible(), shows);
        QCOMPARE(expand.size(), expands ? 1 : 0);
        QCOMPARE(quit.size(), quits ? 1 : 0);
    }

    void expandWithoutMainWindowSendsNoEvent()
    {
        HostFixture f(true);
        f.shown.reset();
        QSignalSpy expand(&f.host, &HostServices::expandFullRequested);
        // Expanding needs a window to expand, so the request is dropped instead of being sent on.
        menuItem(f.tray, QStringLiteral("expand"))->trigger();
        QVERIFY(expand.isEmpty());
    }

    // The icon is drawn when a size is asked for, at that size: the tile's gradient
    // fills the middle of an edge, the rounded corner stays clear.
    void appIconDrawsAtTheAskedSize_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("tray") << 16;
        QTest::newRow("taskbar") << 32;
        QTest::newRow("size not in the list") << 40;
        QTest::newRow("large") << 256;
    }
    void appIconDrawsAtTheAskedSize()
    {
        QFETCH(int, side);
        const QIcon icon = AppIcon::create();
        QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
        const QImage drawn = icon.pixmap(side).toImage();
        QCOMPARE(drawn.size(), QSize(side, side));
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        // One row below the top edge, halfway along: (8, 1) for the 16 pixel icon. That is inside
        // the tile and away from the rounded corners.
        const QColor edge = drawn.pixelColor(side / 2, 1);
        QCOMPARE(edge.alpha(), 255);
        QVERIFY(edge.blue() > edge.red());
    }

    void modelLookupRunsOnAWorkerThread()
    {
        LocalDataStore dataStore{{}};
        MainWindowControl window(true);
        TrayMenu tray{QIcon()};
        // Written by the lookup on its own thread and read by the test after the result has
        // arrived, so the two do not meet.
        QThread *lookupThread = nullptr;
        DesktopHost host(dataStore, window, tray, [&](QString name, QString icon, QString hint) {
            lookupThread = QThread::currentThread();
            ModelLookupResult found;
            found.found = true;
            // Built from the hint and the name, so the path compared below also shows that the
            // arguments arrive in the right order.
            found.modelPath = hint + QLatin1Char('/') + name + QStringLiteral(".vtube.json");
            found.iconDataUrl = icon;
            return Result<ModelLookupResult>::success(found);
        });
        std::optional<Result<ModelLookupResult>> result;
        // The coroutine uses the captures held in this lambda object, so the lambda needs a name
        // and must live until the coroutine has ended.
        auto call = [&]() -> QCoro::Task<> {
            result.emplace(co_await host.readVtsModel(QStringLiteral("Hiyori"), QStringLiteral("icon.png"),
                                                      QStringLiteral("D:/models")));
        };
        // Runs up to the first wait. The event loop, turned by QTRY_VERIFY, carries it on once the
        // worker has answered.
        auto running = call();
        QTRY_VERIFY(result.has_value());
        QVERIFY(result->ok());
        QCOMPARE(result->value().modelPath, QStringLiteral("D:/models/Hiyori.vtube.json"));
        // The first half fails the test if the lookup was not called at all.
        QVERIFY(lookupThread && lookupThread != QThread::currentThread());
    }

    // The application waits for Qt's global pool when it ends: a search must not be there.
    void quitEndsTheProcessWhileAModelSearchIsStuck()
    {
#ifndef Q_OS_UNIX
        QSKIP("the stuck read is a pipe opened the blocking way");
#else
        QTemporaryDir scratch;
        const QString pipe = scratch.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QProcess quitting;
        // The helper program starts a lookup that opens this pipe for reading. With no writer that
        // open blocks, and the helper then leaves its event loop.
        quitting.start(QStringLiteral(QUENZA_STUCK_SEARCH_QUIT), {pipe});
        QVERIFY2(quitting.waitForStarted(), qPrintable(quitting.errorString()));
        // A process that ends as it should takes far less than these 30 seconds; the limit turns a
        // hang into a failed test.
        const bool ended = quitting.waitForFinished(30'000);
        if (!ended) {
            // Lets the search, and so the process, end.
            const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK the open fails at once when nobody has the pipe open for reading,
            // instead of making the test hang as well. Then there is nothing to close.
            if (writer >= 0)
                ::close(writer);
            quitting.waitForFinished();
        }
        // Checked after the clean-up above, so that a failure does not leave the stuck process
        // behind.
        QVERIFY2(ended, "the process did not end after its event loop");
        // Shows that the search was really under way when the loop ended; without it a helper that
        // quit too early would pass.
        QVERIFY(quitting.readAllStandardOutput().contains("searching"));
        QCOMPARE(quitting.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quitting.exitCode(), 0);
#endif
    }

    // The deck caches the icon in the data file, which every save rewrites whole.
    void modelIconComesAtTheSizeItIsDrawn_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QSize>("size"); // invalid: not a picture
        QTest::addColumn<bool>("unchanged");
        // The longer side comes down to 512 and the other keeps the proportion: 1500 * 512 / 3000
        // = 256.
        QTest::newRow("large") << pngDataUrl({3000, 1500}) << QSize(512, 256) << false;
        // Exactly at the limit, the text must come back as it was, without being encoded again.
        QTest::newRow("drawn size") << pngDataUrl({512, 512}) << QSize(512, 512) << true;
        // What cannot be read as a picture is passed on unchanged, not turned into an error.
        QTest::newRow("not a picture") << QStringLiteral("data:image/png;base64,aGVsbG8=") << QSize() << true;
        QTest::newRow("none") << QString() << QSize() << true;
    }

    void modelIconComesAtTheSizeItIsDrawn()
    {
        QFETCH(QString, icon);
        QFETCH(QSize, size);
        QFETCH(bool, unchanged);
        LocalDataStore dataStore{{}};
        MainWindowControl window(true);
        TrayMenu tray{QIcon()};
        DesktopHost host(dataStore, window, tray, [&](QString, QString, QString) {
            ModelLookupResult found;
            found.iconDataUrl = icon;
            return Result<ModelLookupResult>::success(found);
        });
        std::optional<Result<ModelLookupResult>> result;
        auto call = [&]() -> QCoro::Task<> {
            result.emplace(co_await host.readVtsModel(QStringLiteral("Hiyori"), QStringLiteral("icon.png"), {}));
        };
        auto running = call();
        QTRY_VERIFY(result.has_value());
        const QString answered = result->value().iconDataUrl;
        if (unchanged)
            QCOMPARE(answered, icon);
        // An empty icon stays empty and does not become a data URL without content.
        QVERIFY(answered.startsWith(QStringLiteral("data:image/png;base64,")) || icon.isEmpty());
        // Takes what follows the comma. For an empty answer indexOf() gives -1, so mid() starts at
        // 0 and the bytes, and with them the picture, are empty.
        const QByteArray bytes = QByteArray::fromBase64(
            answered.mid(answered.indexOf(QLatin1Char(',')) + 1).toLatin1());
        const QImage picture = QImage::fromData(bytes);
        // An invalid size in the table means that no picture must come out.
        QCOMPARE(picture.isNull(), !size.isValid());
        if (size.isValid())
            QCOMPARE(picture.size(), size);
    }
};

QTEST_MAIN(WindowAndTrayTest)
#include "WindowAndTrayTest.moc"
