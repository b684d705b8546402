#include "FakeHostServices.h"
#include "ManualScheduler.h"
#include "Timings.h"
#include "deck/KeyValueStore.h"
#include "views/LocalContentPolicy.h"
#include "views/RootViewEngine.h"
#include "views/UiRuntime.h"
#include "deck/DeckStore.h"
#include "FakeVtsTransport.h"
#include "SeededRandom.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// The QML module is linked in statically, so its plugin has to be referenced here for the import
// of Quenza to resolve.
Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;
using quenza::testing::FakeHostServices;
using quenza::testing::FakeVtsTransport;
using quenza::testing::ManualScheduler;
using quenza::testing::SeededRandom;

namespace {

// Members are built in the order they are declared and destroyed in reverse. The ui therefore
// comes last: the fakes it is given exist before it and outlive it. The transport likewise needs
// the scheduler above it.
struct Fixture {
    // With no argument the engine pointer is null, and the UI half makes its own engine.
    explicit Fixture(std::unique_ptr<RootViewEngine> firstEngine = {})
        : ui({store, host, scheduler, random, transport, [] { return FontFamilies{}; }, shell}, std::move(firstEngine))
    {
    }

    ManualScheduler scheduler;
    SeededRandom random;
    FakeVtsTransport transport{scheduler};
    FakeHostServices host;
    KeyValueStore store;
    QObject shell;
    UiRuntime ui;
};

} // namespace

class UiRuntimeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startRestoresBeforeTheMainWindowExists()
    {
        Fixture f;
        f.host.loadResult = Result<QByteArray>::success(QByteArrayLiteral(R"({"vts-custom-accents":"[]"})"));
        bool restoredFirst = false;
        connect(&f.ui, &UiRuntime::mainWindowCreated, this,
                [&] { restoredFirst = f.store.contains(QStringLiteral("vts-custom-accents")); });
        QVERIFY(f.ui.start());
        QVERIFY(restoredFirst);
        // The file holds what the store holds: nothing is saved until something changes.
        QVERIFY(!f.ui.session()->mirror().isSavePending());
        f.store.set(QStringLiteral("vts-custom-accents"), QStringLiteral("[\"#123456\"]"));
        QVERIFY(f.ui.session()->mirror().isSavePending());
    }

    // The clients wait for a frame that shows the deck whole, or for a second when no
    // frame comes.
    void clientsOpenOnceTheDeckIsShown()
    {
        Fixture f;
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        f.scheduler.runDue();
        QCOMPARE(f.transport.liveSocketCount(), 0);
        auto *window = created.first().first().value<QQuickWindow *>();
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        QVERIFY(swapped.wait());
        QTRY_VERIFY((f.scheduler.runDue(), f.transport.liveSocketCount() == 1));
        QVERIFY(window->property("contentReady").toBool());
    }

    void clientsOpenAfterAWhileWhenNoFrameComes()
    {
        Fixture f;
        QVERIFY(f.ui.start());
        // No event is processed here, so no frame is drawn.
        f.scheduler.advance(999);
        // The limit is 1000 ms: after 999 there is no socket, and the one millisecond below
        // completes it.
        QCOMPARE(f.transport.liveSocketCount(), 0);
        f.scheduler.advance(1);
        // Work that became due at that very moment may still be queued, so it is run before
        // counting.
        f.scheduler.runDue();
        QCOMPARE(f.transport.liveSocketCount(), 1);
    }

    void mainWindowIsFramelessTransparentAndSized()
    {
        Fixture f;
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        QCOMPARE(created.size(), 1);
        auto *window = created.first().first().value<QQuickWindow *>();
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("main"));
        QCOMPARE(window->title(), QStringLiteral("Quenza"));
        QVERIFY(window->flags() & Qt::FramelessWindowHint);
        QCOMPARE(window->color(), QColor(Qt::transparent));
        QCOMPARE(window->size(), QSize(1440, 880));
        QCOMPARE(window->minimumSize(), QSize(1190, 620));
        // The window must hold the very object handed to the runtime, so pointers are compared.
        QCOMPARE(window->property("shell").value<QObject *>(), &f.shell);
        // The deck views the window shows are the session's own.
        QCOMPARE(window->property("deck").value<QObject *>(), &f.ui.session()->deck()->deckView());
        QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("fullWindow")));
    }

    // The first frame carries the window's frame and bars; the columns and the
    // invisible resize zones follow it. The window counts as ready (what the start
    // measurement waits for) only once every column is drawn, at full strength.
    void theColumnsAreBuiltAfterTheFirstFrame()
    {
        Fixture f;
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        auto *window = created.first().first().value<QQuickWindow *>();
        QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("topBar")));
        QCOMPARE(window->property("contentReady").toBool(), false);
        QVERIFY(!window->findChild<QQuickItem *>(QStringLiteral("cardArea")));
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        QVERIFY(swapped.wait());
        QTRY_VERIFY(window->property("contentReady").toBool());
        for (const char *column : {"leftColumnContent", "middleColumnContent", "rightColumnContent"}) {
            const QQuickItem *item = window->findChild<QQuickItem *>(QLatin1String(column));
            QVERIFY(item->isVisible());
            QCOMPARE(item->opacity(), 1.0);
        }
        QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("cardArea")));
        QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("reloadButton")));
        QTRY_VERIFY(window->findChild<QQuickItem *>(QStringLiteral("resizeBottomRight")));
    }

    void aSuccessfulImportRebuildsTheUiOnTheImportedData()
    {
        Fixture f;
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        const QString file = QStringLiteral("/tmp/vts-config.json");
        // The path is just a key into the fake host's files; nothing is read from the disk.
        f.host.textFiles.insert(file, QStringLiteral(R"({"theme":"dark","language":"English"})"));
        QVERIFY(f.ui.session()->deck()->store().importSettingsFromFile(file).ok());
        // The rebuild comes after the import has returned, so the second window is awaited.
        QTRY_COMPARE(created.size(), 2);
        // The session has to be fetched after the rebuild, as a pointer taken earlier would belong
        // to the old UI half.
        DeckSession *deck = f.ui.session()->deck();
        QCOMPARE(deck->store().theme(), QStringLiteral("dark"));
        QCOMPARE(deck->translator().cur(), QStringLiteral("English"));
        QVERIFY(deck->theme().dark());
    }

    // The program makes the first UI half's engine before the host, so the root view's
    // types load meanwhile. A rebuilt half makes its own: the old one goes with its half.
    void anEngineMadeAheadServesTheFirstUiHalfOnly()
    {
        auto ahead = std::make_unique<RootViewEngine>();
        // The QPointer is taken before the engine is moved away. It turns null when the engine is
        // destroyed, which a raw pointer could not show.
        QPointer<QQmlEngine> aheadEngine = &ahead->engine();
        Fixture f(std::move(ahead));
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        QCOMPARE(qmlEngine(created.at(0).at(0).value<QQuickWindow *>()), aheadEngine.data());

        f.ui.reload();
        QTRY_COMPARE(created.size(), 2);
        QVERIFY(!aheadEngine);
        // The old engine is already gone here, so an engine on the second window has to be a new
        // one.
        QVERIFY(qmlEngine(created.at(1).at(0).value<QQuickWindow *>()));
    }

    void engineLoadsOnlyCompiledInAndInlineContent_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("resource") << "qrc:/Quenza/qml/Main.qml" << true;
        QTest::newRow("inline image") << "data:image/png;base64,iVBORw0KGgo=" << true;
        QTest::newRow("image provider") << "image://icons/star" << true;
        // File addresses are allowed under the Qt module folder given to the policy, here
        // /opt/qt/qml.
        QTest::newRow("Qt's own module") << "file:///opt/qt/qml/QtQuick/qmldir" << true;
        QTest::newRow("web") << "https://example.com/x.qml" << false;
        QTest::newRow("plain web") << "http://127.0.0.1:8001/x.png" << false;
        QTest::newRow("loose file") << "file:///tmp/Main.qml" << false;
        QTest::newRow("module beside the executable") << "file:///opt/quenza/QtQuick/qmldir" << false;
        // The text starts with the allowed folder, but the path resolves to /opt/qt/evil/qmldir,
        // so the comparison must use the resolved path.
        QTest::newRow("climbing out of Qt's folder") << "file:///opt/qt/qml/../evil/qmldir" << false;
        // A plain prefix match would accept qml-extra; the folder name has to end where the
        // allowed one does.
        QTest::newRow("folder with the same prefix") << "file:///opt/qt/qml-extra/qmldir" << false;
    }

    void engineLoadsOnlyCompiledInAndInlineContent()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        LocalContentPolicy policy(QStringLiteral("/opt/qt/qml"));
        // A refused address comes back as an empty QUrl, and an allowed one comes back unchanged.
        QCOMPARE(policy.intercept(QUrl(url), QQmlAbstractUrlInterceptor::QmlFile), allowed ? QUrl(url) : QUrl());
    }

    // On a small or highly scaled screen the Host fits the window, and its minimum, into
    // the screen: the full layout takes that size, however far below the usual one.
    void fullLayoutFollowsAWindowFittedToASmallScreen()
    {
        Fixture f;
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        auto *window = created.first().first().value<QQuickWindow *>();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *fullWindow = window->findChild<QQuickItem *>(QStringLiteral("fullWindow"));
        const QSize fitted(1092, 582); // 1366 x 768 at 125 %, less the taskbar
        window->setMinimumSize(fitted);
        window->resize(fitted);
        QTRY_COMPARE(fullWindow->size(), QSizeF(fitted));
    }

    void compactRequestChangesLayoutAndWindowAndTheExpandEventReturns_data()
    {
        QTest::addColumn<QByteArray>("reducedMotion");
        QTest::addColumn<int>("fadeOutMs");
        // Fade length in milliseconds; with reduced motion the layout switches without the clock
        // moving.
        QTest::newRow("animated") << QByteArray("0") << 230;
        QTest::newRow("reduced motion") << QByteArray("1") << 0;
    }

    void compactRequestChangesLayoutAndWindowAndTheExpandEventReturns()
    {
        QFETCH(QByteArray, reducedMotion);
        QFETCH(int, fadeOutMs);
        qputenv("QUENZA_REDUCED_MOTION", reducedMotion);
        Fixture f;
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        qunsetenv("QUENZA_REDUCED_MOTION");
        auto *window = created.first().first().value<QQuickWindow *>();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *compactLayout = window->findChild<QQuickItem *>(QStringLiteral("compactLayout"));
        auto *fullWindow = window->findChild<QQuickItem *>(QStringLiteral("fullWindow"));
        DeckStore &store = f.ui.session()->deck()->store();

        // The top bar's Compact button.
        QVERIFY(QMetaObject::invokeMethod(window->findChild<QQuickItem *>(QStringLiteral("compactButton")), "clicked"));
        QVERIFY(store.compactOpen());
        if (fadeOutMs > 0) {
            f.scheduler.advance(fadeOutMs - 1);
            QCOMPARE(window->size(), QSize(1440, 880));
            f.scheduler.advance(1);
        }
        QVERIFY(compactLayout->property("active").toBool());
        // Made from its file with the session's views.
        QTRY_VERIFY(compactLayout->property("item").value<QObject *>());
        QCOMPARE(compactLayout->property("item").value<QObject *>()->property("deck").value<QObject *>(),
                 &f.ui.session()->deck()->deckView());
        QVERIFY(!fullWindow->isVisible());
        QTRY_COMPARE(window->size(), QSize(420, 620));
        QCOMPARE(window->minimumSize(), QSize(80, 80));
        // Hidden, the full layout keeps its size: its lists are not squeezed and re-laid out.
        QTRY_COMPARE(window->contentItem()->size(), QSizeF(420, 620));
        QCOMPARE(fullWindow->size(), QSizeF(1440, 880));
#ifndef Q_OS_WIN
        QCOMPARE(window->flags() & Qt::WindowType_Mask, Qt::Tool);
#endif

        // The tray's expand item.
        emit f.host.expandFullRequested();
        QVERIFY(!store.compactOpen());
        f.scheduler.advance(fadeOutMs);
        QVERIFY(!compactLayout->property("active").toBool());
        QVERIFY(fullWindow->isVisible());
        QTRY_COMPARE(window->size(), QSize(1440, 880));
        QCOMPARE(window->minimumSize(), QSize(1100, 700));
        QCOMPARE(window->flags() & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(window->flags() & Qt::FramelessWindowHint);
    }

    void reloadSavesFirstThenBuildsTheUiAgain()
    {
        Fixture f;
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        QPointer<QQuickWindow> oldWindow = created.first().first().value<QQuickWindow *>();
        QList<QQuickWindow *> leaving; // checked while the window still exists
        connect(&f.ui, &UiRuntime::mainWindowAboutToBeDestroyed, this, [&](QQuickWindow *window) {
            QVERIFY(oldWindow);
            leaving << window;
        });

        f.store.set(QStringLiteral("vts-multi-controller-config"), QStringLiteral(R"({"imported":true})"));
        f.ui.reload();
        // The save happens before anything is torn down...
        QCOMPARE(f.host.saveAttempts,
                 QStringList{QStringLiteral("{\"vts-multi-controller-config\":\"{\\\"imported\\\":true}\"}")});
        QVERIFY(oldWindow);
        const QQuickWindow *oldAddress = oldWindow.data();
        // ... and the new UI half restores from what was just saved.
        const int loadsBefore = f.host.loadCalls;
        QTRY_COMPARE(created.size(), 2);
        QCOMPARE(leaving, QList<QQuickWindow *>{const_cast<QQuickWindow *>(oldAddress)});
        QTRY_VERIFY(!oldWindow);
        QCOMPARE(f.host.loadCalls, loadsBefore + 1);
        QCOMPARE(f.store.value(QStringLiteral("vts-multi-controller-config")), QStringLiteral(R"({"imported":true})"));

        // The old mirror is gone: one change means one save, from the new mirror.
        f.scheduler.advance(testing::timing::mirrorSaveMs);
        f.host.saveAttempts.clear();
        f.store.set(QStringLiteral("k"), QStringLiteral("v"));
        f.scheduler.advance(testing::timing::mirrorSaveMs);
        QCOMPARE(f.host.saveAttempts.size(), 1);
    }

    // The Host answers the flush's save only later (a large file written on its own
    // thread): the UI half is rebuilt after that, never before.
    void reloadWaitsForTheSaveToLand()
    {
        Fixture f;
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        f.host.holdSaves = true;
        f.store.set(QStringLiteral("vts-custom-accents"), QStringLiteral(R"(["#123456"])"));
        f.ui.reload();
        // A rebuild is a queued call: delivering what is posted would run one now.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(created.size(), 1);
        QCOMPARE(f.host.loadCalls, 1);
        f.host.holdSaves = false;
        f.host.releaseHeldSaves();
        QTRY_COMPARE(created.size(), 2);
        QCOMPARE(f.host.loadCalls, 2);
        QCOMPARE(f.store.value(QStringLiteral("vts-custom-accents")), QStringLiteral(R"(["#123456"])"));
    }

    // In the main window as built: what is typed while a dialog is open goes to the
    // dialog, not to the field behind it, and the field has the focus again once it closes.
    void anOpenDialogHoldsTheMainWindowsKeyboard_data()
    {
        QTest::addColumn<QString>("behind");
        QTest::addColumn<DialogRequest>("request");
        QTest::addColumn<QString>("dialogField");
        QTest::newRow("search box, cycle editor")
            << QStringLiteral("searchField") << DialogRequest::newCycle() << QStringLiteral("cycleName");
        QTest::newRow("port field, loop editor")
            << QStringLiteral("portField") << DialogRequest::of(DialogKind::Loop) << QString();
    }

    void anOpenDialogHoldsTheMainWindowsKeyboard()
    {
        QFETCH(QString, behind);
        QFETCH(DialogRequest, request);
        QFETCH(QString, dialogField);
        Fixture f;
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        auto *window = created.first().first().value<QQuickWindow *>();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        DeckStore &store = f.ui.session()->deck()->store();
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = window->findChild<QQuickItem *>(behind)));
        QVERIFY(QMetaObject::invokeMethod(field, "focusInput"));
        QVERIFY(field->property("inputFocused").toBool());
        const size_t instances = store.instances().size();

        store.setDialog(request);
        for (const char key : {'8', '0', '0', '4'})
            QTest::keyClick(window, key);
        QTest::keyClick(window, Qt::Key_Return);

        if (!dialogField.isEmpty()) {
            auto *typedInto = window->findChild<QQuickItem *>(dialogField);
            QVERIFY(typedInto);
            QCOMPARE(typedInto->property("text").toString(), QStringLiteral("8004"));
        }
        QCOMPARE(field->property("text").toString(), QString());
        QCOMPARE(store.searchQuery(), QString());
        QCOMPARE(store.instances().size(), instances);
        QVERIFY(!field->property("inputFocused").toBool());

        store.setDialog(std::nullopt);
        QVERIFY(field->property("inputFocused").toBool());
    }

    // A save the Host refuses is told in the window, once, with the system's reason.
    void failedSaveIsToldOnceInTheWindow()
    {
        Fixture f;
        f.host.saveError = QStringLiteral("Read-only file system");
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        auto *window = created.first().first().value<QQuickWindow *>();
        auto *banner = window->findChild<QQuickItem *>(QStringLiteral("saveFailureBanner"));
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());
        f.scheduler.advance(testing::timing::mirrorSaveMs);
        QTRY_VERIFY(banner->isVisible());
        bool showsReason = false;
        for (QObject *child : banner->findChildren<QObject *>()) {
            if (child->property("text").toString().contains(QStringLiteral("Read-only file system")))
                showsReason = true;
        }
        QVERIFY(showsReason);

        f.ui.session()->saveFailureNotice().dismiss();
        QVERIFY(!banner->isVisible());
        f.store.set(QStringLiteral("k"), QStringLiteral("v"));
        f.scheduler.advance(testing::timing::mirrorSaveMs);
        QCOMPARE(f.host.saveAttempts.size(), 2);
        QVERIFY(!banner->isVisible());
    }
};

// Real windows and frames are needed, so this runs on a GUI application and not a core one.
QTEST_MAIN(UiRuntimeTest)
#include "UiRuntimeTest.moc"
