/*
 * Carries menu state between DeckStore and QML. Opening or closing a menu only writes to the
 * store; its changed signal then runs sync, which turns the field flags into this object's own
 * signals. The main menu is read from the store at each access, while the context menu's request,
 * name and items are copied by captureContextMenu and served from that copy. A click comes back
 * through activate, which changes the copied target in the store or asks the store for a dialog.
 */
#include "views/menus/DeckMenus.h"

#include "base/Logging.h"
#include "deck/DeckBuilding.h"
#include "host/AppIdentity.h"
#include "views/text/Languages.h"

#include <QMetaEnum>

namespace quenza {

namespace {

// The name an item is found by: its action with a small first letter ("editCombo").
QString nameOf(MenuAction::Action action)
{
    QString name = QString::fromLatin1(QMetaEnum::fromType<MenuAction::Action>().valueToKey(action));
    // valueToKey gives null for a number outside the enum, which makes an empty string here;
    // writing to name[0] needs at least one character.
    if (!name.isEmpty())
        name[0] = name[0].toLower();
    return name;
}

QVariantMap item(MenuAction::Action action, const QString &labelKey, const QString &icon, bool danger = false)
{
    return {{QStringLiteral("action"), int(action)},
            {QStringLiteral("name"), nameOf(action)},
            {QStringLiteral("labelKey"), labelKey},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("danger"), danger}};
}

QVariantMap divider()
{
    return {{QStringLiteral("divider"), true}};
}

// The label and icon tell what a click will do, not the present state: a locked entry offers
// "unlock" with the open lock.
QVariantMap lockItem(bool locked)
{
    return item(MenuAction::Lock, locked ? QStringLiteral("unlock") : QStringLiteral("lock"),
                locked ? QStringLiteral("ui-lock-open") : QStringLiteral("ui-lock"));
}

} // namespace

DeckMenus::DeckMenus(DeckStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    connect(&m_store, &DeckStore::changed, this, &DeckMenus::sync);
    // The connection reports later changes only, so a menu already open in the store is picked up
    // here.
    captureContextMenu();
}

// One report can carry several fields, so each flag is tested by itself rather than as an
// either-or chain.
void DeckMenus::sync(DeckStore::Fields fields)
{
    if (fields.testFlag(DeckStore::Field::GearMenu))
        emit mainMenuChanged();
    if (fields.testFlag(DeckStore::Field::CtxMenu))
        captureContextMenu();
    if (fields & (DeckStore::Field::Language | DeckStore::Field::ShowBindings))
        emit preferencesChanged();
}

// Copies only the sides that hold a number: {top: 40, left: "x"} comes out as {top: 40}. A closed
// menu, whose anchor is null, gives an empty map.
QVariantMap DeckMenus::mainMenuAnchor() const
{
    const Json &anchor = m_store.gearMenu();
    QVariantMap out;
    if (!anchor.is_object())
        return out;
    for (const char *side : {"top", "bottom", "left", "right"})
        if (const Json *value = json::member(anchor, side); value && value->is_number())
            out.insert(QString::fromLatin1(side), value->get<double>());
    return out;
}

QStringList DeckMenus::languages() const
{
    return {Languages::english(), Languages::chinese(), Languages::japanese()};
}

void DeckMenus::openMainMenu(const QVariantMap &anchor)
{
    // Starts as an object and not as null because mainMenuOpen takes null for closed; an empty
    // anchor thus still makes an open menu. A value that does not convert to a number is stored as
    // 0.
    Json position = Json::object();
    for (auto it = anchor.cbegin(); it != anchor.cend(); ++it)
        position[json::utf8(it.key())] = it.value().toDouble();
    m_store.setGearMenu(position);
}

void DeckMenus::closeMainMenu()
{
    if (mainMenuOpen())
        m_store.setGearMenu(Json());
}

void DeckMenus::openDialog(DialogKind::Kind kind)
{
    closeMainMenu();
    m_store.setDialog(DialogRequest::of(kind));
}

namespace {

// A file URL, or a bare path; anything else names no file here.
QString localPath(const QUrl &file)
{
    // "/tmp/deck.json" has no scheme and is used as it stands; "qrc:/deck.json" has one that is
    // not "file" and gives an empty path.
    if (file.isLocalFile())
        return file.toLocalFile();
    return file.scheme().isEmpty() ? file.path() : QString();
}

} // namespace

