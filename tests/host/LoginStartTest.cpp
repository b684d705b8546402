// Signing in starts Quenza through an XDG autostart entry: the entry appears and goes
// with the switch, reads as on only for this program, and makes the desktop start the
// program itself, with no arguments, whatever its path holds.

#include "host/DesktopShell.h"
#include "host/platform/LoginStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quenza;

namespace {

// toStdString() gives UTF-8, which Linux takes as the bytes of the path.
std::filesystem::path native(const QString &path)
{
    return std::filesystem::path(path.toStdString());
}

// A missing entry reads as empty text.
QString entryText(const QString &configFolder)
{
    QFile entry(configFolder + QStringLiteral("/autostart/quenza.desktop"));
    return entry.open(QIODevice::ReadOnly) ? QString::fromUtf8(entry.readAll()) : QString();
}

// Points XDG_CONFIG_HOME and HOME at a folder of the test's own for one test function.
class ConfigHome {
public:
    // The old values are read in the initialiser list, before the body overwrites them. Tests
    // declare this object after their temporary folder, so the variables are put back before the
    // folder is removed.
    ConfigHome(const QByteArray &xdg, const QString &home) : m_xdg(qgetenv("XDG_CONFIG_HOME")), m_home(qgetenv("HOME"))
    {
        qputenv("XDG_CONFIG_HOME", xdg);
        qputenv("HOME", home.toUtf8());
    }
    ~ConfigHome()
    {
        qputenv("XDG_CONFIG_HOME", m_xdg);
        qputenv("HOME", m_home);
    }

private:
    QByteArray m_xdg;
    QByteArray m_home;
};

} // namespace

class LoginStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entryAppearsStartsTheProgramAndGoes_data()
    {
        // "%1" in an exec value stands for the folder the program is in, which is not known until
        // the test runs.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("exec");

        // exec: the entry's Exec line; empty when no entry can start the program.
        QTest::newRow("plain") << "quenza"
                               << "Exec=\"%1/quenza\"";
        QTest::newRow("spaces") << "Quenza Apps/quenza now"
                                << "Exec=\"%1/Quenza Apps/quenza now\"";
        // Two layers of escaping apply. Inside the quotes a backslash goes before the double
        // quote, the dollar, the backtick and the backslash; then the entry file's own string rule
        // doubles the backslashes. So a double quote is written as two backslashes and the quote,
        // and one backslash becomes four.
        QTest::newRow("the shell's characters") << "q\"u$e`n\\z"
                                                << "Exec=\"%1/q\\\\\"u\\\\$e\\\\`n\\\\\\\\z\"";
        // The Exec line uses the per cent sign for field codes such as %f, and the call is
        // expected to refuse the name.
        QTest::newRow("a per cent sign") << "100% quenza" << QString();
        // Written as it is, this name would put a second Exec line into the entry.
        QTest::newRow("a line break") << "quenza\nExec=/bin/false" << QString();
    }

    void entryAppearsStartsTheProgramAndGoes()
    {
        QFETCH(QString, name);
        QFETCH(QString, exec);

        QTemporaryDir folder;
        const ConfigHome home(folder.filePath(QStringLiteral("config")).toUtf8(), folder.path());
        const QString programs = folder.filePath(QStringLiteral("programs"));
        const QString program = programs + QLatin1Char('/') + name;
        const QString started = folder.filePath(QStringLiteral("started"));
        // Stands in for Quenza: notes how many arguments it was given.
        QVERIFY(QDir().mkpath(QFileInfo(program).path()));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho $# > '" + started.toUtf8() + "'\n");
        // Closed before the launch: the script must be on disk in full, and Linux refuses to run a
        // file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString entryFile = folder.filePath(QStringLiteral("config/autostart/quenza.desktop"));
        QCOMPARE(platform::startsAtLogin(native(program)), false);
        if (exec.isEmpty()) {
            // The returned string is the error text; empty means success. A refusal must not leave
            // a file behind.
            QVERIFY(!platform::setStartsAtLogin(native(program), true).empty());
            QVERIFY(!QFile::exists(entryFile));
            QCOMPARE(platform::startsAtLogin(native(program)), false);
            return;
        }
        QCOMPARE(platform::setStartsAtLogin(native(program), true), std::string());
        const QString entry = entryText(folder.filePath(QStringLiteral("config")));
        // Split into lines so that the Exec line has to match as a whole, with nothing after the
        // closing quote.
        QVERIFY2(entry.split(QLatin1Char('\n')).contains(exec.arg(programs)), qPrintable(entry));
        QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\nName=Quenza\n")));
        QCOMPARE(platform::startsAtLogin(native(program)), true);
        // The other path begins with the full path of the program, so comparing just the start
        // would wrongly read as on.
        QCOMPARE(platform::startsAtLogin(native(program + QStringLiteral("-other"))), false);

        // GLib's reading of the entry, as GNOME's session uses it, starts the program with no arguments.
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        // Without the gio tool the launch is left out and the text checks above have to do.
        if (!gio.isEmpty()) {
            QCOMPARE(QProcess::execute(gio, {QStringLiteral("launch"), entryFile}), 0);
            // Opens the file anew at each call, because the comparison below polls it: gio may
            // return before the script has written its line.
            const auto arguments = [&] {
                QFile marker(started);
                return marker.open(QIODevice::ReadOnly) ? marker.readAll() : QByteArray();
            };
            QTRY_COMPARE(arguments(), QByteArray("0\n"));
        }

        QCOMPARE(platform::setStartsAtLogin(native(program), false), std::string());
        QVERIFY(!QFile::exists(entryFile));
        QCOMPARE(platform::startsAtLogin(native(program)), false);
        // Switching off what is already off counts as success.
        QCOMPARE(platform::setStartsAtLogin(native(program), false), std::string());
    }

    void entryFolderFollowsXdgConfigHome_data()
    {
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<QString>("folder");

        // The first row alone has a "%1" to fill with the home folder; arg() leaves the other two
        // as they are. The XDG rules have a relative path ignored, so it ends up in .config like
        // the empty value.
        QTest::newRow("XDG_CONFIG_HOME") << QByteArray("%1/xdg") << "xdg/autostart";
        QTest::newRow("empty") << QByteArray() << ".config/autostart";
        QTest::newRow("not an absolute path") << QByteArray("relative/xdg") << ".config/autostart";
    }

    void entryFolderFollowsXdgConfigHome()
    {
        QFETCH(QByteArray, xdg);
        QFETCH(QString, folder);

        QTemporaryDir home;
        const ConfigHome config(QString::fromUtf8(xdg).arg(home.path()).toUtf8(), home.path());
        // The path is written into the entry but not started; this test is about where the entry
        // goes.
        QCOMPARE(platform::setStartsAtLogin("/opt/quenza/quenza", true), std::string());
        QVERIFY(QFile::exists(home.filePath(folder + QStringLiteral("/quenza.desktop"))));
        QCOMPARE(platform::setStartsAtLogin("/opt/quenza/quenza", false), std::string());
        QVERIFY(!QFile::exists(home.filePath(folder + QStringLiteral("/quenza.desktop"))));
    }

    // The switch shows what the system has, not what it last did: the user or the desktop
    // may change the entry behind its back.
    void switchReadsTheEntryAsItIsNow_data()
    {
        // The text is added to the end of the entry, except for "delete", which removes the file.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reads");

        QTest::newRow("left alone") << QString() << true;
        QTest::newRow("switched off in the desktop's settings") << "X-GNOME-Autostart-enabled=false\n" << false;
        QTest::newRow("hidden") << "Hidden=true\n" << false;
        QTest::newRow("deleted") << "delete" << false;
    }

    void switchReadsTheEntryAsItIsNow()
    {
        QFETCH(QString, change);
        QFETCH(bool, reads);

        QTemporaryDir home;
        const ConfigHome config(home.filePath(QStringLiteral("config")).toUtf8(), home.path());
        DesktopShell shell;
        // Unlike the platform function, which returns an error text, the shell answers with the
        // state after the change: true here, false when switched off below.
        QCOMPARE(shell.setStartsAtLogin(true), true);
        const QString entry = home.filePath(QStringLiteral("config/autostart/quenza.desktop"));
        QVERIFY(entryText(home.filePath(QStringLiteral("config")))
                    .contains(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
        if (change == QLatin1String("delete")) {
            QVERIFY(QFile::remove(entry));
        } else {
            // The file object ends with this block, so the added line is on disk before the shell
            // reads the entry.
            QFile file(entry);
            QVERIFY(file.open(QIODevice::Append));
            file.write(change.toUtf8());
        }
        QCOMPARE(shell.startsAtLogin(), reads);
        // Switching off must work from each of the changed states, also when the entry has already
        // been deleted.
        QCOMPARE(shell.setStartsAtLogin(false), false);
        QVERIFY(!QFile::exists(entry));
    }
};

QTEST_GUILESS_MAIN(LoginStartTest)
#include "LoginStartTest.moc"
