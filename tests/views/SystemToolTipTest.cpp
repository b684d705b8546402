#include "views/window/SystemToolTipAttached.h"

#include <QApplication>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

using quenza::SystemToolTipAttached;

// The system tooltip shows for the item that asked last; an item that stops asking
// hides only its own tooltip, never one that another item showed after it.
class SystemToolTipTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsAndHidesForTheLastAsker()
    {
        QObject firstItem;
        QObject secondItem;
        auto *first = new SystemToolTipAttached(&firstItem);
        auto *second = new SystemToolTipAttached(&secondItem);

        // Asking comes before the text here, so setText() alone has to bring the tooltip up.
        first->setShown(true);
        QCOMPARE(SystemToolTipAttached::shownText(), QString()); // no text, no tooltip
        first->setText(QStringLiteral("Minimize"));
        QCOMPARE(SystemToolTipAttached::shownText(), QStringLiteral("Minimize"));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Minimize"));
        // A new text replaces the visible one without another setShown().
        first->setText(QStringLiteral("Close"));
        QCOMPARE(QToolTip::text(), QStringLiteral("Close"));

        second->setText(QStringLiteral("Lock"));
        second->setShown(true);
        // The first item lets go only after the second took over, so "Lock" must survive this
        // call.
        first->setShown(false);
        QCOMPARE(SystemToolTipAttached::shownText(), QStringLiteral("Lock"));
        QVERIFY(QToolTip::isVisible());

        second->setShown(false);
        QCOMPARE(SystemToolTipAttached::shownText(), QString());
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // A text that looks like markup (a name, a colour's label) shows as written.
    void showsTextAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Remove");
        QTest::newRow("bold") << QStringLiteral("<b>x</b>");
        QTest::newRow("image") << QStringLiteral("<img src='http://127.0.0.1:9/x.png'>");
        QTest::newRow("link and entity") << QStringLiteral("<a href='https://127.0.0.1/'>a</a> &amp; b");
    }

    void showsTextAsWritten()
    {
        QFETCH(QString, text);
        QObject item;
        auto *tip = new SystemToolTipAttached(&item);
        tip->setText(text);
        tip->setShown(true);
        QVERIFY(QToolTip::isVisible());
        // What the tooltip's label draws: rich text when the text looks like it, else the text.
        QTextDocument drawn;
        if (Qt::mightBeRichText(QToolTip::text()))
            drawn.setHtml(QToolTip::text());
        else
            drawn.setPlainText(QToolTip::text());
        QCOMPARE(drawn.toPlainText(), text);
        QCOMPARE(SystemToolTipAttached::shownText(), text);
    }

    void anItemGoingAwayTakesItsTooltipAlong()
    {
        auto item = std::make_unique<QObject>();
        auto *tip = new SystemToolTipAttached(item.get());
        tip->setText(QStringLiteral("Remove"));
        tip->setShown(true);
        QCOMPARE(SystemToolTipAttached::shownText(), QStringLiteral("Remove"));
        // The item dies while its tooltip is up, with no setShown(false) before it.
        item.reset();
        QCOMPARE(SystemToolTipAttached::shownText(), QString());
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

// QToolTip draws a widget, so this test needs a real GUI application.
QTEST_MAIN(SystemToolTipTest)
#include "SystemToolTipTest.moc"
