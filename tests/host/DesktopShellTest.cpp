#include "host/DesktopShell.h"

#include <QTest>

using namespace quenza;

class DesktopShellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linkClicksGoToTheDefaultHandlerOnlyWhenMeantTo_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("targetBlank");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("defaultPrevented");
        QTest::addColumn<bool>("opened");

        // A row's value must have exactly the type of its column, so the Qt enums become int here
        // and in the casts below.
        const int left = Qt::LeftButton;
        const int none = Qt::NoModifier;
        QTest::newRow("new-window link, https") << "https://example.com/a" << true << left << none << false << true;
        QTest::newRow("new-window link, http") << "http://example.com" << true << left << none << false << true;
        QTest::newRow("new-window link, mailto") << "mailto:a@example.com" << true << left << none << false << true;
        QTest::newRow("new-window link, tel") << "tel:+123" << true << left << none << false << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.com" << true << left << none << false << true;
        // Without a new-window target, it takes Ctrl or Shift to send the link out; the plain
        // click further down is refused.
        QTest::newRow("ctrl-click plain link")
            << "https://example.com" << false << left << int(Qt::ControlModifier) << false << true;
        QTest::newRow("shift-click plain link")
            << "https://example.com" << false << left << int(Qt::ShiftModifier) << false << true;
        QTest::newRow("plain click plain link") << "https://example.com" << false << left << none << false << false;
        QTest::newRow("middle button") << "https://example.com" << true << int(Qt::MiddleButton) << none << false
                                       << false;
        QTest::newRow("alt held") << "https://example.com" << true << left << int(Qt::AltModifier) << false << false;
        // Ctrl opens a plain link above, but Meta held together with it still refuses.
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
        // A refusal must leave the list empty too: a shell that called the opener and then
        // returned false would fail here.
        QCOMPARE(handed, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    }
};

QTEST_GUILESS_MAIN(DesktopShellTest)
#include "DesktopShellTest.moc"
