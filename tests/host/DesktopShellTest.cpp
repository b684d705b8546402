/*
 * Checks which link clicks a DesktopShell hands to the system and how it opens the log folder.
 * Each test builds a shell around a lambda that records the addresses it gets, so nothing really
 * opens, and then compares both the returned bool and the recorded list. The cases come from the
 * _data functions, which Qt Test calls first; the test function of the same name then runs once
 * per row.
 */
#include "host/DesktopShell.h"

#include <QTest>

using namespace quenza;

class DesktopShellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row opens only when everything agrees: the left button, no Alt or Meta, a click not yet
    // handled, a scheme of http, https, mailto or tel, and a wish for a new window, given by
    // targetBlank or by Ctrl or Shift.
    void linkClicksGoToTheDefaultHandlerOnlyWhenMeantTo_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("targetBlank");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("defaultPrevented");
        QTest::addColumn<bool>("opened");

        // The button and modifier columns are int, and Qt Test checks each value's type against
        // its column, so the enum values are converted first.
        const int left = Qt::LeftButton;
        const int none = Qt::NoModifier;
        QTest::newRow("new-window link, https") << "https://example.com/a" << true << left << none << false << true;
        QTest::newRow("new-window link, http") << "http://example.com" << true << left << none << false << true;
        QTest::newRow("new-window link, mailto") << "mailto:a@example.com" << true << left << none << false << true;
        QTest::newRow("new-window link, tel") << "tel:+123" << true << left << none << false << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.com" << true << left << none << false << true;
        QTest::newRow("ctrl-click plain link")
            << "https://example.com" << false << left << int(Qt::ControlModifier) << false << true;
        QTest::newRow("shift-click plain link")
            << "https://example.com" << false << left << int(Qt::ShiftModifier) << false << true;
        QTest::newRow("plain click plain link") << "https://example.com" << false << left << none << false << false;
        QTest::newRow("middle button") << "https://example.com" << true << int(Qt::MiddleButton) << none << false
                                       << false;
        QTest::newRow("alt held") << "https://example.com" << true << left << int(Qt::AltModifier) << false << false;
        // Control alone would open the link, as the ctrl-click row shows; Meta beside it still
        // stops it.
        QTest::newRow("meta held") << "https://example.com" << true << left
                                   << int(Qt::MetaModifier | Qt::ControlModifier) << false << false;
        QTest::newRow("already handled") << "https://example.com" << true << left << none << true << false;
        QTest::newRow("file scheme") << "file:///etc/passwd" << true << left << none << false << false;
        QTest::newRow("javascript scheme") << "javascript:alert(1)" << true << left << none << false << false;
        QTest::newRow("relative address") << "/assets/x" << true << left << none << false << false;
    }

    void linkClicksGoToTheDefaultHandlerOnlyWhenMeantTo()
    {
        QFETCH(QString, url);
        QFETCH(bool, targetBlank);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, defaultPrevented);
        QFETCH(bool, opened);

        QList<QUrl> handed;
        DesktopShell shell([&](const QUrl &address) {
            handed << address;
            return true;
        });
        QCOMPARE(shell.handleLinkClick(url, targetBlank, button, modifiers, defaultPrevented), opened);
        // The list must stay empty for a refused click, so a shell that opened the address and
        // still returned false would fail here.
        QCOMPARE(handed, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    }

    // The log folder goes to the system as a local file URL, and only when there is one.
    void logFolderOpensAsALocalFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("openerTakesIt");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QList<QUrl>>("handed");

        const QString folder = QStringLiteral("/home/ann/.local/share/com.tavlinworks.quenza-trial");
        const QString odd = QStringLiteral("/tmp/#1 ?data");
        QTest::newRow("data folder") << folder << true << true << QList<QUrl>{QUrl::fromLocalFile(folder)};
        // In a URL "#" starts the fragment and "?" the query, so both must arrive as %23 and %3F
        // to stay part of the folder's name.
        QTest::newRow("a name that a URL would misread")
            << odd << true << true << QList<QUrl>{QUrl(QStringLiteral("file:///tmp/%231 %3Fdata"))};
        // The opener is called here and answers false, and openLogFolder must pass that answer on.
        QTest::newRow("the file manager refuses")
            << folder << false << false << QList<QUrl>{QUrl::fromLocalFile(folder)};
        QTest::newRow("no log file") << QString() << true << false << QList<QUrl>{};
    }

    void logFolderOpensAsALocalFile()
    {
        QFETCH(QString, folder);
        QFETCH(bool, openerTakesIt);
        QFETCH(bool, opened);
        QFETCH(QList<QUrl>, handed);

        QList<QUrl> urls;
        DesktopShell shell(
            [&](const QUrl &address) {
                urls << address;
                return openerTakesIt;
            },
            folder);
        QCOMPARE(shell.openLogFolder(), opened);
        QCOMPARE(urls, handed);
        // Turning the address back into a path must give the very folder that went in.
        for (const QUrl &url : std::as_const(urls))
            QCOMPARE(url.toLocalFile(), folder);
    }
};

QTEST_GUILESS_MAIN(DesktopShellTest)
#include "DesktopShellTest.moc"
