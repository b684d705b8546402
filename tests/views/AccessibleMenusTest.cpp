// The main window's menus and dialogs as a screen reader finds them: read in-process
// through QAccessible, with the deck on the mock VTube Studio's sample model.

#include "FakeHostServices.h"
#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsEngine.h"
#include "SeededRandom.h"
#include "deck/DeckStore.h"
#include "deck/Json.h"
#include "deck/KeyValueStore.h"
#include "views/DeckSession.h"
#include "views/DeckView.h"
#include "views/UiRuntime.h"
#include "views/UiSession.h"
#include "views/menus/DeckMenus.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;
using namespace quenza::testing;

namespace {

// The whole main window, in English, showing the sample model's hotkeys.
class ShownWindow {
public:
    ShownWindow() : ui({kv, host, scheduler, random, transport, [] { return FontFamilies{}; }, shell})
    {
        transport.attachEngine(8001, engine);
    }

    bool show()
    {
        QSignalSpy created(&ui, &UiRuntime::mainWindowCreated);
        if (!ui.start() || created.isEmpty())
            return false;
        window = created.first().first().value<QQuickWindow *>();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        store().setLanguage(QStringLiteral("English"));
        // The connections open once the deck is drawn.
        return QTest::qWaitFor([this] {
            scheduler.advance(10);
            return !store().hotkeys().empty() && window->property("contentReady").toBool();
        });
    }

    DeckStore &store() { return ui.session()->deck()->store(); }
    DeckMenus &menus() { return *ui.session()->deck()->deckView().menus(); }
    QAccessibleInterface *root() const { return QAccessible::queryAccessibleInterface(window); }
    QQuickItem *item(const char *name) const { return window->findChild<QQuickItem *>(QLatin1String(name)); }
    QString hotkeyId(const QString &name)
    {
        for (const DeckHotkey &hotkey : store().hotkeys())
            if (hotkey.name == name)
                return hotkey.id;
        return {};
    }