bool DeckMenus::exportTo(const QUrl &file)
{
    return bool(m_store.exportSettingsToFile(localPath(file)));
}

bool DeckMenus::importFrom(const QUrl &file)
{
    return bool(m_store.importSettingsFromFile(localPath(file)));
}

QString DeckMenus::productVersion()
{
    return AppIdentity::productName() + QLatin1Char(' ') + AppIdentity::version();
}

// Loads the config from storage at each call and keeps no copy here.
QUrl DeckMenus::feedbackUrl() const
{
    return QUrl(m_store.storage().loadConfig().feedbackUrl());
}

void DeckMenus::closeContextMenu()
{
    // Asks the store and not m_context: a request whose items came out empty has no m_context but
    // is still set in the store, and has to be cleared too.
    if (contextMenuOpen())
        m_store.setCtxMenu(std::nullopt);
}

// Takes the snapshot the context menu is shown from. It runs for a change of the menu field, not
// of the entries, so a rename or a lock change while the menu is open leaves its items as they
// are. When no items result, m_context is dropped, which makes contextMenuShown false although the
// store's request stays.
void DeckMenus::captureContextMenu()
{
    m_context = m_store.ctxMenu();
    m_contextItems.clear();
    m_contextName.clear();
    if (m_context) {
        m_contextItems = itemsFor(*m_context);
        m_contextName = entryName(*m_context);
    }
    // A target that is gone opens nothing.
    if (m_contextItems.isEmpty() && m_context) {
        qCDebug(lcViews) << "[menu] no entry" << m_context->target << "of kind" << m_context->kind;
        m_context.reset();
    }
    emit contextMenuChanged();
}

// A pin's target is a hotkey id, so both kinds share one lookup. Combos and cycles are searched by
// id from the front.
QString DeckMenus::entryName(const ContextMenuRequest &menu) const
{
    switch (menu.kind) {
    case MenuKind::Hotkey:
    case MenuKind::Pin:
        if (const DeckHotkey *hotkey = m_store.hotkey(menu.target))
            return deck::spokenHotkeyName(hotkey->name, hotkey->key);
        return {};
    case MenuKind::Combo:
        for (const Combo &combo : m_store.combos())
            if (combo.id == menu.target)
                return combo.name;
        return {};
    case MenuKind::Cycle:
        for (const Schedule &schedule : m_store.schedules())
            if (schedule.id == menu.target)
                return schedule.name;
        return {};
    }
    return {};
}

QVariantList DeckMenus::itemsFor(const ContextMenuRequest &menu) const
{
    switch (menu.kind) {
    case MenuKind::Hotkey:
        // An item's card takes no settings, so it has no menu.
        if (const DeckHotkey *hotkey = m_store.hotkey(menu.target); hotkey && !hotkey->item)
            return hotkeyItems(*hotkey);
        return {};
    case MenuKind::Pin: return {item(MenuAction::Pin, QStringLiteral("unpin"), QStringLiteral("ui-pin"))};
    case MenuKind::Combo:
        for (const Combo &combo : m_store.combos())
            if (combo.id == menu.target)
                return {item(MenuAction::EditCombo, QStringLiteral("editComboItem"), QStringLiteral("ui-pencil")),
                        lockItem(combo.isLocked()), divider(),
                        item(MenuAction::Delete, QStringLiteral("delete"), QStringLiteral("ui-trash"), true)};
        return {};
    case MenuKind::Cycle:
        for (const Schedule &schedule : m_store.schedules())
            if (schedule.id == menu.target)
                return {item(MenuAction::EditCycle, QStringLiteral("editSched"), QStringLiteral("ui-pencil")),
                        item(MenuAction::Icon, QStringLiteral("editIconItem"), QStringLiteral("ui-droplet")),
                        lockItem(schedule.locked.value_or(false)), divider(),
                        item(MenuAction::Delete, QStringLiteral("delete"), QStringLiteral("ui-trash"), true)};
        return {};
    }
    // A number QML passed that names no kind.
    return {};
}

