// The main window's menus and dialogs as a screen reader finds them, read in-process
// through QAccessible.

#include "AccessibleWindowFixture.h"
#include "deck/DeckStore.h"
#include "deck/Json.h"
#include "views/DeckSession.h"
#include "views/DeckView.h"
#include "views/menus/DeckMenus.h"
#include "views/window/CoveredContent.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;
using namespace quenza::testing;

namespace {

DeckStore &store(const AccessibleWindowFixture &w)
{
    return w.deck().store();
}
DeckMenus &menus(const AccessibleWindowFixture &w)
{
    return *w.deck().deckView().menus();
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

// The names of the shown nodes a screen reader reaches outside `layer` (the layouts'
// holder left out: it only holds them).
QStringList outside(const AccessibleWindowFixture &w, const QQuickItem *layer)
{
    QStringList found;
    for (QAccessibleInterface *node : w.descendants()) {
        if (within(node->object(), layer) || node->state().invisible || qobject_cast<CoveredContent *>(node->object()))
            continue;
        found.append(node->text(QAccessible::Name));
    }
    return found;
}

// A dialog of that kind as a card's menu asks for it, on the hotkey "Jump"; the cycle
// editor for a new cycle.
DialogRequest dialogOnJump(DialogKind::Kind kind)
{
    if (kind == DialogKind::Cycle)
        return DialogRequest::newCycle();
    const bool onHotkey = kind == DialogKind::Cooldown || kind == DialogKind::Conditions;
    return DialogRequest::of(kind, onHotkey ? AccessibleWindowFixture::hotkeyId(QStringLiteral("Jump")) : QString());
}

} // namespace

class AccessibleMenusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A language is a checkable menu item whose press chooses it: the menu stays open,
    // speaks the new language, and the check moves to the chosen one.
    void mainMenuLanguagePressChoosesIt()
    {
        AccessibleWindowFixture w;
        QVERIFY(w.open());
        menus(w).openMainMenu({{QStringLiteral("top"), 60}, {QStringLiteral("right"), 20}});
        QAccessibleInterface *menu = nullptr;
        QTRY_VERIFY((menu = w.find(QAccessible::PopupMenu, QStringLiteral("Menu"))));
        // It has the focus, so a screen reader says it opened.
        QTRY_VERIFY(menu->state().focused);
        QAccessibleInterface *english = w.find(QAccessible::MenuItem, QStringLiteral("English"), menu);
        QAccessibleInterface *japanese = w.find(QAccessible::MenuItem, QStringLiteral("日本語"), menu);
        QVERIFY(english && japanese);
        QVERIFY(japanese->state().checkable);
        QVERIFY(english->state().checked);
        QVERIFY(!japanese->state().checked);

        QVERIFY(press(japanese));
        QCOMPARE(store(w).language(), QStringLiteral("日本語"));
        QVERIFY(menus(w).mainMenuOpen());
        QVERIFY(japanese->state().checked);
        QVERIFY(!english->state().checked);
        QCOMPARE(menu->text(QAccessible::Name), QStringLiteral("メニュー"));
    }

    // The key texts' switch is a checkable item that shows the setting and flips it.
    void mainMenuBindingsSwitchPressFlipsIt()
    {
        AccessibleWindowFixture w;
        QVERIFY(w.open());
        const bool before = store(w).showBindings();
        menus(w).openMainMenu({{QStringLiteral("top"), 60}, {QStringLiteral("right"), 20}});
        QAccessibleInterface *item = nullptr;
        QTRY_VERIFY((item = w.find(QAccessible::MenuItem, QStringLiteral("Show keyboard bindings"))));
        QVERIFY(item->state().checkable);
        QCOMPARE(bool(item->state().checked), before);

        QVERIFY(press(item));
        QCOMPARE(store(w).showBindings(), !before);
        QCOMPARE(bool(item->state().checked), !before);
        QVERIFY(menus(w).mainMenuOpen());
    }