    QQuickWindow *window = nullptr;

private:
    ManualScheduler scheduler;
    SeededRandom random;
    mock::MockVtsEngine engine{mock::sampleModels(), scheduler};
    FakeVtsTransport transport{scheduler};
    FakeHostServices host;
    KeyValueStore kv;
    QObject shell;
    UiRuntime ui;
};

// Everything a screen reader can walk to from `from`, depth first.
QList<QAccessibleInterface *> reachable(QAccessibleInterface *from)
{
    QList<QAccessibleInterface *> found;
    for (int i = 0; from && i < from->childCount(); ++i) {
        if (QAccessibleInterface *child = from->child(i)) {
            found.append(child);
            found.append(reachable(child));
        }
    }
    return found;
}

QAccessibleInterface *find(QAccessibleInterface *from, QAccessible::Role role, const QString &name)
{
    for (QAccessibleInterface *node : reachable(from))
        if (node->role() == role && node->text(QAccessible::Name) == name)
            return node;
    return nullptr;
}

bool press(QAccessibleInterface *node)
{
    QAccessibleActionInterface *actions = node ? node->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

bool within(QObject *object, const QQuickItem *ancestor)
{
    for (QQuickItem *item = qobject_cast<QQuickItem *>(object); item; item = item->parentItem())
        if (item == ancestor)
            return true;
    return false;
}

// The nodes a screen reader reaches that lie outside `layer`, by class and name.
QStringList outside(QAccessibleInterface *root, const QQuickItem *layer)
{
    QStringList found;
    for (QAccessibleInterface *node : reachable(root)) {
        if (within(node->object(), layer) || node->state().invisible)
            continue;
        found.append(QString::fromLatin1(node->object()->metaObject()->className()) + QLatin1Char(' ')
                     + node->text(QAccessible::Name));
    }
    return found;
}

} // namespace

class AccessibleMenusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QAccessible::setActive(true); }

    // A language is a checkable menu item whose press chooses it: the menu stays open,
    // speaks the new language, and the check moves to the chosen one.
    void mainMenuLanguagePressChoosesIt()
    {
        ShownWindow w;
        QVERIFY(w.show());
        w.menus().openMainMenu({{QStringLiteral("top"), 60}, {QStringLiteral("right"), 20}});
        QAccessibleInterface *menu = nullptr;
        QTRY_VERIFY((menu = find(w.root(), QAccessible::PopupMenu, QStringLiteral("Menu"))));
        QAccessibleInterface *english = find(menu, QAccessible::MenuItem, QStringLiteral("English"));
        QAccessibleInterface *japanese = find(menu, QAccessible::MenuItem, QStringLiteral("日本語"));
        QVERIFY(english && japanese);
        QVERIFY(japanese->state().checkable);
        QVERIFY(english->state().checked);
        QVERIFY(!japanese->state().checked);

        QVERIFY(press(japanese));
        QCOMPARE(w.store().language(), QStringLiteral("日本語"));
        QVERIFY(w.menus().mainMenuOpen());
        QVERIFY(japanese->state().checked);
        QVERIFY(!english->state().checked);
        QCOMPARE(menu->text(QAccessible::Name), QStringLiteral("メニュー"));
    }

    // The key texts' switch is a checkable item that shows the setting and flips it.
    void mainMenuBindingsSwitchPressFlipsIt()
    {
        ShownWindow w;
        QVERIFY(w.show());
        const bool before = w.store().showBindings();
        w.menus().openMainMenu({{QStringLiteral("top"), 60}, {QStringLiteral("right"), 20}});
        QAccessibleInterface *item = nullptr;
        QTRY_VERIFY((item = find(w.root(), QAccessible::MenuItem, QStringLiteral("Show keyboard bindings"))));
        QVERIFY(item->state().checkable);
        QCOMPARE(bool(item->state().checked), before);

        QVERIFY(press(item));
        QCOMPARE(w.store().showBindings(), !before);
        QCOMPARE(bool(item->state().checked), !before);
        QVERIFY(w.menus().mainMenuOpen());
    }

    // A card's menu is named after the hotkey; an exclusive group is a checkable item whose
    // press puts the hotkey in it and closes the menu, as a click does; Lock locks it.
    void contextMenuItemsPressAsAClickDoes()
    {
        ShownWindow w;
        QVERIFY(w.show());
        const QString smile = w.hotkeyId(QStringLiteral("Smile"));
        QVERIFY(!smile.isEmpty());
        w.store().setExclusiveGroups({ExclusiveGroup{QStringLiteral("g1"), QStringLiteral("Faces"), {}}});
        const Json request = {{"kind", "hotkey"}, {"target", json::utf8(smile)}, {"pos", {{"x", 400}, {"y", 300}}}};

        w.store().setCtxMenu(request);
        QAccessibleInterface *menu = nullptr;
        QTRY_VERIFY((menu = find(w.root(), QAccessible::PopupMenu, QStringLiteral("Smile"))));
        QAccessibleInterface *group = find(menu, QAccessible::MenuItem, QStringLiteral("Faces"));
        QVERIFY(group);
        QVERIFY(group->state().checkable);
        QVERIFY(!group->state().checked);
        QVERIFY(press(group));
        QVERIFY(!w.menus().contextMenuOpen());
        QCOMPARE(w.store().exclusiveGroups().front().members, QStringList{smile});

        w.store().setCtxMenu(request);
        QTRY_VERIFY((menu = find(w.root(), QAccessible::PopupMenu, QStringLiteral("Smile"))));
        QVERIFY(find(menu, QAccessible::MenuItem, QStringLiteral("Faces"))->state().checked);
        QVERIFY(press(find(menu, QAccessible::MenuItem, QStringLiteral("Lock"))));
        QVERIFY(w.store().hotkey(smile)->locked);
    }

    // While a menu is open nothing behind it is in reach; once it closes the deck is again.
    void anOpenMenuHidesWhatIsBehind()
    {
        ShownWindow w;
        QVERIFY(w.show());
        QVERIFY(find(w.root(), QAccessible::Button, QStringLiteral("Menu")));
        w.menus().openMainMenu({{QStringLiteral("top"), 60}, {QStringLiteral("right"), 20}});
        QTRY_VERIFY(find(w.root(), QAccessible::PopupMenu, QStringLiteral("Menu")));
        QCOMPARE(outside(w.root(), w.item("menuLayer")), QStringList());
        QVERIFY(!find(w.root(), QAccessible::Button, QStringLiteral("Menu")));

        w.menus().closeMainMenu();
        QVERIFY(find(w.root(), QAccessible::Button, QStringLiteral("Menu")));
    }

    // A dialog is a dialog named by its title; nothing behind it is in reach while it is
    // open, and its Close button closes it, after which the deck is in reach again.
    void aDialogIsNamedByItsTitleAndHidesWhatIsBehind_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("title");
        QTest::newRow("clear model") << QByteArray(R"({"type":"clearAll"})")
                                     << QStringLiteral("Clear current model settings");
        QTest::newRow("cooldown") << QByteArray(R"({"type":"cooldown","target":"@Smile"})")
                                  << QStringLiteral("Cooldown");
        QTest::newRow("cycle editor") << QByteArray(R"({"type":"schedule","startNew":true})")
                                      << QStringLiteral("New cycle");
    }
    void aDialogIsNamedByItsTitleAndHidesWhatIsBehind()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, title);
        ShownWindow w;
        QVERIFY(w.show());
        request.replace("@Smile", w.hotkeyId(QStringLiteral("Smile")).toUtf8());

        w.store().setDialog(Json::parse(request.toStdString()));
        QAccessibleInterface *dialog = nullptr;
        QTRY_VERIFY((dialog = find(w.root(), QAccessible::Dialog, title)));
        QCOMPARE(outside(w.root(), w.item("dialogLayer")), QStringList());
        QVERIFY(!find(w.root(), QAccessible::Button, QStringLiteral("Menu")));

        QVERIFY(press(find(dialog, QAccessible::Button, QStringLiteral("Close"))));
        QVERIFY(w.store().dialog().is_null());
        QVERIFY(find(w.root(), QAccessible::Button, QStringLiteral("Menu")));
    }
};

QTEST_MAIN(AccessibleMenusTest)
#include "AccessibleMenusTest.moc"
