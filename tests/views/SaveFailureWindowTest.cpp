// The window over a real data store on a disk that refuses the save: a folder where the
// data file belongs, a data folder that became read-only, a full disk. The file on disk
// keeps what it held, the window keeps working, and the user is told once, in the
// window, in the language of the settings.
#include "FakeVtsTransport.h"
#include "FilesAsAnotherUser.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"

#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "host/HostServices.h"
#include "host/LocalDataStore.h"
#include "views/UiRuntime.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/resource.h>
#endif

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;
using namespace quenza::testing;

namespace {

// The Host's data commands over a data store in a sandbox, run where they are called.
class DiskHost final : public HostServices {
public:
    explicit DiskHost(LocalDataStore &store) : m_store(store) {}
    Result<QByteArray> loadQuenzaLocalData() override { return m_store.load(); }
    QCoro::Task<Result<void>> saveQuenzaLocalData(DataFileContents contents) override
    {
        co_return m_store.save(contents.toJson());
    }
    QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString, QString, QString) override
    {
        co_return Result<ModelLookupResult>::failure(QStringLiteral("no model files here"));
    }
    Result<void> updateTray(const QString &, const QString &, const QString &) override
    {
        return Result<void>::success();
    }
    Result<void> hideToTray() override { return Result<void>::success(); }
    Result<void> writeTextFile(const QString &, const QString &) override { return Result<void>::success(); }
    Result<QString> readTextFile(const QString &) override { return Result<QString>::failure(QStringLiteral("none")); }

private:
    LocalDataStore &m_store;
};

#ifdef Q_OS_UNIX
// While this lives, no file of this process grows past the given size: a write beyond
// it fails (EFBIG) as a write to a full disk fails, without mounting anything.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &m_saved) == 0);
        // The default action of the signal would end the process instead of failing the write.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
};
#endif

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A data file holding only the deck's configuration record, itself JSON text.
QByteArray dataFileWith(const QJsonObject &config)
{
    const QString record = QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact));
    return QJsonDocument(QJsonObject{{QStringLiteral("vts-multi-controller-config"), record}})
        .toJson(QJsonDocument::Compact);
}

QJsonObject configIn(const QByteArray &dataFile)
{
    const QString record =
        QJsonDocument::fromJson(dataFile).object().value(QStringLiteral("vts-multi-controller-config")).toString();
    return QJsonDocument::fromJson(record.toUtf8()).object();
}

// The text the banner shows, or empty when it is hidden.
QString bannerText(QQuickWindow *window)
{
    auto *banner = window->findChild<QQuickItem *>(QStringLiteral("saveFailureBanner"));
    if (!banner || !banner->isVisible())
        return {};
    for (QQuickItem *item : banner->findChildren<QQuickItem *>()) {
        const QString text = item->property("text").toString();
        if (!text.isEmpty() && item->objectName().isEmpty() && text.contains(QLatin1Char('(')))
            return text;
    }
    return {};
}

struct Sandbox {
    Sandbox()
    {
        QDir().mkpath(dataFolder);
        QDir().mkpath(roamingFolder);
    }
    QTemporaryDir tmp;
    const QString dataFolder = tmp.filePath(QStringLiteral("app/data"));
    const QString roamingFolder = tmp.filePath(QStringLiteral("roaming"));
    const QString dataFile = dataFolder + QStringLiteral("/local-storage.json");
    LocalDataStore store{{
        [this] { return Result<QString>::success(roamingFolder); },
        [this] { return Result<QString>::success(tmp.filePath(QStringLiteral("app/quenza"))); },
    }};
};

struct Fixture {
    explicit Fixture(LocalDataStore &store) : host(store) {}
    ManualScheduler scheduler;
    SeededRandom random;
    FakeVtsTransport transport{scheduler};
    DiskHost host;
    KeyValueStore kv;
    QObject shell;
    UiRuntime ui{{kv, host, scheduler, random, transport, [] { return FontFamilies{}; }, shell}};
};

} // namespace

class SaveFailureWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theUserIsToldOnceAndTheFileKeepsWhatItHeld_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("told");
        // A folder where the file belongs cannot be read either, so the settings (and
        // their language) are the defaults.
        QTest::newRow("a folder where the data file belongs")
            << "folder"
            << "" << QStringLiteral("無法儲存設定，現在所做的變更可能會遺失。");
        QTest::newRow("the data folder became read-only")
            << "read-only"
            << "English" << QStringLiteral("Your settings could not be saved; changes made now may be lost.");
        QTest::newRow("the disk is full")
            << "full"
            << "日本語" << QStringLiteral("設定を保存できませんでした。今の変更は失われる可能性があります。");
    }

    void theUserIsToldOnceAndTheFileKeepsWhatItHeld()
    {
        QFETCH(QString, fault);
        QFETCH(QString, language);
        QFETCH(QString, told);
        Sandbox box;
        QByteArray original;
        if (fault == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(box.dataFile));
            original = "kept";
            writeBytes(box.dataFile + QStringLiteral("/keep"), original);
        } else {
            original = dataFileWith(
                {{QStringLiteral("language"), language}, {QStringLiteral("theme"), QStringLiteral("dark")}});
            writeBytes(box.dataFile, original);
        }
        const auto fileKeptWhatItHeld = [&] {
            if (fault == QLatin1String("folder"))
                return readBytes(box.dataFile + QStringLiteral("/keep")) == original;
            return readBytes(box.dataFile) == original;
        };

        Fixture f(box.store);
        QSignalSpy created(&f.ui, &UiRuntime::mainWindowCreated);
        QVERIFY(f.ui.start());
        auto *window = created.first().first().value<QQuickWindow *>();
        DeckStore &deck = f.ui.session()->deck()->store();
        f.scheduler.advance(500); // the save after every start
        if (fault != QLatin1String("folder"))
            original = readBytes(box.dataFile);
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        QVERIFY(swapped.wait());

        {
#ifdef Q_OS_UNIX
            std::optional<FilesAsAnotherUser> nobody;
            std::optional<FileSizeLimit> fullDisk;
            if (fault == QLatin1String("read-only")) {
                nobody.emplace(box.tmp.path());
                QVERIFY(QFile::setPermissions(box.dataFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
                QVERIFY(QFile::setPermissions(box.roamingFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            } else if (fault == QLatin1String("full")) {
                fullDisk.emplace(rlim_t(original.size() / 2));
            }
#else
            if (fault != QLatin1String("folder"))
                QSKIP("a read-only folder and a full disk are made with POSIX calls only");
#endif
            // The user works on: each change reaches the window, no save reaches the disk.
            deck.setTheme(QStringLiteral("light"));
            f.scheduler.advance(500);
            QVERIFY(fileKeptWhatItHeld());
            QCOMPARE(bannerText(window).left(told.size()), told);
            QCOMPARE(deck.theme(), QStringLiteral("light"));
            swapped.clear();
            QVERIFY(swapped.wait());

            // Once: after the user dismissed it, later failures leave the window alone.
            f.ui.session()->saveFailureNotice().dismiss();
            deck.setTheme(QStringLiteral("dark"));
            deck.setAccent(QStringLiteral("#336699"));
            f.scheduler.advance(500);
            QVERIFY(fileKeptWhatItHeld());
            QCOMPARE(bannerText(window), QString());
            QCOMPARE(deck.accent(), QStringLiteral("#336699"));

            if (fault == QLatin1String("read-only")) {
                QVERIFY(QFile::setPermissions(
                    box.dataFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            }
        }
        if (fault == QLatin1String("folder"))
            return; // the folder stays; nothing is ever saved over it
        // Once the disk takes the save again, everything the user did lands.
        deck.setTheme(QStringLiteral("light"));
        f.scheduler.advance(500);
        const QJsonObject saved = configIn(readBytes(box.dataFile));
        QCOMPARE(saved.value(QStringLiteral("theme")).toString(), QStringLiteral("light"));
        QCOMPARE(saved.value(QStringLiteral("accent")).toString(), QStringLiteral("#336699"));
        QCOMPARE(bannerText(window), QString());
    }
};

QTEST_MAIN(SaveFailureWindowTest)
#include "SaveFailureWindowTest.moc"