    // A card's menu is named after the hotkey; an exclusive group is a checkable item whose
    // press puts the hotkey in it and closes the menu, as a click does; Lock locks it.
    void contextMenuItemsPressAsAClickDoes()
    {
        AccessibleWindowFixture w;
        QVERIFY(w.open());
        const QString smile = AccessibleWindowFixture::hotkeyId(QStringLiteral("Jump"));
        QVERIFY(!smile.isEmpty());
        store(w).setExclusiveGroups({ExclusiveGroup{QStringLiteral("g1"), QStringLiteral("Faces"), {}}});
        const ContextMenuRequest request{MenuKind::Hotkey, smile, QPointF(400, 300)};

        store(w).setCtxMenu(request);
        QAccessibleInterface *menu = nullptr;
        QTRY_VERIFY((menu = w.find(QAccessible::PopupMenu, QStringLiteral("Jump"))));
        QTRY_VERIFY(menu->state().focused);
        QAccessibleInterface *group = w.find(QAccessible::MenuItem, QStringLiteral("Faces"), menu);
        QVERIFY(group);
        QVERIFY(group->state().checkable);
        QVERIFY(!group->state().checked);
        QVERIFY(press(group));
        QVERIFY(!menus(w).contextMenuOpen());
        QCOMPARE(store(w).exclusiveGroups().front().members, QStringList{smile});

        store(w).setCtxMenu(request);
        QTRY_VERIFY((menu = w.find(QAccessible::PopupMenu, QStringLiteral("Jump"))));
        QVERIFY(w.find(QAccessible::MenuItem, QStringLiteral("Faces"), menu)->state().checked);
        QVERIFY(press(w.find(QAccessible::MenuItem, QStringLiteral("Lock"), menu)));
        QVERIFY(store(w).hotkey(smile)->locked);
    }

