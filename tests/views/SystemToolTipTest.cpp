/*
 * Drives the single system tooltip that all SystemToolTipAttached objects share, comparing the
 * static shownText() with what QToolTip really displays. The calls build on each other, so their
 * order inside a test matters. Showing is checked at once, but hiding is polled, because QToolTip
 * closes its label after a short delay.
 */
#include "views/window/SystemToolTipAttached.h"

#include <QApplication>
#include <QTest>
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
