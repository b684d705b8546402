/*
 * Holds the deck's cards in one vector and makes each change to them in place. Changes by id go
 * through findLive and so reach the first card with that id, while the bulk changes walk the whole
 * list. Replacing the list or its item cards can invalidate pointers, references and places taken
 * from it earlier, so look a card up again afterwards.
 */
#include "DeckHotkeys.h"

#include "deck/FindById.h"
#include "deck/HotkeyMarks.h"

namespace quenza {

const DeckHotkey *DeckHotkeys::find(const QString &id) const
{
    return findById(m_hotkeys, id);
}

DeckHotkey *DeckHotkeys::findLive(const QString &id)
{
    return findById(m_hotkeys, id);
}

// Item cards are recognised by their item member alone, so each card passed in needs it set;
// otherwise the next call would leave it in the list.
void DeckHotkeys::replaceItemCards(std::vector<DeckHotkey> cards)
{
    std::erase_if(m_hotkeys, [](const DeckHotkey &h) { return h.item.has_value(); });
    for (DeckHotkey &card : cards)
        m_hotkeys.push_back(std::move(card));
}

bool DeckHotkeys::chooseMissingIcons(const std::function<QString(const QString &name)> &choose)
{
    bool chosen = false;
    for (DeckHotkey &h : m_hotkeys) {
        // An icon that is set but empty still counts as chosen and is kept.
        if (h.icon)
            continue;
        const QString icon = choose(h.name);
        if (!icon.isEmpty()) {
            h.icon = icon;
            chosen = true;
        }
    }
    return chosen;
}

void DeckHotkeys::applyFolders(const QHash<QString, QString> &folderById, const QHash<QString, QString> &keyById,
                               bool fileHasFolders)
{
    for (DeckHotkey &h : m_hotkeys) {
        // The override protects only the category; the key text below is replaced either way. For
        // a file without folders, a category taken from the name's prefix stays.
        if (!h.categoryOverride) {
            auto folder = folderById.constFind(h.id);
            if (folder != folderById.constEnd())
                h.cat = *folder;
            else if (fileHasFolders)
                h.cat.reset();
        }
        auto key = keyById.constFind(h.id);
        if (key != keyById.constEnd())
            h.key = *key;
    }
}

bool DeckHotkeys::setMark(const QString &id, bool on)
{
    DeckHotkey *h = findLive(id);
    if (!h || h->enabled == on)
        return false;
    h->enabled = on;
    return true;
}

void DeckHotkeys::setMarks(const QStringList &ids, bool on)
{
    for (DeckHotkey &h : m_hotkeys) {
        if (ids.contains(h.id))
            h.enabled = on;
    }
}

// The places are not range-checked: they must have been taken from the list as it stands now.
void DeckHotkeys::switchOffAt(const std::vector<size_t> &places)
{
    for (size_t i : places)
        m_hotkeys[i].enabled = false;
}

void DeckHotkeys::switchAllOff()
{
    for (DeckHotkey &h : m_hotkeys)
        h.enabled = false;
}

void DeckHotkeys::markPressed(const QString &id, bool on, const ExclusiveGroup *group)
{
    deck::markPressed(m_hotkeys, id, on, group);
}

bool DeckHotkeys::setCooldownUntil(const QString &id, std::optional<qint64> until)
{
    DeckHotkey *h = findLive(id);
    if (!h)
        return false;
    h->cooldownUntil = until;
    return true;
}

bool DeckHotkeys::endCooldown(const QString &id, qint64 until)
{
    DeckHotkey *h = findLive(id);
    // If a cooldown ending at 5000 was since replaced by one ending at 8000, a call for 5000 finds
    // a different end and leaves the new one running.
    if (!h || h->cooldownUntil != until)
        return false;
    h->cooldownUntil.reset();
    return true;
}

bool DeckHotkeys::toggleMark(const QString &id)
{
    DeckHotkey *h = findLive(id);
    if (!h)
        return false;
    h->enabled = !h->enabled;
    return true;
}

bool DeckHotkeys::toggleSetting(const QString &id, bool DeckHotkey::*setting)
{
    DeckHotkey *h = findLive(id);
    if (!h || h->item)
        return false;
    h->*setting = !(h->*setting);
    return true;
}

// Overwrites the settings as a whole, so a member left at its default in meta resets the card's.
// The pin and a running cooldown are not touched.
bool DeckHotkeys::applyMeta(const QString &id, const HotkeyMeta &meta)
{
    DeckHotkey *h = findLive(id);
    if (!h || h->item)
        return false;
    h->enabled = meta.enabled;
    h->locked = meta.locked;
    h->cooldown = meta.cooldown;
    h->autorevert = meta.autorevert;
    h->conditions = meta.conditions;
    h->icon = meta.icon;
    h->cat = meta.cat;
    h->categoryOverride = meta.categoryOverride;
    return true;
}

} // namespace quenza