// Eight fixed entries, dividers included; with two exclusive groups another divider and two check
// items follow, eleven in all.
QVariantList DeckMenus::hotkeyItems(const DeckHotkey &hotkey) const
{
    QVariantList items{
        item(MenuAction::Icon, QStringLiteral("editIconItem"), QStringLiteral("ui-droplet")),
        divider(),
        item(MenuAction::Pin, hotkey.pinned ? QStringLiteral("unpin") : QStringLiteral("pinTop"),
             QStringLiteral("ui-pin")),
        lockItem(hotkey.locked),
        divider(),
        item(MenuAction::Cooldown, QStringLiteral("cooldownItem"), QStringLiteral("ui-snooze")),
        item(MenuAction::Conditions, QStringLiteral("conditionsItem"), QStringLiteral("ui-plug")),
        item(MenuAction::AutoRevert, QStringLiteral("autoRevertItem"), QStringLiteral("ui-reload")),
    };
    // Added only when groups follow, so that the menu does not end in a divider.
    if (!m_store.exclusiveGroups().empty())
        items.append(divider());
    // These carry the group's own name as "label", where the other items have a "labelKey". All
    // share the GroupMember action, so the "group" id is what tells activate which one was
    // clicked.
    for (const ExclusiveGroup &group : m_store.exclusiveGroups())
        items.append(QVariantMap{{QStringLiteral("action"), int(MenuAction::GroupMember)},
                                 {QStringLiteral("group"), group.id},
                                 {QStringLiteral("name"), QStringLiteral("group-") + group.id},
                                 {QStringLiteral("label"), group.name},
                                 {QStringLiteral("check"), true},
                                 {QStringLiteral("checked"), group.members.contains(hotkey.id)}});
    return items;
}

void DeckMenus::activate(MenuAction::Action action, const QString &group)
{
    // Copied before closing, since the store's change report makes captureContextMenu overwrite
    // m_context. The target reference below points into this copy and stays valid through the
    // switch.
    const std::optional<ContextMenuRequest> menu = m_context;
    closeContextMenu();
    if (!menu)
        return;
    const MenuKind::Kind kind = menu->kind;
    const QString &target = menu->target;

    switch (action) {
    case MenuAction::Pin: m_store.togglePin(target); return;
    case MenuAction::Lock:
        // Each kind has its own toggle in the store; a hotkey and a pin both end at toggleLock.
        if (kind == MenuKind::Combo)
            m_store.toggleComboLock(target);
        else if (kind == MenuKind::Cycle)
            m_store.toggleScheduleLock(target);
        else
            m_store.toggleLock(target);
        return;
    case MenuAction::Icon:
        // The picker is told Cycle or Hotkey, nothing else: a pin's icon is that of its hotkey.
        m_store.setDialog(
            DialogRequest::of(DialogKind::Icon, target, kind == MenuKind::Cycle ? MenuKind::Cycle : MenuKind::Hotkey));
        return;
    case MenuAction::Cooldown: m_store.setDialog(DialogRequest::of(DialogKind::Cooldown, target)); return;
    case MenuAction::AutoRevert: m_store.setDialog(DialogRequest::of(DialogKind::AutoRevert, target)); return;
    case MenuAction::Conditions: m_store.setDialog(DialogRequest::of(DialogKind::Conditions, target)); return;
    case MenuAction::EditCombo: m_store.setDialog(DialogRequest::of(DialogKind::Combo, target)); return;
    case MenuAction::EditCycle: m_store.setDialog(DialogRequest::editCycle(target)); return;
    // Nothing is deleted here; the kind goes along because the target id alone does not say which
    // list it belongs to.
    case MenuAction::Delete: m_store.setDialog(DialogRequest::of(DialogKind::ConfirmDelete, target, kind)); return;
    case MenuAction::GroupMember: toggleGroupMember(group, target); return;
    }
    // Every known action returns from the switch, so only a number outside the enum gets here.
    qCDebug(lcViews) << "[menu] no such item action" << int(action);
}

// Edits a copy of all groups and hands the whole list back, leaving the other groups as they were.
void DeckMenus::toggleGroupMember(const QString &groupId, const QString &hotkeyId)
{
    std::vector<ExclusiveGroup> groups = m_store.exclusiveGroups();
    // removeOne is false when the hotkey was not a member, and only then is it appended: [a, b]
    // toggled with b becomes [a], and toggled again [a, b].
    for (ExclusiveGroup &group : groups)
        if (group.id == groupId && !group.members.removeOne(hotkeyId))
            group.members.append(hotkeyId);
    m_store.setExclusiveGroups(std::move(groups));
}

} // namespace quenza
