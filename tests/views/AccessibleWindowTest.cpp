// What a screen reader finds in the full window: every control a user can act on or read
// with a role, a name in the UI's language and its state, and press actions that do what
// a click does, refusals included.
#include "AccessibleWindowFixture.h"

#include "deck/DeckStore.h"
#include "views/DeckSession.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;
using namespace quenza::testing;

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

const QString Grin = QStringLiteral("[Face] Grin");
const QString Sleepy = QStringLiteral("[Face] Sleepy");
const QString Jump = QStringLiteral("Jump");

// Presses the element as a screen reader does, through its action interface.
bool pressThroughReader(QAccessibleInterface *iface)
{
    if (!iface || !iface->actionInterface()
        || !iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// What a screen reader hears of the button of that name: its description, whether it
// is checked (nothing when there is no such button).
QString descriptionOf(const AccessibleWindowFixture &f, const QString &name)
{
    QAccessibleInterface *iface = f.find(QAccessible::Button, name);
    return iface ? iface->text(QAccessible::Description) : QStringLiteral("(no button)");
}

bool isChecked(const AccessibleWindowFixture &f, const QString &name)
{
    QAccessibleInterface *iface = f.find(QAccessible::Button, name);
    return iface && iface->state().checked;
}

// The button of that name that is a pin tile (a tile holds it), or the one that is not.
QAccessibleInterface *buttonOf(const AccessibleWindowFixture &f, const QString &name, bool pinTile)
{
    for (QAccessibleInterface *iface : f.findAll(QAccessible::Button)) {
        bool inTile = false;
        for (auto *item = qobject_cast<QQuickItem *>(iface->object()); item && !inTile; item = item->parentItem())
            inTile = item->objectName().startsWith(u"pin-");
        if (iface->text(QAccessible::Name) == name && inTile == pinTile)
            return iface;
    }
    return nullptr;
}

// The card or row showing that hotkey: the item its interface stands for.
QQuickItem *cardItem(AccessibleWindowFixture &f, const QString &name)
{
    QAccessibleInterface *iface = f.find(QAccessible::Button, name);
    return iface ? qobject_cast<QQuickItem *>(iface->object()) : nullptr;
}

} // namespace

class AccessibleWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every control of the window that a user acts on or reads, by its role and name.
    void everyControlHasItsRoleAndName_data()
    {
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        const auto row = [](QAccessible::Role role, const char *name) {
            QTest::newRow(name) << role << QString::fromUtf8(name);
        };
        for (const char *name : {"Minimize", "Maximize", "Close", "Compact", "Always on top", "Dark / Light", "Menu",
                                 "Scan all", "Scheduled loop", "Reset all toggles", "Add", "Reload", "Remove"})
            row(QAccessible::Button, name);
        row(QAccessible::Button, "Scan settings");
        row(QAccessible::Button, "Loop settings");
        row(QAccessible::Button, "Change the model's picture");
        row(QAccessible::Heading, "Juniper");
        row(QAccessible::StaticText, "1/1 Connected · 0 Toggles · 0/0 Combos");
        row(QAccessible::StaticText, "0 buttons active");
        row(QAccessible::StaticText, "Connected");
        row(QAccessible::EditableText, "Search toggles");
        row(QAccessible::EditableText, "Port (default 8001)");
        row(QAccessible::PageTabList, "Categories");
        row(QAccessible::RadioButton, "Card view");
        row(QAccessible::RadioButton, "List view");
        row(QAccessible::ButtonMenu, "Add a combo or cycle");
        row(QAccessible::StaticText, "No combos yet. Add one from the top-right corner.");
    }

    void everyControlHasItsRoleAndName()
    {
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        AccessibleWindowFixture f;
        QVERIFY(f.open());
        QVERIFY2(f.find(role, name), qPrintable(f.describe()));
    }

    // A screen reader announces nothing it cannot name: whatever it reaches and is shown
    // has a name (icons, glows and other drawing stay out of the tree).
    void nothingShownIsNameless()
    {
        AccessibleWindowFixture f({.pinned = {Grin}});
        QVERIFY(f.open());
        QStringList nameless;
        for (QAccessibleInterface *iface : f.descendants())
            if (!iface->state().invisible && iface->text(QAccessible::Name).isEmpty())
                nameless.append(AccessibleWindowFixture::describeOne(iface));
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QLatin1Char('\n'))));
    }

    // Each card is one toggle button named after its hotkey, with nothing of its drawing
    // inside it; its checked state and the live count follow a click.
    void cardsAreToggleButtonsThatFollowAClick()
    {
        AccessibleWindowFixture f;
        QVERIFY(f.open());
        for (const QString &name : {Grin, Sleepy, Jump}) {
            QAccessibleInterface *card = f.find(QAccessible::Button, name);
            QVERIFY2(card, qPrintable(f.describe()));
            QVERIFY(card->state().checkable);
            QVERIFY(!card->state().checked);
            QCOMPARE(card->text(QAccessible::Description), QString());
            // Its one part of its own is its context menu.
            QCOMPARE(card->childCount(), 1);
            QCOMPARE(card->child(0)->role(), QAccessible::ButtonMenu);
        }

        QQuickItem *grin = cardItem(f, Grin);
        QTest::mouseClick(f.window(), Qt::LeftButton, {}, grin->mapToScene(QPointF(20, 20)).toPoint());
        QVERIFY(f.waitFor([&] { return isChecked(f, Grin); }, 5000, 10));
        QVERIFY(f.find(QAccessible::StaticText, QStringLiteral("1 buttons active")));
        QVERIFY(!isChecked(f, Sleepy));
    }

    // A card that would refuse a click says why, and so does one that VTube Studio just
    // refused (with the error ID it refused with; 0: it does not refuse).
    void aCardSaysWhyItRefuses_data()
    {
        QTest::addColumn<QString>("meta");
        QTest::addColumn<bool>("pressFirst");
        QTest::addColumn<int>("vtsRefusal");
        QTest::addColumn<QString>("description");
        QTest::newRow("locked") << QStringLiteral(R"({"locked": true})") << false << 0 << QStringLiteral("Locked");
        QTest::newRow("cooling") << QStringLiteral(R"({"cooldown": 30})") << true << 0
                                 << QStringLiteral("Cooling down");
        QTest::newRow("blocked") << QStringLiteral(R"({"conditions": [{"hotkeyId": "%1", "state": "on"}]})")
                                        .arg(AccessibleWindowFixture::hotkeyId(Sleepy))
                                 << false << 0 << QStringLiteral("Conditions not met");
        QTest::newRow("refused by VTube Studio")
            << QStringLiteral("{}") << true << 203 << QStringLiteral("VTS cooldown not over");
    }

    void aCardSaysWhyItRefuses()
    {
        QFETCH(QString, meta);
        QFETCH(bool, pressFirst);
        QFETCH(int, vtsRefusal);
        QFETCH(QString, description);
        AccessibleWindowFixture f({.hotkeyMeta = Json{{json::utf8(Grin), Json::parse(meta.toStdString())}}});
        QVERIFY(f.open());
        if (vtsRefusal != 0)
            f.vts().engine().behaviour().triggerRefusals[AccessibleWindowFixture::hotkeyId(Grin)] = vtsRefusal;
        if (pressFirst) {
            QVERIFY(pressThroughReader(f.find(QAccessible::Button, Grin)));
            QVERIFY(f.waitFor([&] { return f.triggeredIds().size() == 1; }));
        }
        QVERIFY(f.waitFor([&] { return descriptionOf(f, Grin) == description; }, 5000, vtsRefusal != 0 ? 10 : 0));
        QCOMPARE(descriptionOf(f, Sleepy), QString());
    }

    // A screen reader's press is a click: a card, a row or a pin tile that may trigger
    // sends its hotkey to VTube Studio; a locked one shakes and sends nothing.
    void aPressActionDoesWhatAClickDoes_data()
    {
        QTest::addColumn<QString>("hotkeyView");
        QTest::addColumn<bool>("pin");
        QTest::addColumn<bool>("locked");
        QTest::newRow("card") << QStringLiteral("grid") << false << false;
        QTest::newRow("locked card") << QStringLiteral("grid") << false << true;
        QTest::newRow("row") << QStringLiteral("list") << false << false;
        QTest::newRow("locked row") << QStringLiteral("list") << false << true;
        QTest::newRow("pin tile") << QStringLiteral("grid") << true << false;
        QTest::newRow("locked pin tile") << QStringLiteral("grid") << true << true;
    }

    void aPressActionDoesWhatAClickDoes()
    {
        QFETCH(QString, hotkeyView);
        QFETCH(bool, pin);
        QFETCH(bool, locked);
        AccessibleWindowFixture f({.hotkeyMeta = Json{{json::utf8(Grin), Json{{"locked", locked}}}}, .pinned = {Grin}});
        QVERIFY(f.open());
        f.deck().store().setHotkeyView(hotkeyView);
        f.settle();

        QAccessibleInterface *pressed = buttonOf(f, Grin, pin);
        QVERIFY2(pressed, qPrintable(f.describe()));
        QVERIFY(pressThroughReader(pressed));

        if (!locked) {
            QVERIFY(
                f.waitFor([&] { return f.triggeredIds() == QStringList{AccessibleWindowFixture::hotkeyId(Grin)}; }));
            return;
        }
        QVERIFY(pressed->object()->property("shaking").toBool());
        // Another hotkey's trigger comes after it: once that one has arrived, the refused
        // one would have too.
        QVERIFY(pressThroughReader(f.find(QAccessible::Button, Sleepy)));
        QVERIFY(f.waitFor([&] { return !f.triggeredIds().isEmpty(); }));
        QCOMPARE(f.triggeredIds(), QStringList{AccessibleWindowFixture::hotkeyId(Sleepy)});
    }

    // A screen reader has no right button: the context menu of a card, a pin tile or a
    // combo entry is a menu button inside it, whose press opens that element's menu.
    void aContextMenuIsAButtonInsideItsElement_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pinTile");
        QTest::addColumn<int>("kind");
        QTest::newRow("card") << Grin << false << int(MenuKind::Hotkey);
        QTest::newRow("pin tile") << Grin << true << int(MenuKind::Pin);
        QTest::newRow("combo") << QStringLiteral("Both faces") << false << int(MenuKind::Combo);
    }

    void aContextMenuIsAButtonInsideItsElement()
    {
        QFETCH(QString, name);
        QFETCH(bool, pinTile);
        QFETCH(int, kind);
        const Json members{json::utf8(AccessibleWindowFixture::hotkeyId(Grin))};
        AccessibleWindowFixture f(
            {.pinned = {Grin},
             .combos = Json::array({Json{{"id", "c1"}, {"name", "Both faces"}, {"members", members}}})});
        QVERIFY(f.open());
        QAccessibleInterface *element = buttonOf(f, name, pinTile);
        QVERIFY2(element, qPrintable(f.describe()));
        QAccessibleInterface *menu = f.find(QAccessible::ButtonMenu, QStringLiteral("Menu"), element);
        QVERIFY2(menu, qPrintable(f.describe(element)));
        QCOMPARE(menu->text(QAccessible::Description), name);
        QVERIFY(pressThroughReader(menu));
        QVERIFY(f.deck().store().ctxMenu());
        QCOMPARE(int(f.deck().store().ctxMenu()->kind), kind);
    }

    // The rail's settings buttons slide in under the pointer; a screen reader finds them
    // from the start, and their press opens the tool's settings.
    void theRailSettingsNeedNoPointer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("dialog");
        QTest::newRow("scan") << QStringLiteral("Scan settings") << int(DialogKind::Scan);
        QTest::newRow("loop") << QStringLiteral("Loop settings") << int(DialogKind::Loop);
    }

    void theRailSettingsNeedNoPointer()
    {
        QFETCH(QString, name);
        QFETCH(int, dialog);
        AccessibleWindowFixture f;
        QVERIFY(f.open());
        QVERIFY(pressThroughReader(f.find(QAccessible::Button, name)));
        QVERIFY(f.deck().store().dialog());
        QCOMPARE(int(f.deck().store().dialog()->kind), dialog);
    }

    // The combo entries of the actions section are toggle buttons too, checked while active.
    void aComboEntryIsAToggleButton()
    {
        const Json members{json::utf8(AccessibleWindowFixture::hotkeyId(Grin)),
                           json::utf8(AccessibleWindowFixture::hotkeyId(Sleepy))};
        AccessibleWindowFixture f(
            {.combos = Json::array({Json{{"id", "c1"}, {"name", "Both faces"}, {"members", members}}})});
        QVERIFY(f.open());
        QAccessibleInterface *combo = f.find(QAccessible::Button, QStringLiteral("Both faces"));
        QVERIFY2(combo, qPrintable(f.describe()));
        QVERIFY(combo->state().checkable);
        QVERIFY(!combo->state().checked);
        QVERIFY(pressThroughReader(combo));
        // A combo sets its expressions on explicitly.
        QVERIFY(f.waitFor(
            [&] { return f.vts().engine().requestsOfType(QStringLiteral("ExpressionActivationRequest")).size() == 2; },
            5000, 10));
        QVERIFY(f.waitFor([&] { return isChecked(f, QStringLiteral("Both faces")); }));
    }

    // The category tabs are a tab list: the current tab is selected, and pressing another
    // one makes it current.
    void theCategoryTabsAreATabList()
    {
        AccessibleWindowFixture f;
        QVERIFY(f.open());
        QAccessibleInterface *list = f.find(QAccessible::PageTabList, QStringLiteral("Categories"));
        QVERIFY2(list, qPrintable(f.describe()));
        QStringList tabs;
        for (int i = 0; i < list->childCount(); ++i) {
            QCOMPARE(list->child(i)->role(), QAccessible::PageTab);
            tabs.append(list->child(i)->text(QAccessible::Name));
        }
        QCOMPARE(tabs, (QStringList{"All", "Face", "Uncategorized"}));
        QVERIFY(list->child(0)->state().selected);
        QVERIFY(!list->child(1)->state().selected);

        QVERIFY(pressThroughReader(list->child(1)));
        QCOMPARE(f.deck().store().activeTab(), QStringLiteral("Face"));
        f.settle();
        QVERIFY(!list->child(0)->state().selected);
        QVERIFY(list->child(1)->state().selected);
    }

    // The search and port fields are editable text named by their placeholder; what is
    // typed is their value.
    void theFieldsAreEditableTextNamedByTheirPlaceholder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::newRow("search") << QStringLiteral("Search toggles") << QStringLiteral("gr");
        QTest::newRow("port") << QStringLiteral("Port (default 8001)") << QStringLiteral("8002");
    }

    void theFieldsAreEditableTextNamedByTheirPlaceholder()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        AccessibleWindowFixture f;
        QVERIFY(f.open());
        QAccessibleInterface *field = f.find(QAccessible::EditableText, name);
        QVERIFY2(field, qPrintable(f.describe()));
        QVERIFY(field->state().editable);
        auto *input = qobject_cast<QQuickItem *>(field->object());
        input->forceActiveFocus();
        for (const QChar c : typed)
            QTest::keyClick(f.window(), c.toLatin1());
        QCOMPARE(field->text(QAccessible::Value), typed);
        QVERIFY(field->textInterface());
        QCOMPARE(field->textInterface()->text(0, field->textInterface()->characterCount()), typed);
    }

    // A hotkey without a name or keys (its card shows the dash of no keys under no name) is
    // "Not set" in the UI's language: as a card, a row, a pin tile, and the compact
    // window's tile and pin.
    void aNamelessHotkeyIsNamedAsItsCardShowsIt_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("Not set");
        QTest::newRow("Japanese") << QStringLiteral("日本語") << QStringLiteral("未設定");
    }
    void aNamelessHotkeyIsNamedAsItsCardShowsIt()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        AccessibleWindowFixture::Setup setup{.language = language, .pinned = {QString()}};
        setup.hotkeys.push_back({QString(), QStringLiteral("ToggleTracker")});
        AccessibleWindowFixture f(setup);
        QVERIFY(f.open());
        // Drawn by a card, then by a row.
        const auto drawnBy = [&](const char *type) {
            QAccessibleInterface *iface = buttonOf(f, shown, false);
            return iface && QLatin1String(iface->object()->metaObject()->className()).startsWith(QLatin1String(type));
        };
        QVERIFY2(drawnBy("HotkeyCard"), qPrintable(f.describe()));
        QVERIFY(buttonOf(f, shown, true));
        f.deck().store().setHotkeyView(QStringLiteral("list"));
        QVERIFY2(f.waitFor([&] { return drawnBy("HotkeyRow"); }), qPrintable(f.describe()));

        // The quick panel's tile and its pin.
        f.deck().store().setCompactOpen(true);
        QQuickItem *button = nullptr;
        QVERIFY(f.waitFor([&] { return (button = f.item(QStringLiteral("floatingButton"))); }, 5000, 50));
        QVERIFY(pressThroughReader(QAccessible::queryAccessibleInterface(button)));
        const auto inQuickPanel = [&] {
            QStringList names;
            const QQuickItem *quickPanel = f.item(QStringLiteral("quickPanel"));
            for (QAccessibleInterface *iface : f.findAll(QAccessible::Button))
                for (auto *item = qobject_cast<QQuickItem *>(iface->object()); item; item = item->parentItem())
                    if (item == quickPanel && item->isVisible()) {
                        names.append(iface->text(QAccessible::Name));
                        break;
                    }
            return names;
        };
        QVERIFY2(f.waitFor([&] { return inQuickPanel().count(shown) == 2; }, 5000, 50),
                 qPrintable(inQuickPanel().join(u", ")));
    }

    // The avatar's zoom slider, shown under the pointer once a picture is chosen, is a
    // slider named in the UI's language.
    void theAvatarsZoomSliderIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("Chinese") << QStringLiteral("中文") << QStringLiteral("圖片縮放");
        QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("Picture zoom");
        QTest::newRow("Japanese") << QStringLiteral("日本語") << QStringLiteral("画像の拡大率");
    }
    void theAvatarsZoomSliderIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        const QString onePixel = QStringLiteral(
            "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADU"
            "lEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
        AccessibleWindowFixture f(
            {.language = language,
             .avatar = QStringLiteral(R"({"src": "%1", "scale": 1.5, "x": 0, "y": 0})").arg(onePixel)});
        QVERIFY(f.open());
        QQuickItem *avatar = f.item(QStringLiteral("avatarSlot"));
        QVERIFY(avatar);
        // From off the avatar onto it: the pointer may still be where the last test left it.
        QTest::mouseMove(f.window(), QPoint(f.window()->width() / 2, f.window()->height() - 2));
        QTest::mouseMove(f.window(), avatar->mapToScene(QPointF(avatar->width() / 2, avatar->height() / 2)).toPoint());
        QQuickItem *zoom = nullptr;
        QVERIFY(f.waitFor([&] { return (zoom = f.item(QStringLiteral("zoomSlider"))) && zoom->isVisible(); }));
        QAccessibleInterface *slider = nullptr;
        for (QAccessibleInterface *iface : f.findAll(QAccessible::Slider))
            if (qobject_cast<QQuickItem *>(iface->object())->parentItem() == zoom)
                slider = iface;
        QVERIFY2(slider, qPrintable(f.describe()));
        QCOMPARE(slider->text(QAccessible::Name), name);
    }

    // Names and descriptions are in the UI's language and follow a change of it.
    void namesFollowTheLanguage()
    {
        AccessibleWindowFixture f({.hotkeyMeta = Json{{json::utf8(Grin), Json{{"locked", true}}}}});
        QVERIFY(f.open());
        QVERIFY(f.find(QAccessible::EditableText, QStringLiteral("Search toggles")));
        f.deck().store().setLanguage(QStringLiteral("日本語"));
        f.settle();
        QVERIFY2(f.find(QAccessible::EditableText, QStringLiteral("切り替えを検索")), qPrintable(f.describe()));
        QVERIFY(f.find(QAccessible::PageTabList, QStringLiteral("カテゴリ")));
        QCOMPARE(descriptionOf(f, Grin), QStringLiteral("ロック中"));
    }
};

QTEST_MAIN(AccessibleWindowTest)
#include "AccessibleWindowTest.moc"
