/*
 * Checks how the wish for reduced motion is read from GTK settings files and from an environment
 * variable. Each row writes its files into a temporary folder, points XDG_CONFIG_HOME there, asks
 * once and then cleans up the environment, so the real desktop settings have no influence on the
 * result.
 */
#include "views/window/ReducedMotion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quenza;

// The preference as read on X11/Wayland desktops: GTK's settings files, and the
// environment variable that overrides whatever the system says.
class ReducedMotionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preference_data()
    {
        QTest::addColumn<QString>("gtk3");
        QTest::addColumn<QString>("gtk4");
        QTest::addColumn<QByteArray>("variable"); // empty: unset
        QTest::addColumn<bool>("reduced");

        // A null QString means that the settings file is not written at all.
        QTest::newRow("nothing set") << QString() << QString() << QByteArray() << false;
        QTest::newRow("gtk-3.0 animations off") << "[Settings]\ngtk-theme-name=Adwaita\ngtk-enable-animations=false\n"
                                                << QString() << QByteArray() << true;
        // Spaces around the key and the equals sign, 0 for false and a Windows line end must all
        // be accepted.
        QTest::newRow("spaced and numeric") << "[Settings]\n gtk-enable-animations = 0\r\n"
                                            << QString() << QByteArray() << true;
        QTest::newRow("animations on") << "[Settings]\ngtk-enable-animations=true\n"
                                       << QString() << QByteArray() << false;
        // The two files disagree, and the newer one's "true" decides, so motion is not reduced.
        QTest::newRow("gtk-4.0 wins") << "[Settings]\ngtk-enable-animations=false\n"
                                      << "[Settings]\ngtk-enable-animations=true\n"
                                      << QByteArray() << false;
        QTest::newRow("a similar key is not it") << "[Settings]\ngtk-enable-animations-x=false\n"
                                                 << QString() << QByteArray() << false;
        QTest::newRow("variable asks for it") << QString() << QString() << QByteArray("1") << true;
        // "0" is a set value and not an empty one, so it turns the wish off although the file asks
        // for it.
        QTest::newRow("variable overrides the system") << "[Settings]\ngtk-enable-animations=false\n"
                                                       << QString() << QByteArray("0") << false;
    }

    void preference()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows reads the system's animation setting");
#endif
        QFETCH(QString, gtk3);
        QFETCH(QString, gtk4);
        QFETCH(QByteArray, variable);
        QFETCH(bool, reduced);

        QTemporaryDir config;
        QVERIFY(config.isValid());
        // The file closes when the lambda ends, so its text is on disk before the preference is
        // read.
        const auto write = [&](const char *folder, const QString &text) {
            if (text.isNull())
                return;
            QDir(config.path()).mkpath(QString::fromLatin1(folder));
            QFile file(config.filePath(QString::fromLatin1(folder) + QStringLiteral("/settings.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        };
        write("gtk-3.0", gtk3);
        write("gtk-4.0", gtk4);

        // The variables belong to the whole process and would carry over into later rows.
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        if (variable.isEmpty())
            qunsetenv("QUENZA_REDUCED_MOTION");
        else
            qputenv("QUENZA_REDUCED_MOTION", variable);
        // The answer is kept and compared only after the clean-up, because a failing QCOMPARE
        // leaves the function at once and would skip it.
        const bool result = reducedMotionRequested();
        qunsetenv("QUENZA_REDUCED_MOTION");
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(result, reduced);
    }
};

QTEST_GUILESS_MAIN(ReducedMotionTest)
#include "ReducedMotionTest.moc"
