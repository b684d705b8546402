/*
 * Checks the search for a model's settings file and its icon, mostly against folder trees built in
 * a temporary directory. Machine lays out the drives and the home folder, and the tests put
 * settings files there whose text carries a tag, so the tag that comes back shows which folder
 * won. The order of the candidate folders and the parsing of Steam's library list are also checked
 * on plain strings. Lookups that may meet a pipe or an endless device run on SearchThread, which
 * turns a read without an end into a timeout.
 */
#include "host/locator/ModelLocator.h"
#include "host/locator/SteamLibraryList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quenza;

namespace {

const QString ModelFile = QStringLiteral("Hiyori.vtube.json");
// Relative to the folder VTube Studio is installed in, and without a leading slash, so what is put
// before it has to end in one.
const QString Models = QStringLiteral("VTube Studio_Data/StreamingAssets/Live2DModels");

// Creates the parent folders as needed and replaces a file that is already there. The file is
// closed on return, so a search started afterwards reads all the bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile does not create folders, so opening would fail for a path whose parent is not there
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Temporary folders standing in for drives C:, D:, … and the home folder.
struct Machine {
    // Deletes the whole tree when the Machine goes, so paths taken from it must not be used after
    // that.
    QTemporaryDir root;
    // Left open to the tests, which may add roots before they build a locator from it.
    ModelSearchRoots roots;

