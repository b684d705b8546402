/*
 * Runs single log lines through a LogRedaction and compares the whole cleaned line with the
 * expected text. The data function supplies pairs of input and output, and the test function is
 * called once per pair with a freshly set up object, so no row depends on another. Rows that must
 * change stand beside rows that must come out untouched, so cutting too much fails just as cutting
 * too little does.
 */
#include "base/LogRedaction.h"

#include <QTest>

using namespace quenza;

namespace {

// Sixty-four hex digits, which are legal Base64 characters too; the rows expect "[secret]" for
// them, not "[data cut]".
const QString Token = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
// The 300 added letters make one unbroken run of Base64 characters, long enough to be recognised
// without a data URL in front of it.
const QString Picture = QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk")
    + QString(300, 'A');

} // namespace

class LogRedactionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesLoseSecretsPicturesAndForeignPaths_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("logged");

        // Secrets, wherever they stand.
        QTest::newRow("token alone") << Token << "[secret]";
        QTest::newRow("token in an error text, twice")
            << "authentication failed: \"token " + Token + " unknown (" + Token + ")\""
            << "authentication failed: \"token [secret] unknown ([secret])\"";
        // The test function registers "short" as a secret, yet the word stays here: a secret that
        // brief has to be ignored, or ordinary words would vanish from the log.
        QTest::newRow("a short text is no secret") << "short text"
                                                   << "short text";

        // Picture data.
        QTest::newRow("data URL keeps its type") << "icon \"data:image/png;base64," + Picture + "\" dropped"
                                                 << "icon \"data:image/png;base64,[cut]\" dropped";
        // Eight characters of data are cut here, so the "base64," marker decides and not the
        // length. The slashes in the data must not be taken for a path either.
        QTest::newRow("icon reference") << "img:data:image/jpeg;base64,/9j/4AAQ"
                                        << "img:data:image/jpeg;base64,[cut]";
        QTest::newRow("bare Base64 run") << "blob " + Picture << "blob [data cut]";

        // Paths: the data and model folders may be named, nothing else.
        QTest::newRow("data file, as QDebug quotes it")
            << "kept it as \"/home/ann/.local/share/com.tavlinworks.quenza-trial/local-storage.unreadable.json\""
            << "kept it as \"/home/ann/.local/share/com.tavlinworks.quenza-trial/local-storage.unreadable.json\"";
        // The folder is registered with a trailing slash and named here without one, so the
        // comparison must not hang on that slash.
        QTest::newRow("data folder itself, bare")
            << "candidate /home/ann/.local/share/com.tavlinworks.quenza-trial is not writable"
            << "candidate /home/ann/.local/share/com.tavlinworks.quenza-trial is not writable";
        // QDebug doubles each backslash, while the registered folder has single ones. Both
        // spellings must count as the same folder, and the line keeps its doubled form.
        QTest::newRow("Windows data folder, QDebug's escapes")
            << R"(kept it as "C:\\Users\\Ann\\AppData\\Roaming\\com.tavlinworks.quenza-trial\\x.json")"
            << R"(kept it as "C:\\Users\\Ann\\AppData\\Roaming\\com.tavlinworks.quenza-trial\\x.json")";
        QTest::newRow("Windows data folder, other case and separators")
            << "c:/users/ann/appdata/roaming/COM.TAVLINWORKS.QUENZA-TRIAL/x.json"
            << "c:/users/ann/appdata/roaming/COM.TAVLINWORKS.QUENZA-TRIAL/x.json";
        // The quotes mark where a path with spaces ends; cut at the first space, it would no
        // longer lie in the allowed model folder.
        QTest::newRow("model file with spaces, quoted")
            << "not UTF-8: \"D:/Steam/steamapps/common/VTube Studio/VTube Studio_Data/StreamingAssets/Live2DModels/"
               "Aurora/aurora.vtube.json\""
            << "not UTF-8: \"D:/Steam/steamapps/common/VTube Studio/VTube Studio_Data/StreamingAssets/Live2DModels/"
               "Aurora/aurora.vtube.json\"";
        QTest::newRow("home folder, quoted") << "read \"/home/ann/Documents/vts-config.json\" failed"
                                             << "read \"[path]\" failed";
        // Without quotes the path ends at the next space, so "failed" survives.
        QTest::newRow("home folder, bare") << "read /home/ann/Documents/vts-config.json failed"
                                           << "read [path] failed";
        QTest::newRow("Windows user folder") << R"(write "C:\\Users\\Ann\\Desktop\\vts-config.json" failed)"
                                             << R"(write "[path]" failed)";
        QTest::newRow("network share") << R"(open \\nas\share\x.json)"
                                       << "open [path]";
        QTest::newRow("file URL") << "QUrl(\"file:///home/ann/secret.png\")"
                                  << "QUrl(\"[path]\")";
        // Here the quotes enclose a message and not a path. The path has to be found inside it and
        // end before the colon, so that ": denied" is kept.
        QTest::newRow("path inside a quoted message") << "error \"cannot open /home/ann/x.json: denied\""
                                                      << "error \"cannot open [path]: denied\"";
        // A plain prefix comparison would let this through: after the folder's name there must be
        // a separator or the end of the path.
        QTest::newRow("a folder that only starts like the data folder")
            << "/home/ann/.local/share/com.tavlinworks.quenza-trial-old/x"
            << "[path]";
        // The text starts with the allowed folder, but the three ".." lead from there to share,
        // .local and then /home/ann, so the file meant is /home/ann/.ssh/id_rsa.
        QTest::newRow("climbing out of the data folder")
            << "/home/ann/.local/share/com.tavlinworks.quenza-trial/../../../.ssh/id_rsa"
            << "[path]";

        // Not paths.
        QTest::newRow("WebSocket address") << "opening ws://127.0.0.1:8001/ failed"
                                           << "opening ws://127.0.0.1:8001/ failed";
        QTest::newRow("resource path") << "loading qrc:/Quenza/qml/Main.qml"
                                       << "loading qrc:/Quenza/qml/Main.qml";
        // A slash between digits or between spaces starts no path.
        QTest::newRow("a fraction and a lone slash") << "1/2 done / 3 left"
                                                     << "1/2 done / 3 left";
        QTest::newRow("a plain quoted word") << "no entry \"h1\" of kind \"hotkey\""
                                             << "no entry \"h1\" of kind \"hotkey\"";
    }

    void linesLoseSecretsPicturesAndForeignPaths()
    {
        QFETCH(QString, line);
        QFETCH(QString, logged);
        LogRedaction redaction;
        redaction.addSecret(Token);
        redaction.addSecret(QStringLiteral("short"));
        // This folder ends with a slash, the next has backslashes and no end separator; the rows
        // rely on both forms being accepted.
        redaction.allowFolder(QStringLiteral("/home/ann/.local/share/com.tavlinworks.quenza-trial/"));
        redaction.allowFolder(QStringLiteral(R"(C:\Users\Ann\AppData\Roaming\com.tavlinworks.quenza-trial)"));
        redaction.allowFolder(QStringLiteral(
            "D:/Steam/steamapps/common/VTube Studio/VTube Studio_Data/StreamingAssets/Live2DModels/Aurora"));
        QCOMPARE(redaction.clean(line), logged);
    }
};

QTEST_GUILESS_MAIN(LogRedactionTest)
#include "LogRedactionTest.moc"
