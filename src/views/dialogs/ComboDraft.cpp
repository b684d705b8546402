/*
 * Keeps an editable copy of one combo between opening the dialog and saving. load() fills the copy
 * from the store, the setters, setMode() and toggleMember() change it, and save() turns it back
 * into a Combo for the store. All of them but save() report through the single changed() signal,
 * so the views read every property again after an edit. The categories and hotkeys are not copied:
 * they are read from the store on each call.
 */
#include "views/dialogs/ComboDraft.h"

#include "base/Scheduler.h"
#include "deck/DeckStore.h"
#include "views/DeckViewRules.h"

#include <QVariantMap>

namespace quenza {

namespace {
const QString ToggleMode = QStringLiteral("toggle");
const QString SnapshotMode = QStringLiteral("snapshot");
const QString DefaultIcon = QStringLiteral("link");
} // namespace

ComboDraft::ComboDraft(DeckStore &store, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_store(store), m_scheduler(scheduler)
{
    load(QString());
}

void ComboDraft::load(const QString &comboId)
{
    // The defaults are set first, so an empty id or one that matches no combo leaves a new combo
    // with an empty m_id, which is what isNew() and save() go by.
    m_id.clear();
    m_name = QStringLiteral("New Combo");
    m_icon = DefaultIcon;
    m_mode = ToggleMode;
    m_members.clear();
    m_active = false;
    m_filter = deckviews::AllTab;
    for (const Combo &combo : m_store.combos()) {
        if (combo.id != comboId)
            continue;
        m_id = combo.id;
        m_name = combo.name;
        m_icon = combo.icon.value_or(DefaultIcon);
        // Any stored mode other than "snapshot" counts as toggle, so m_mode only ever holds one of
        // the two.
        m_mode = combo.mode == SnapshotMode ? SnapshotMode : ToggleMode;
        m_members = combo.members;
        // Not editable here; it is kept so that save() writes back the state the combo had when it
        // was loaded.
        m_active = combo.active;
    }
    emit changed();
}

void ComboDraft::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit changed();
}

void ComboDraft::setIcon(const QString &icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    emit changed();
}

void ComboDraft::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit changed();
}

QVariantList ComboDraft::categories() const
{
    QVariantList out;
    for (const HotkeyCategory &category : m_store.categories())
        out.append(QVariantMap{{QStringLiteral("id"), category.id}, {QStringLiteral("name"), category.name}});
    return out;
}

QVariantList ComboDraft::listed() const
{
    QVariantList out;
    for (const DeckHotkey &hotkey : m_store.hotkeys()) {
        // A combo is stored; an item's card is gone once the item is unloaded.
        if (hotkey.item)
            continue;
        if (m_filter != deckviews::AllTab && deckviews::categoryKey(hotkey) != m_filter)
            continue;
        if (m_mode == SnapshotMode && !hotkey.enabled)
            continue;
        out.append(QVariantMap{{QStringLiteral("id"), hotkey.id},
                               {QStringLiteral("name"), hotkey.name},
                               {QStringLiteral("icon"), hotkey.icon.value_or(QStringLiteral("bolt"))},
                               {QStringLiteral("key"), hotkey.key},
                               {QStringLiteral("member"), m_members.contains(hotkey.id)}});
    }
    return out;
}

void ComboDraft::setMode(const QString &mode)
{
    if (mode == SnapshotMode) {
        // The list is rebuilt on each call, even when the mode is already snapshot. With hotkeys a
        // and c on and b off, the members become a, c in the store's order, whatever was picked
        // before.
        m_members.clear();
        for (const DeckHotkey &hotkey : m_store.hotkeys())
            if (hotkey.enabled && !hotkey.item)
                m_members.append(hotkey.id);
        m_mode = SnapshotMode;
    } else {
        // Only leaving a snapshot empties the members; choosing toggle while already in toggle
        // keeps what was picked by hand.
        if (m_mode == SnapshotMode)
            m_members.clear();
        m_mode = ToggleMode;
    }
    emit changed();
}

void ComboDraft::toggleMember(const QString &hotkeyId)
{
    // removeOne() returns false when the id was not among the members, and only then is it
    // appended.
    if (!m_members.removeOne(hotkeyId))
        m_members.append(hotkeyId);
    emit changed();
}

QString ComboDraft::save()
{
    Combo combo;
    combo.id = m_id.isEmpty() ? QStringLiteral("c") + QString::number(m_scheduler.nowEpochMs()) : m_id;
    combo.name = m_name;
    combo.mode = m_mode;
    combo.members = m_members;
    combo.active = m_active;
    combo.icon = m_icon;
    // The test is on m_id because combo.id is already filled in for a new combo too.
    if (m_id.isEmpty()) {
        m_store.addCombo(combo);
    } else {
        Json fields = combo.toJson();
        // The id is passed on its own to say which combo to update, so the fields carry only what
        // may change.
        fields.erase("id");
        m_store.updateCombo(m_id, fields);
    }
    return combo.id;
}

} // namespace quenza
