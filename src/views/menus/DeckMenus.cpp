#include "views/menus/DeckMenus.h"

#include "base/Logging.h"
#include "host/AppIdentity.h"
#include "views/text/Languages.h"

namespace quenza {

namespace {

QVariantMap item(const QString &action, const QString &labelKey, const QString &icon, bool danger = false)
{
    return {{QStringLiteral("action"), action},
            {QStringLiteral("labelKey"), labelKey},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("danger"), danger}};
}

QVariantMap divider()
{
    return {{QStringLiteral("divider"), true}};
}

QVariantMap lockItem(bool locked)
{
    return item(QStringLiteral("lock"), locked ? QStringLiteral("unlock") : QStringLiteral("lock"),
                locked ? QStringLiteral("ui-lock-open") : QStringLiteral("ui-lock"));
}

const QString GroupPrefix = QStringLiteral("group:");

} // namespace

DeckMenus::DeckMenus(DeckStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    connect(&m_store, &DeckStore::changed, this, &DeckMenus::sync);
    captureContextMenu();
}

void DeckMenus::sync(DeckStore::Fields fields)
{
    if (fields.testFlag(DeckStore::Field::GearMenu))
        emit mainMenuChanged();
    if (fields.testFlag(DeckStore::Field::CtxMenu))
        captureContextMenu();
    if (fields & (DeckStore::Field::Language | DeckStore::Field::ShowBindings))
        emit preferencesChanged();
}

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

QUrl DeckMenus::feedbackUrl() const
{
    return QUrl(m_store.storage().loadConfig().feedbackUrl());
}

void DeckMenus::closeContextMenu()
{
    if (contextMenuOpen())
        m_store.setCtxMenu(std::nullopt);
}

void DeckMenus::captureContextMenu()
{
    m_context = m_store.ctxMenu();
    m_contextItems.clear();
    if (m_context)
        m_contextItems = itemsFor(*m_context);
    // A target that is gone opens nothing.
    if (m_contextItems.isEmpty() && m_context) {
        qCDebug(lcViews) << "[menu] no entry" << m_context->target << "of kind" << m_context->kind;
        m_context.reset();
    }
    emit contextMenuChanged();
}

QVariantList DeckMenus::itemsFor(const ContextMenuRequest &menu) const
{
    switch (menu.kind) {
    case MenuKind::Hotkey:
        // An item's card takes no settings, so it has no menu.
        if (const DeckHotkey *hotkey = m_store.hotkey(menu.target); hotkey && !hotkey->item)
            return hotkeyItems(*hotkey);
        return {};
    case MenuKind::Pin: return {item(QStringLiteral("pin"), QStringLiteral("unpin"), QStringLiteral("ui-pin"))};
    case MenuKind::Combo:
        for (const Combo &combo : m_store.combos())
            if (combo.id == menu.target)
                return {item(QStringLiteral("editCombo"), QStringLiteral("editComboItem"), QStringLiteral("ui-pencil")),
                        lockItem(combo.isLocked()), divider(),
                        item(QStringLiteral("delete"), QStringLiteral("delete"), QStringLiteral("ui-trash"), true)};
        return {};
    case MenuKind::Cycle:
        for (const Schedule &schedule : m_store.schedules())
            if (schedule.id == menu.target)
                return {item(QStringLiteral("editCycle"), QStringLiteral("editSched"), QStringLiteral("ui-pencil")),
                        item(QStringLiteral("icon"), QStringLiteral("editIconItem"), QStringLiteral("ui-droplet")),
                        lockItem(schedule.locked.value_or(false)), divider(),
                        item(QStringLiteral("delete"), QStringLiteral("delete"), QStringLiteral("ui-trash"), true)};
        return {};
    }
    // A number QML passed that names no kind.
    return {};
}

QVariantList DeckMenus::hotkeyItems(const DeckHotkey &hotkey) const
{
    QVariantList items{
        item(QStringLiteral("icon"), QStringLiteral("editIconItem"), QStringLiteral("ui-droplet")),
        divider(),
        item(QStringLiteral("pin"), hotkey.pinned ? QStringLiteral("unpin") : QStringLiteral("pinTop"),
             QStringLiteral("ui-pin")),
        lockItem(hotkey.locked),
        divider(),
        item(QStringLiteral("cooldown"), QStringLiteral("cooldownItem"), QStringLiteral("ui-snooze")),
        item(QStringLiteral("conditions"), QStringLiteral("conditionsItem"), QStringLiteral("ui-plug")),
        item(QStringLiteral("autorevert"), QStringLiteral("autoRevertItem"), QStringLiteral("ui-reload")),
    };
    if (!m_store.exclusiveGroups().empty())
        items.append(divider());
    for (const ExclusiveGroup &group : m_store.exclusiveGroups())
        items.append(QVariantMap{{QStringLiteral("action"), GroupPrefix + group.id},
                                 {QStringLiteral("label"), group.name},
                                 {QStringLiteral("check"), true},
                                 {QStringLiteral("checked"), group.members.contains(hotkey.id)}});
    return items;
}

void DeckMenus::activate(const QString &action)
{
    const std::optional<ContextMenuRequest> menu = m_context;
    closeContextMenu();
    if (!menu)
        return;
    const MenuKind::Kind kind = menu->kind;
    const QString &target = menu->target;

    if (action == QLatin1String("pin")) {
        m_store.togglePin(target);
    } else if (action == QLatin1String("lock")) {
        if (kind == MenuKind::Combo)
            m_store.toggleComboLock(target);
        else if (kind == MenuKind::Cycle)
            m_store.toggleScheduleLock(target);
        else
            m_store.toggleLock(target);
    } else if (action == QLatin1String("icon")) {
        m_store.setDialog(
            DialogRequest::of(DialogKind::Icon, target, kind == MenuKind::Cycle ? MenuKind::Cycle : MenuKind::Hotkey));
    } else if (action == QLatin1String("cooldown")) {
        m_store.setDialog(DialogRequest::of(DialogKind::Cooldown, target));
    } else if (action == QLatin1String("autorevert")) {
        m_store.setDialog(DialogRequest::of(DialogKind::AutoRevert, target));
    } else if (action == QLatin1String("conditions")) {
        m_store.setDialog(DialogRequest::of(DialogKind::Conditions, target));
    } else if (action == QLatin1String("editCombo")) {
        m_store.setDialog(DialogRequest::of(DialogKind::Combo, target));
    } else if (action == QLatin1String("editCycle")) {
        m_store.setDialog(DialogRequest::editCycle(target));
    } else if (action == QLatin1String("delete")) {
        m_store.setDialog(DialogRequest::of(DialogKind::ConfirmDelete, target, kind));
    } else if (action.startsWith(GroupPrefix)) {
        toggleGroupMember(action.mid(GroupPrefix.size()), target);
    }
}

void DeckMenus::toggleGroupMember(const QString &groupId, const QString &hotkeyId)
{
    std::vector<ExclusiveGroup> groups = m_store.exclusiveGroups();
    for (ExclusiveGroup &group : groups)
        if (group.id == groupId && !group.members.removeOne(hotkeyId))
            group.members.append(hotkeyId);
    m_store.setExclusiveGroups(std::move(groups));
}

} // namespace quenza