    // A card's menu is named as the card is: by the hotkey's name, and for a hotkey
    // without a name or keys by "Not set" in the UI's language; so is a pin tile's.
    void aCardsMenuIsNamedAsItsCard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("hotkey");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("named") << QStringLiteral("English") << QStringLiteral("Jump") << int(MenuKind::Hotkey)
                               << QStringLiteral("Jump");
        QTest::newRow("nameless") << QStringLiteral("English") << QString() << int(MenuKind::Hotkey)
                                  << QStringLiteral("Not set");
        QTest::newRow("nameless, Japanese")
            << QStringLiteral("日本語") << QString() << int(MenuKind::Hotkey) << QStringLiteral("未設定");
        QTest::newRow("nameless pin tile")
            << QStringLiteral("English") << QString() << int(MenuKind::Pin) << QStringLiteral("Not set");
    }
    void aCardsMenuIsNamedAsItsCard()
    {
        QFETCH(QString, language);
        QFETCH(QString, hotkey);
        QFETCH(int, kind);
        QFETCH(QString, spoken);
        AccessibleWindowFixture::Setup setup{.language = language, .pinned = {QString()}};
        setup.hotkeys.push_back({QString(), QStringLiteral("ToggleTracker")});
        AccessibleWindowFixture w(setup);
        QVERIFY(w.open());
        const QString id = AccessibleWindowFixture::hotkeyId(hotkey);
        QVERIFY(store(w).hotkey(id));

        store(w).setCtxMenu(ContextMenuRequest{MenuKind::Kind(kind), id, QPointF(400, 300)});
        QAccessibleInterface *menu = nullptr;
        QTRY_VERIFY((menu = w.findAll(QAccessible::PopupMenu).value(0)) && !menu->state().invisible);
        QCOMPARE(menu->text(QAccessible::Name), spoken);
    }

    // While a menu is open nothing behind it is in reach but, for the main menu, the Menu
    // button, whose press closes it as a click does, and for the actions section's add menu
    // the menu itself; a card's menu and the add menu close through an item of their own.
    // Once it closes the deck is in reach.
    void anOpenMenuHidesWhatIsBehind_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("main menu") << QStringLiteral("main") << QStringList{QStringLiteral("Menu")};
        QTest::newRow("a card's menu") << QStringLiteral("card") << QStringList();
        QTest::newRow("the add menu") << QStringLiteral("add")
                                      << QStringList{QStringLiteral("Add a combo or cycle"),
                                                     QStringLiteral("Toggle combo"), QStringLiteral("Toggle Cycle"),
                                                     QStringLiteral("Close")};
    }
    void anOpenMenuHidesWhatIsBehind()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, kept);
        AccessibleWindowFixture w;
        QVERIFY(w.open());
        QVERIFY(w.find(QAccessible::Button, QStringLiteral("Reload")));
        QQuickItem *addMenu = w.item(QStringLiteral("addMenu"));
        QVERIFY(addMenu && !addMenu->isVisible());
        if (menu == QStringLiteral("main")) {
            menus(w).openMainMenu({{QStringLiteral("top"), 60}, {QStringLiteral("right"), 20}});
        } else if (menu == QStringLiteral("card")) {
            const QString jump = AccessibleWindowFixture::hotkeyId(QStringLiteral("Jump"));
            store(w).setCtxMenu(ContextMenuRequest{MenuKind::Hotkey, jump, QPointF(400, 300)});
        } else {
            QVERIFY(press(w.find(QAccessible::ButtonMenu, QStringLiteral("Add a combo or cycle"))));
            QVERIFY(addMenu->isVisible());
        }
        QAccessibleInterface *open = nullptr;
        QTRY_VERIFY((open = w.findAll(QAccessible::PopupMenu).value(0)) && !open->state().invisible);
        QCOMPARE(outside(w, w.item(QStringLiteral("menuLayer"))), kept);
        QVERIFY(!w.find(QAccessible::Button, QStringLiteral("Reload")));

        if (menu == QStringLiteral("main")) {
            QVERIFY(press(w.find(QAccessible::Button, QStringLiteral("Menu"))));
        } else {
            QAccessibleInterface *close = w.find(QAccessible::MenuItem, QStringLiteral("Close"), open);
            QVERIFY(close && !close->state().invisible);
            QVERIFY(press(close));
        }
        QVERIFY(!menus(w).mainMenuOpen() && !menus(w).contextMenuOpen() && !addMenu->isVisible());
        QVERIFY(w.find(QAccessible::Button, QStringLiteral("Reload")));
    }

    // A dialog is a dialog named by its title; nothing behind it is in reach while it is
    // open, and its Close button closes it, after which the deck is in reach again.
    void aDialogIsNamedByItsTitleAndHidesWhatIsBehind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("clear model") << int(DialogKind::ClearAll) << QStringLiteral("Clear current model settings");
        QTest::newRow("cooldown") << int(DialogKind::Cooldown) << QStringLiteral("Cooldown");
        QTest::newRow("cycle editor") << int(DialogKind::Cycle) << QStringLiteral("New cycle");
    }
    void aDialogIsNamedByItsTitleAndHidesWhatIsBehind()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        AccessibleWindowFixture w;
        QVERIFY(w.open());

        store(w).setDialog(dialogOnJump(DialogKind::Kind(kind)));
        QAccessibleInterface *dialog = nullptr;
        QTRY_VERIFY((dialog = w.find(QAccessible::Dialog, title)));
        QCOMPARE(outside(w, w.item(QStringLiteral("dialogLayer"))), QStringList());
        QVERIFY(!w.find(QAccessible::Button, QStringLiteral("Menu")));

        QVERIFY(press(w.find(QAccessible::Button, QStringLiteral("Close"), dialog)));
        QVERIFY(!store(w).dialog());
        QVERIFY(w.find(QAccessible::Button, QStringLiteral("Menu")));
    }

    // A dialog's fields are edit fields named by the label above them.
    void dialogFieldsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("cooldown") << int(DialogKind::Cooldown) << QStringList{QStringLiteral("Seconds (0 = off)")};
        QTest::newRow("combo editor") << int(DialogKind::Combo) << QStringList{QStringLiteral("Name")};
        QTest::newRow("cycle editor") << int(DialogKind::Cycle)
                                      << QStringList{QStringLiteral("Name"), QStringLiteral("Play count (1–999)")};
    }
    void dialogFieldsAreNamedByTheirLabels()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, fields);
        AccessibleWindowFixture w;
        QVERIFY(w.open());
        store(w).setDialog(dialogOnJump(DialogKind::Kind(kind)));
        QAccessibleInterface *dialog = nullptr;
        QTRY_VERIFY((dialog = w.findAll(QAccessible::Dialog).value(0)));
        for (const QString &field : fields)
            QVERIFY2(w.find(QAccessible::EditableText, field, dialog), qPrintable(w.describe(dialog)));
    }

    // A dialog's choices press as a click does, and show what they hold: a member of the
    // combo editor is a check box, its type a radio button; a switch of the scan settings
    // is a check box.
    void aDialogsChoicesPressAsAClickDoes()
    {
        AccessibleWindowFixture w;
        QVERIFY(w.open());
        store(w).setDialog(DialogRequest::of(DialogKind::Combo));
        QAccessibleInterface *toggle = nullptr;
        QTRY_VERIFY((toggle = w.find(QAccessible::RadioButton, QStringLiteral("Toggle"))));
        QAccessibleInterface *member = w.find(QAccessible::CheckBox, QStringLiteral("Jump"));
        QVERIFY2(member, qPrintable(w.describe()));
        QVERIFY(!member->state().checked);
        QVERIFY(press(member));
        QVERIFY(w.find(QAccessible::CheckBox, QStringLiteral("Jump"))->state().checked);

        QAccessibleInterface *snapshot = w.find(QAccessible::RadioButton, QStringLiteral("Snapshot"));
        QVERIFY(snapshot);
        QVERIFY(toggle->state().checked);
        QVERIFY(!snapshot->state().checked);
        QVERIFY(press(snapshot));
        QVERIFY(snapshot->state().checked);
        QVERIFY(!toggle->state().checked);

        store(w).setDialog(DialogRequest::of(DialogKind::Scan));
        QAccessibleInterface *loop = nullptr;
        QTRY_VERIFY((loop = w.find(QAccessible::CheckBox, QStringLiteral("Loop scan"))));
        // What the dialog holds changes, not only what the switch shows.
        const auto looping = [&] {
            auto *view = w.item(QStringLiteral("dialogLoader"))->property("item").value<QObject *>();
            return view->property("values").toMap().value(QStringLiteral("cycle")).toBool();
        };
        const bool before = looping();
        QCOMPARE(bool(loop->state().checked), before);
        QVERIFY(press(loop));
        QCOMPARE(looping(), !before);
        QCOMPARE(bool(loop->state().checked), !before);
        loop->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(looping(), before);
        QCOMPARE(bool(loop->state().checked), before);
    }

    // The compact window: the floating button opens the quick panel; the greeting card's
    // buttons, the two pages' switch, the opacity slider and the tiles are named, with
    // roles and states; a tile's press triggers its hotkey; Expand goes back to full.
    void compactWindowSpeaksToScreenReaders()
    {
        AccessibleWindowFixture w;
        QVERIFY(w.open());
        store(w).setCompactOpen(true);
        QAccessibleInterface *button = nullptr;
        QVERIFY(
            w.waitFor([&] { return (button = w.find(QAccessible::Button, QStringLiteral("Quick panel"))); }, 5000, 50));
        QVERIFY(button->state().checkable);
        QVERIFY(!button->state().checked);
        QVERIFY(!w.find(QAccessible::Button, QStringLiteral("Expand window"))
                || w.find(QAccessible::Button, QStringLiteral("Expand window"))->state().invisible);

        QVERIFY(press(button));
        QTRY_VERIFY(button->state().checked);
        for (const QString &name : {QStringLiteral("Reset all toggles"), QStringLiteral("Expand window")})
            QVERIFY2(w.find(QAccessible::Button, name), qPrintable(name));
        QAccessibleInterface *pin = w.find(QAccessible::Button, QStringLiteral("Pin to top"));
        QVERIFY(pin && pin->state().checkable && !pin->state().checked);
        QAccessibleInterface *toggles = w.find(QAccessible::PageTab, QStringLiteral("Toggles"));
        QAccessibleInterface *actions = w.find(QAccessible::PageTab, QStringLiteral("Actions"));
        QVERIFY(toggles && actions);
        QVERIFY(toggles->state().selected);
        QAccessibleInterface *opacity = w.find(QAccessible::Slider, QStringLiteral("Background opacity"));
        QVERIFY(opacity && opacity->valueInterface());
        QCOMPARE(opacity->valueInterface()->currentValue().toInt(), 100);
        QCOMPARE(opacity->valueInterface()->minimumValue().toInt(), 25);

        const QString jump = AccessibleWindowFixture::hotkeyId(QStringLiteral("Jump"));
        QAccessibleInterface *tile = nullptr;
        for (QAccessibleInterface *node : w.findAll(QAccessible::Button))
            if (node->text(QAccessible::Name) == QStringLiteral("Jump")
                && within(node->object(), w.item(QStringLiteral("quickPanel"))))
                tile = node;
        QVERIFY2(tile, qPrintable(w.describe()));
        QVERIFY(tile->state().checkable);
        QVERIFY(press(tile));
        QVERIFY(w.waitFor([&] { return w.triggeredIds().contains(jump); }));

        QVERIFY(press(w.find(QAccessible::Button, QStringLiteral("Expand window"))));
        QVERIFY(!store(w).compactOpen());
    }

    // A value a screen reader sets goes to the setting as a drag does, on the slider's step
    // and within its range, and the slider still follows the setting afterwards.
    void aReaderSetsASliderAsADragDoes_data()
    {
        QTest::addColumn<double>("picked");
        QTest::addColumn<int>("stored");
        QTest::newRow("within the range") << 60.4 << 60;
        QTest::newRow("below it") << 10.0 << 25;
    }
    void aReaderSetsASliderAsADragDoes()
    {
        QFETCH(double, picked);
        QFETCH(int, stored);
        AccessibleWindowFixture w;
        QVERIFY(w.open());
        store(w).setCompactOpen(true);
        QAccessibleInterface *button = nullptr;
        QVERIFY(
            w.waitFor([&] { return (button = w.find(QAccessible::Button, QStringLiteral("Quick panel"))); }, 5000, 50));
        QVERIFY(press(button));
        QAccessibleInterface *opacity = nullptr;
        QTRY_VERIFY((opacity = w.find(QAccessible::Slider, QStringLiteral("Background opacity"))));
        QObject *compact = w.item(QStringLiteral("compactLayout"))->property("item").value<QObject *>();
        QVERIFY(compact);

        opacity->valueInterface()->setCurrentValue(picked);
        QCOMPARE(compact->property("surfaceOpacity").toInt(), stored);
        QCOMPARE(opacity->valueInterface()->currentValue().toDouble(), double(stored));

        QVERIFY(compact->setProperty("surfaceOpacity", 80));
        QCOMPARE(opacity->valueInterface()->currentValue().toDouble(), 80.0);
        QCOMPARE(w.item(QStringLiteral("opacitySlider"))->property("value").toDouble(), 80.0);
    }

    // A row of a dialog's list is removed through its named cross button.
    void aDialogsRowHasANamedRemoveButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("remove");
        QTest::newRow("conditions") << int(DialogKind::Conditions) << QStringLiteral("Add condition")
                                    << QStringLiteral("Remove condition");
        QTest::newRow("cycle step") << int(DialogKind::Cycle) << QStringLiteral("Add gap")
                                    << QStringLiteral("Remove step");
    }
    void aDialogsRowHasANamedRemoveButton()
    {
        QFETCH(int, kind);
        QFETCH(QString, add);
        QFETCH(QString, remove);
        AccessibleWindowFixture w;
        QVERIFY(w.open());
        store(w).setDialog(dialogOnJump(DialogKind::Kind(kind)));
        const auto removers = [&] {
            int count = 0;
            for (QAccessibleInterface *node : w.findAll(QAccessible::Button))
                count += node->text(QAccessible::Name) == remove && !node->state().invisible;
            return count;
        };
        QTRY_VERIFY(w.find(QAccessible::Button, add));
        QCOMPARE(removers(), 0);
        QVERIFY(press(w.find(QAccessible::Button, add)));
        QTRY_COMPARE(removers(), 1);
        QVERIFY(press(w.find(QAccessible::Button, remove)));
        QTRY_COMPARE(removers(), 0);
    }
};

QTEST_MAIN(AccessibleMenusTest)
#include "AccessibleMenusTest.moc"
