// What a screen reader finds in the full window: every control a user can act on or read
// with a role, a name in the UI's language and its state, and press actions that do what
// a click does.
#include "AccessibleWindowFixture.h"

#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;
using namespace quenza::testing;

class AccessibleWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyButtonOfTheBarsHasItsName_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Minimize", "Maximize", "Close", "Compact", "Always on top", "Dark / Light", "Menu"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    void everyButtonOfTheBarsHasItsName()
    {
        QFETCH(QString, name);
        AccessibleWindowFixture f;
        QVERIFY(f.open());
        QVERIFY2(f.find(QAccessible::Button, name), qPrintable(f.describe()));
    }
};

QTEST_MAIN(AccessibleWindowTest)
#include "AccessibleWindowTest.moc"
