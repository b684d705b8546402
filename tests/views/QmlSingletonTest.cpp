/*
 * Checks that QML code works on the very Translator and Theme made in C++, and that its bindings
 * follow later changes to them. A small QML object reads both singletons, then the test changes
 * language and accent in C++ and reads the same object again.
 */
#include "views/style/FontFamilies.h"
#include "views/text/Languages.h"
#include "views/text/TextTables.h"
#include "views/style/Theme.h"
#include "views/text/Translator.h"
#include "views/ViewServices.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// Links in the statically built module, which the import of Quenza below relies on.
Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;

// QML must talk to the objects C++ made, not to default-made copies.
class QmlSingletonTest : public QObject {
    Q_OBJECT

private slots:
    void qmlSeesTheInstancesCppMade()
    {
        // Both are declared before the engine, so they outlive it and the QML objects bound to
        // them.
        Translator translator(TextTables::builtIn());
        Theme theme(FontFamilies{QStringLiteral("H"), QStringLiteral("B"), QStringLiteral("M")});
        QQmlEngine engine;
        installViewServices(engine, translator, theme);

        QQmlComponent component(&engine);
        // The revision is handed to t() so that the binding depends on it; a method call alone
        // would not be evaluated again when the language changes.
        component.setData(R"(
            import QtQuick
            import Quenza
            QtObject {
                property QtObject translator: Translator
                property QtObject theme: Theme
                property string quit: Translator.t("trayQuit", Translator.revision)
                property color accent: Theme.accent
                property string mono: Theme.monoFamily
            }
        )",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        // On an error create() returns null, and the message tells why.
        QVERIFY2(root, qPrintable(component.errorString()));
        // Compares addresses, since a copy could hold equal values.
        QCOMPARE(root->property("translator").value<QObject *>(), &translator);
        QCOMPARE(root->property("theme").value<QObject *>(), &theme);
        QCOMPARE(root->property("mono").toString(), QStringLiteral("M"));

        QCOMPARE(root->property("quit").toString(), QStringLiteral("Quit"));
        translator.use(Languages::chinese());
        QCOMPARE(root->property("quit").toString(), QStringLiteral("結束程式"));

        theme.setAccent(QStringLiteral("#8ff0c4"));
        QCOMPARE(root->property("accent").value<QColor>(), QColor(0x8f, 0xf0, 0xc4));
    }
};

QTEST_MAIN(QmlSingletonTest)
#include "QmlSingletonTest.moc"
