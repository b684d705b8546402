// The window over the desktop Host and a data file that cannot be used as it stands: the
// window opens on what could be read, and the user is told once, in the window, in the
// language of the settings, where the original file was kept.
#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"

#include "deck/KeyValueStore.h"
#include "host/DesktopHost.h"
#include "host/LocalDataStore.h"
#include "host/MainWindowControl.h"
#include "host/TrayMenu.h"
#include "views/UiRuntime.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;
using namespace quenza::testing;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Sandbox {
    Sandbox() { QDir().mkpath(dataFolder); }
    QTemporaryDir tmp;
    const QString dataFolder = tmp.filePath(QStringLiteral("app/data"));
    const QString dataFile = dataFolder + QStringLiteral("/local-storage.json");
    LocalDataStore store{{
        [this] { return Result<QString>::success(tmp.filePath(QStringLiteral("roaming"))); },
        [this] { return Result<QString>::success(tmp.filePath(QStringLiteral("app/quenza"))); },
    }};
};

// One start of the program over the sandbox: the desktop Host with its data file writer.
struct Start {
    explicit Start(LocalDataStore &store) : host(store, window, tray, {}) {}
    ManualScheduler scheduler;
    SeededRandom random;
    FakeVtsTransport transport{scheduler};
    MainWindowControl window{true};
    TrayMenu tray{QIcon()};
    DesktopHost host;
    KeyValueStore kv;
    QObject shell;
    UiRuntime ui{{kv, host, scheduler, random, transport, [] { return FontFamilies{}; }, shell}};
    QQuickWindow *main = nullptr;

    bool open()
    {
        QSignalSpy created(&ui, &UiRuntime::mainWindowCreated);
        if (!ui.start() || created.isEmpty())
            return false;
        main = created.first().first().value<QQuickWindow *>();
        scheduler.advance(500); // the save after every start
        host.finishWrites();
        return true;
    }
    QQuickItem *banner() const { return main->findChild<QQuickItem *>(QStringLiteral("dataFileKeptBanner")); }
    bool bannerShown() const { return banner() && banner()->isVisible(); }
    QString bannerText(const char *name) const
    {
        QQuickItem *item = main->findChild<QQuickItem *>(QLatin1String(name));
        return item ? item->property("text").toString() : QString();
    }
};

} // namespace

class KeptDataFileWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theUserIsToldOnceWhereTheFileWasKept_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("told");
        const QString chinese = QStringLiteral("部分或全部已儲存的設定無法讀取");
        QTest::newRow("cut short") << QByteArray("{\"vts-multi-controller-config\":\"{\\\"lang") << chinese;
        QTest::newRow("empty") << QByteArray() << chinese;
        QTest::newRow("not UTF-8") << QByteArray("{\"a\":\"\xff\xfe\"}") << chinese;
        QTest::newRow("a list") << QByteArray("[]") << chinese;
        QTest::newRow("null") << QByteArray("null") << chinese;
        // What can be read is used, its language too.
        QTest::newRow("a member that is not text")
            << QByteArray("{\"vts-multi-controller-config\":\"{\\\"language\\\":\\\"English\\\"}\","
                          "\"vts-avatar:m1\":{\"src\":1}}")
            << QStringLiteral("Some or all of your saved settings could not be read");
    }

    void theUserIsToldOnceWhereTheFileWasKept()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, told);
        Sandbox box;
        {
            QFile file(box.dataFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        const QString kept = QDir::toNativeSeparators(box.dataFolder
                                                      + QStringLiteral("/local-storage.unreadable.json"));
        {
            Start start(box.store);
            QVERIFY(start.open());
            QTRY_VERIFY(start.bannerShown());
            QVERIFY(start.bannerText("dataFileKeptMessage").startsWith(told));
            QCOMPARE(start.bannerText("dataFileKeptPath"), kept);
            QCOMPARE(readBytes(kept), contents);

            // Dismissed, it stays away: later saves replace the good file without keeping it.
            start.ui.session()->dataFileKeptNotice().dismiss();
            start.ui.session()->deck()->store().setTheme(QStringLiteral("dark"));
            start.scheduler.advance(500);
            start.host.finishWrites();
            QCoreApplication::processEvents();
            QVERIFY(!start.bannerShown());
        }
        // The next start reads the file the last one wrote, and says nothing.
        Start next(box.store);
        QVERIFY(next.open());
        QCoreApplication::processEvents();
        QVERIFY(next.banner());
        QVERIFY(!next.bannerShown());
        QVERIFY(!QFileInfo::exists(box.dataFolder + QStringLiteral("/local-storage.unreadable-2.json")));
    }
};

QTEST_MAIN(KeptDataFileWindowTest)
#include "KeptDataFileWindowTest.moc"