    Machine()
    {
        for (char letter : {'C', 'D', 'E'}) {
            const QString drive = root.filePath(QStringLiteral("drive-%1").arg(letter));
            QDir().mkpath(drive);
            roots.drives.insert(QLatin1Char(letter), drive);
        }
        // Home lies beside the drives and not on one of them, so a file put there can only be
        // reached by way of the home folder.
        roots.home = root.filePath(QStringLiteral("home"));
        QDir().mkpath(roots.home);
    }
    QString drive(char letter) const { return roots.drives.value(QLatin1Char(letter)); }
    // Puts a settings file whose text names where it is.
    void placeModel(const QString &folder, const QString &tag)
    {
        // The tag goes into the JSON as it is, and it is read back by cutting at quotation marks,
        // so it must not contain one.
        writeFile(folder + QLatin1Char('/') + ModelFile, QStringLiteral(R"({"Name":"%1"})").arg(tag).toUtf8());
    }
    // Builds a new locator for each call, so files or roots added between two calls count in the
    // second. Gives an empty string when nothing is found.
    QString foundTag(const QString &hint = {}) const
    {
        const ModelLookupResult r = ModelLocator(roots).locate(ModelFile, QString(), hint);
        // Cutting {"Name":"c"} at the quotation marks gives {, Name, :, c and }, so part 3,
        // counted from 0, is the tag.
        return r.found ? r.json.section(QLatin1Char('"'), 3, 3) : QString();
    }
};

// Reads the tag as Machine::foundTag does, for tests that need the whole result or search on
// another thread.
QString tagOf(const ModelLookupResult &r)
{
    return r.found ? r.json.section(QLatin1Char('"'), 3, 3) : QString();
}

// A search on a thread of its own, so that a read that never ends fails the test
// instead of hanging it. Such a read would wait on the pipe in the model folder, which
// is given a writer and closed at the end, letting the thread end.
class SearchThread {
public:
    // The thread works on copies of the roots and names, but writes to this object through the
    // captured pointer. The object must therefore outlive the thread, which the destructor sees
    // to.
    SearchThread(const ModelSearchRoots &roots, const QString &name, const QString &icon, QString pipe)
        : m_pipe(std::move(pipe)), m_thread(QThread::create([this, roots, name, icon] {
              m_result = ModelLocator(roots).locate(name, icon, QString());
              // Set last: whoever sees the flag as true also sees the complete result, because an
              // atomic store makes the writes before it visible.
              m_done = true;
          }))
    {
        // Started in the body, when all members exist; the search writes to m_result and m_done
        // straight away.
        m_thread->start();
    }
    ~SearchThread()
    {
#ifdef Q_OS_UNIX
        if (!m_done && !m_pipe.isEmpty()) {
            // Opening a pipe for writing normally waits for a reader. With O_NONBLOCK it fails at
            // once when there is none, so the destructor cannot hang here. When a reader is
            // waiting, the open lets it go on, and the close then gives it the end of the file.
            const int writer = ::open(QFile::encodeName(m_pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
#endif
        // Must come before the members go, as the thread still writes to them until it ends.
        m_thread->wait();
    }
    bool done() const
    {
        return m_done;
    }
    // To be read only after done() has returned true; before that the thread may still be writing
    // to it.
    const ModelLookupResult &result() const
    {
        return m_result;
    }

private:
    QString m_pipe;
    ModelLookupResult m_result;
    std::atomic_bool m_done = false;
    // Declared after the result and the flag, so both are ready before the thread is created.
    std::unique_ptr<QThread> m_thread;
};

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row. The names and types in QFETCH must match the columns added there.
class ModelLocatorTest : public QObject {
    Q_OBJECT
private slots:
    void emptyNameIsNotFound();
    void candidateOrder();
    void searchDepth_data();
    void searchDepth();
    void foundInSteamLibraryOneLevelBelow();
    void libraryList_data();
    void libraryList();
    void libraryListFileAddsCandidates();
    void earlierCandidateWins_data();
    void earlierCandidateWins();
    void settingsFileThatIsNotUtf8IsSkipped();
    void settingsTextComesWithoutByteOrderMark();
    void unreadableFolderIsSkipped();
    void iconDataUrl_data();
    void iconDataUrl();
    void extraSteamRootsComeLast();
    void namesStayInsideTheModelFolder_data();
    void namesStayInsideTheModelFolder();
    void filesOverTheLimitAreSkipped_data();
    void filesOverTheLimitAreSkipped();
};

void ModelLocatorTest::emptyNameIsNotFound()
{
    Machine m;
    // A model is in place, so the empty result can only come from the empty name and not from a
    // machine without models.
    m.placeModel(m.drive('C') + QStringLiteral("/Live2DModels"), QStringLiteral("c"));
    const ModelLookupResult r = ModelLocator(m.roots).locate(QString(), QStringLiteral("icon.png"), QString());
    QVERIFY(!r.found);
    QVERIFY(r.modelPath.isEmpty() && r.json.isEmpty() && r.iconDataUrl.isEmpty());
}

void ModelLocatorTest::candidateOrder()
{
    ModelSearchRoots roots;
    roots.drives.insert(QLatin1Char('D'), QStringLiteral("/d"));
    // Inserted after D and with a slash at the end: the list must still begin with C and must not
    // contain a double slash.
    roots.drives.insert(QLatin1Char('C'), QStringLiteral("/c/"));
    roots.home = QStringLiteral("/home/u");
    const QStringList list = ModelLocator(roots).candidateFolders(QStringLiteral("/hint"));
    // Three folders for the hint, 14 for each of the two drives and 7 below home make 38. None of
    // these paths needs to exist, as the list is built without looking at the disk.
    QCOMPARE(list.size(), 3 + 2 * 14 + 7);
    const QString app = QStringLiteral("/steamapps/common/VTube Studio/") + Models;
    // The hint's three folders, all 14 of drive C and the first of drive D, which shows that one
    // drive is finished before the next begins. Within a drive, ten Steam roots come before four
    // other folders.
    const QStringList expectedStart{
        QStringLiteral("/hint/") + Models,
        QStringLiteral("/hint/Live2DModels"),
        QStringLiteral("/hint"),
        QStringLiteral("/c/Steam") + app,
        QStringLiteral("/c/Program Files/Steam") + app,
        QStringLiteral("/c/Program Files (x86)/Steam") + app,
        QStringLiteral("/c/SteamLibrary") + app,
        QStringLiteral("/c/Steam Library") + app,
        QStringLiteral("/c/Games/Steam") + app,
        QStringLiteral("/c/Games/Steam Library") + app,
        QStringLiteral("/c/software/steam") + app,
        QStringLiteral("/c/SteamGames") + app,
        QStringLiteral("/c") + app,
        QStringLiteral("/c/VTube Studio/") + Models,
        QStringLiteral("/c/Games/VTube Studio/") + Models,
        QStringLiteral("/c/Live2DModels"),
        QStringLiteral("/c/VTube Studio/Live2DModels"),
        QStringLiteral("/d/Steam") + app,
    };
    QCOMPARE(list.mid(0, expectedStart.size()), expectedStart);
    // Home begins at 31, after the 3 folders of the hint and the 28 of the drives.
    QCOMPARE(list.mid(31),
             (QStringList{"/home/u/Documents/Live2DModels", "/home/u/Documents/VTube Studio/Live2DModels",
                          "/home/u/Documents/VTube Studio/Models", "/home/u/AppData/Roaming/VTube Studio/Live2DModels",
                          "/home/u/AppData/LocalLow/DenchiSoft/VTube Studio/Live2DModels",
                          "/home/u/OneDrive/Documents/Live2DModels", "/home/u/Desktop/Live2DModels"}));

    roots.home.clear();
    // Without a home folder and a hint both groups drop out entirely, leaving no entries built on
    // an empty path.
    QCOMPARE(ModelLocator(roots).candidateFolders(QString()).size(), 2 * 14);
}

void ModelLocatorTest::searchDepth_data()
{
    QTest::addColumn<QString>("below");
    QTest::addColumn<bool>("found");
    QTest::newRow("in the folder") << QString() << true;
    QTest::newRow("one level") << "Hiyori" << true;
    QTest::newRow("three levels") << "a/b/c" << true;
    // The limit counts folders below the candidate: a/b/c is still looked into, a/b/c/d is not.
    QTest::newRow("four levels") << "a/b/c/d" << false;
}

void ModelLocatorTest::searchDepth()
{
    QFETCH(QString, below);
    QFETCH(bool, found);
    Machine m;
    const QString candidate = m.drive('C') + QStringLiteral("/Live2DModels");
    m.placeModel(below.isEmpty() ? candidate : candidate + QLatin1Char('/') + below, QStringLiteral("x"));
    QDir().mkpath(candidate + QStringLiteral("/empty/sub")); // folders without the file are passed over
    QCOMPARE(!m.foundTag().isEmpty(), found);
}

void ModelLocatorTest::foundInSteamLibraryOneLevelBelow()
{
    Machine m;
    const QString folder = m.drive('D') + QStringLiteral("/SteamLibrary/steamapps/common/VTube Studio/") + Models
        + QStringLiteral("/Hiyori");
    m.placeModel(folder, QStringLiteral("lib"));
    const ModelLookupResult r = ModelLocator(m.roots).locate(ModelFile, QString(), QString());
    QVERIFY(r.found);
    QCOMPARE(r.json, QStringLiteral(R"({"Name":"lib"})"));
    // The path may come with the system's own separators, so it is turned to forward slashes
    // before comparing.
    QCOMPARE(QDir::fromNativeSeparators(r.modelPath),
             QFileInfo(folder + QLatin1Char('/') + ModelFile).absoluteFilePath());
    QVERIFY(r.iconDataUrl.isEmpty());
}

void ModelLocatorTest::libraryList_data()
{
    QTest::addColumn<QString>("vdf");
    QTest::addColumn<QStringList>("libraries");
    // The C++ literal doubles each backslash once more: four here are two in the file, and one in
    // the path expected.
    QTest::newRow("tabs and doubled backslashes")
        << "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\n\t}\n}\n"
        << QStringList{"C:\\Program Files (x86)\\Steam"};
    QTest::newRow("no closing quote") << "\t\t\"path\"\t\t\"D:\\\\Lib\n" << QStringList{};
    QTest::newRow("no value") << "\"path\"\n" << QStringList{};
    QTest::newRow("carriage returns, file order")
        << "\"path\" \"E:\\\\A\"\r\n  \"path\"\t\"/home/u/.local/share/Steam\"\r\n"
        << QStringList{"E:\\A", "/home/u/.local/share/Steam"};
    // Three near misses: path as a value, a key that only begins with path, and a path key that is
    // not the first thing on its line.
    QTest::newRow("other keys and late path ignored")
        << "\"label\" \"path\"\n\"pathx\" \"F:\\\\B\"\nx \"path\" \"G:\"\n"
        << QStringList{};
    QTest::newRow("single backslashes stay") << "\"path\" \"H:\\Games\"" << QStringList{"H:\\Games"};
    QTest::newRow("empty value") << "\"path\" \"\"" << QStringList{""};
}

void ModelLocatorTest::libraryList()
{
    QFETCH(QString, vdf);
    QFETCH(QStringList, libraries);
    QCOMPARE(steamLibraryPaths(vdf), libraries);
}

void ModelLocatorTest::libraryListFileAddsCandidates()
{
    Machine m;
    // No built-in candidate leads to this folder, so the model can be found only through the
    // library list.
    const QString library = m.root.filePath(QStringLiteral("elsewhere/My Library"));
    QString escaped = QDir::toNativeSeparators(library);
    // Library lists hold backslashes doubled. Where the native separator is a forward slash, there
    // is nothing to replace.
    escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    writeFile(
        m.drive('E') + QStringLiteral("/Program Files/Steam/steamapps/libraryfolders.vdf"),
        QStringLiteral("\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"%1\"\n\t}\n}\n").arg(escaped).toUtf8());
    m.placeModel(library + QStringLiteral("/steamapps/common/VTube Studio/") + Models + QStringLiteral("/Hiyori"),
                 QStringLiteral("library"));
    QCOMPARE(m.foundTag(), QStringLiteral("library"));
}

void ModelLocatorTest::earlierCandidateWins_data()
{
    // Each place is also the tag of the model put there, so the first entry of a row is the
    // expected answer.
    QTest::addColumn<QStringList>("places"); // tagged folders relative to the machine root, earliest candidate first
    const QString lib = QStringLiteral("/steamapps/common/VTube Studio/") + Models;
    QTest::newRow("drive C before D") << QStringList{"drive-C/Live2DModels", "drive-D/Steam" + lib};
    QTest::newRow("Steam roots before other folders")
        << QStringList{"drive-D/SteamGames" + lib, "drive-D/Live2DModels"};
    // Drive E is the last drive and this is one of its last folders, yet it still comes before a
    // library named in a list on drive C.
    QTest::newRow("drive folders before library lists")
        << QStringList{"drive-E/VTube Studio/Live2DModels", "library" + lib};
    QTest::newRow("library lists before home") << QStringList{"library" + lib, "home/Desktop/Live2DModels"};
    // The model lies directly in the hint folder, the last of the hint's three candidates, and
    // still wins over the first folder of drive C.
    QTest::newRow("hint before everything") << QStringList{"hint", "drive-C/Steam" + lib};
}

void ModelLocatorTest::earlierCandidateWins()
{
    QFETCH(QStringList, places);
    Machine m;
    // Written for every row, even where no library folder is made, so a listed library that does
    // not exist must not disturb the search.
    writeFile(m.drive('C') + QStringLiteral("/Steam/steamapps/libraryfolders.vdf"),
              QStringLiteral("\"path\" \"%1\"\n").arg(m.root.filePath(QStringLiteral("library"))).toUtf8());
    // The hint folder exists and is passed in every row. In the rows that put no model there, the
    // search has to go on past an empty hint.
    QDir().mkpath(m.root.filePath(QStringLiteral("hint")));
    // Place the later one first so that listing order cannot decide.
    for (qsizetype i = places.size() - 1; i >= 0; --i)
        m.placeModel(m.root.filePath(places[i]), places[i]);
    QCOMPARE(m.foundTag(m.root.filePath(QStringLiteral("hint"))), places.first());
}

void ModelLocatorTest::settingsFileThatIsNotUtf8IsSkipped()
{
    Machine m;
    // The bytes FF and FE cannot occur in UTF-8. The file lies in an earlier candidate than the
    // good one on drive D, so the search has to go on after rejecting it.
    writeFile(m.drive('C') + QStringLiteral("/Live2DModels/") + ModelFile, QByteArray("{\"Name\":\"\xff\xfe\"}"));
    m.placeModel(m.drive('D') + QStringLiteral("/Live2DModels"), QStringLiteral("d"));
    QCOMPARE(m.foundTag(), QStringLiteral("d"));
}

void ModelLocatorTest::settingsTextComesWithoutByteOrderMark()
{
    Machine m;
    writeFile(m.drive('C') + QStringLiteral("/Live2DModels/") + ModelFile,
              QByteArray("\xEF\xBB\xBF{\"Name\":\"bom\"}"));
    const ModelLookupResult r = ModelLocator(m.roots).locate(ModelFile, QString(), QString());
    QVERIFY(r.found);
    QCOMPARE(r.json, QStringLiteral(R"({"Name":"bom"})"));
}

void ModelLocatorTest::unreadableFolderIsSkipped()
{
    Machine m;
    const QString locked = m.drive('C') + QStringLiteral("/Live2DModels/locked");
    m.placeModel(locked + QStringLiteral("/inner"), QStringLiteral("hidden"));
    // Taking all permissions away keeps the search from listing the folder, though a matching file
    // lies below it.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // If the inner folder can still be seen, the permissions have no effect, as for root, and the
    // test would prove nothing.
    if (QFileInfo(locked + QStringLiteral("/inner")).exists()) {
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSKIP("folder permissions do not apply to this user");
    }
    m.placeModel(m.drive('D') + QStringLiteral("/Live2DModels"), QStringLiteral("d"));
    QCOMPARE(m.foundTag(), QStringLiteral("d"));
    // The owner needs these rights back so that the temporary directory can be deleted with its
    // contents.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void ModelLocatorTest::iconDataUrl_data()
{
    QTest::addColumn<QString>("iconName");
    QTest::addColumn<QByteArray>("bytes"); // null: no icon file
    QTest::addColumn<QString>("expected");
    // The extension is matched without regard to case. Six bytes make exactly eight Base64
    // characters, so there is no padding.
    QTest::newRow("upper-case PNG") << "icon.PNG" << QByteArray("\x89PNG\r\n") << "data:image/png;base64,iVBORw0K";
    QTest::newRow("Jpeg") << "icon.Jpeg" << QByteArray("abc") << "data:image/jpeg;base64,YWJj";
    QTest::newRow("jpg") << "icon.jpg" << QByteArray("ab") << "data:image/jpeg;base64,YWI=";
    QTest::newRow("gif") << "i.gif" << QByteArray("a") << "data:image/gif;base64,YQ==";
    QTest::newRow("webp") << "i.WEBP" << QByteArray("a") << "data:image/webp;base64,YQ==";
    QTest::newRow("bmp") << "i.bmp" << QByteArray("a") << "data:image/bmp;base64,YQ==";
    // Without an extension, or with one that is not known, the type falls back to image/png.
    QTest::newRow("no extension") << "icon" << QByteArray("a") << "data:image/png;base64,YQ==";
    QTest::newRow("other extension") << "icon.tga" << QByteArray("a") << "data:image/png;base64,YQ==";
    // An empty QByteArray made from a literal is not null, so the file is written with no bytes in
    // it. The default-made one in the next row is null, and no file is written.
    QTest::newRow("empty file") << "icon.png" << QByteArray("") << "";
    QTest::newRow("missing file") << "icon.png" << QByteArray() << "";
    QTest::newRow("no icon name") << "" << QByteArray() << "";
}

void ModelLocatorTest::iconDataUrl()
{
    QFETCH(QString, iconName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    Machine m;
    const QString folder = m.drive('C') + QStringLiteral("/Live2DModels/Hiyori");
    m.placeModel(folder, QStringLiteral("c"));
    // Has to ask for null and not for empty, or the row with the empty file would run without a
    // file.
    if (!bytes.isNull())
        writeFile(folder + QLatin1Char('/') + iconName, bytes);
    const ModelLookupResult r = ModelLocator(m.roots).locate(ModelFile, iconName, QString());
    QVERIFY(r.found);
    QCOMPARE(r.iconDataUrl, expected);
}

void ModelLocatorTest::extraSteamRootsComeLast()
{
    Machine m;
    const QString steam = m.root.filePath(QStringLiteral("linux-steam"));
    m.roots.extraSteamRoots = {steam};
    m.placeModel(steam + QStringLiteral("/steamapps/common/VTube Studio/") + Models, QStringLiteral("linux"));
    QCOMPARE(m.foundTag(), QStringLiteral("linux"));
    // The model below the extra root stays in place, so the second lookup has two to choose from
    // and must take the one in home.
    m.placeModel(m.roots.home + QStringLiteral("/Documents/Live2DModels"), QStringLiteral("home"));
    QCOMPARE(m.foundTag(), QStringLiteral("home"));
    const QStringList list = ModelLocator(m.roots).candidateFolders(QString());
    QCOMPARE(list.last(), steam + QStringLiteral("/steamapps/common/VTube Studio/") + Models);
}

void ModelLocatorTest::namesStayInsideTheModelFolder_data()
{
    // Names as VTube Studio reports them; "<root>" stands for the machine's root folder.
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QString>("iconName");
    QTest::addColumn<QString>("tag"); // the settings file found; empty: none
    QTest::addColumn<QString>("icon");
    const QString a = QStringLiteral("data:image/png;base64,YQ=="); // icon.png
    const QString b = QStringLiteral("data:image/png;base64,Yg=="); // sub/inner.png
    QTest::newRow("plain names") << ModelFile << "icon.png"
                                 << "model" << a;
    QTest::newRow("icon in a subfolder") << ModelFile << "sub/inner.png"
                                         << "model" << b;
    QTest::newRow("icon through .. that stays inside") << ModelFile << "sub/../icon.png"
                                                       << "model" << a;
    // Three steps up from drive-C/Live2DModels/Hiyori lead to the machine's root, where secret.png
    // really exists. The icon is thus refused for its place and not because it is missing.
    QTest::newRow("icon through .. out of the folder") << ModelFile << "../../../secret.png"
                                                       << "model"
                                                       << "";
    QTest::newRow("absolute icon name") << ModelFile << "<root>/secret.png"
                                        << "model"
                                        << "";
    QTest::newRow("icon is a folder") << ModelFile << "folder.png"
                                      << "model"
                                      << "";
    // The settings name is joined to a candidate folder: from drive-C/Live2DModels one step up
    // reaches the file outside, which exists.
    QTest::newRow("settings name through ..") << "../outside.vtube.json"
                                              << "icon.png"
                                              << ""
                                              << "";
    QTest::newRow("absolute settings name") << "<root>/drive-C/outside.vtube.json"
                                            << ""
                                            << ""
                                            << "";
#ifdef Q_OS_UNIX
    // Symbolic links and pipes as Windows has them are the platform layer's test's.
    QTest::newRow("icon linked inside the folder") << ModelFile << "inner-link.png"
                                                   << "model" << b;
    QTest::newRow("icon linked out of the folder") << ModelFile << "secret-link.png"
                                                   << "model"
                                                   << "";
    // Reading /dev/zero never comes to an end, so the icon has to be turned down before its
    // content is read to the end.
    QTest::newRow("icon linked to a device") << ModelFile << "zero.png"
                                             << "model"
                                             << "";
    // The pipe has no writer, so an ordinary open for reading would wait for one.
    QTest::newRow("icon is a pipe") << ModelFile << "pipe.png"
                                    << "model"
                                    << "";
    QTest::newRow("settings file linked out of the folder") << "Linked.vtube.json"
                                                            << ""
                                                            << ""
                                                            << "";
#endif
}

void ModelLocatorTest::namesStayInsideTheModelFolder()
{
    QFETCH(QString, modelName);
    QFETCH(QString, iconName);
    QFETCH(QString, tag);
    QFETCH(QString, icon);
    Machine m;
    const QString outside = m.root.filePath(QStringLiteral("secret.png"));
    writeFile(outside, "secret");
    m.placeModel(m.drive('C'), QStringLiteral("outside"));
    // placeModel writes under one fixed name, hence the renaming. The tag outside would show up in
    // the result if this file were ever taken.
    QVERIFY(QFile::rename(m.drive('C') + QLatin1Char('/') + ModelFile, m.drive('C') + "/outside.vtube.json"));
    const QString folder = m.drive('C') + QStringLiteral("/Live2DModels/Hiyori");
    m.placeModel(folder, QStringLiteral("model"));
    writeFile(folder + QStringLiteral("/icon.png"), "a");
    writeFile(folder + QStringLiteral("/sub/inner.png"), "b");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/folder.png")));
    const QString pipe = folder + QStringLiteral("/pipe.png");
#ifdef Q_OS_UNIX
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/secret-link.png")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/zero.png")));
    QVERIFY(QFile::link(folder + QStringLiteral("/sub/inner.png"), folder + QStringLiteral("/inner-link.png")));
    QVERIFY(QFile::link(m.drive('C') + "/outside.vtube.json", folder + QStringLiteral("/Linked.vtube.json")));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
#endif

    // The rows are made before the Machine exists, so its root can only be filled in here.
    modelName.replace(QStringLiteral("<root>"), m.root.path());
    iconName.replace(QStringLiteral("<root>"), m.root.path());
    // Declared after the Machine and so destroyed before it: the thread has ended by the time the
    // folders are deleted.
    const SearchThread search(m.roots, modelName, iconName, pipe);
    // On a timeout the macro leaves the function, and the destructor of the search then gives the
    // pipe its writer.
    QTRY_VERIFY_WITH_TIMEOUT(search.done(), 20'000);
    QCOMPARE(tagOf(search.result()), tag);
    QCOMPARE(search.result().iconDataUrl, icon);
}

void ModelLocatorTest::filesOverTheLimitAreSkipped_data()
{
    QTest::addColumn<bool>("settings");  // the settings file is the large one, else the icon
    QTest::addColumn<qsizetype>("over"); // bytes past the limit
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("icon");
    QTest::newRow("icon at the limit") << false << qsizetype(0) << "c" << true;
    QTest::newRow("icon one byte over") << false << qsizetype(1) << "c" << false;
    QTest::newRow("settings file at the limit") << true << qsizetype(0) << "c" << true;
    // The large file on drive C is passed over, and the model on drive D has no icon beside it, so
    // the icon is missing as well.
    QTest::newRow("settings file one byte over, the next one wins") << true << qsizetype(1) << "d" << false;
}

void ModelLocatorTest::filesOverTheLimitAreSkipped()
{
    QFETCH(bool, settings);
    QFETCH(qsizetype, over);
    QFETCH(QString, tag);
    QFETCH(bool, icon);
    Machine m;
    const QString folder = m.drive('C') + QStringLiteral("/Live2DModels");
    QByteArray text = R"({"Name":"c"})";
    // Spaces after the closing brace leave the JSON valid. The text is 12 bytes long, so limit +
    // over - 12 spaces bring the file to exactly limit + over.
    if (settings)
        text.append(QByteArray(ModelLocator::MaxSettingsFileBytes + over - text.size(), ' '));
    writeFile(folder + QLatin1Char('/') + ModelFile, text);
    // Only one of the two files is large in a row; the other stays small, so the outcome depends
    // on one limit alone.
    writeFile(folder + QStringLiteral("/icon.png"),
              settings ? QByteArray("a") : QByteArray(ModelLocator::MaxIconBytes + over, 'a'));
    m.placeModel(m.drive('D') + QStringLiteral("/Live2DModels"), QStringLiteral("d"));
    const ModelLookupResult r = ModelLocator(m.roots).locate(ModelFile, QStringLiteral("icon.png"), QString());
    QCOMPARE(tagOf(r), tag);
    QCOMPARE(!r.iconDataUrl.isEmpty(), icon);
}

// Creates a QCoreApplication and no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(ModelLocatorTest)
#include "ModelLocatorTest.moc"
