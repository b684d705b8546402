#pragma once

#include "deck/DeckHotkey.h"
#include "deck/ExclusiveGroup.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quenza {

// The current model's cards, with every change made to them: the one place the list
// and its records are written. It decides nothing; each change says whether it changed
// anything, so the deck announces what did.
class DeckHotkeys {
public:
    const std::vector<DeckHotkey> &all() const { return m_hotkeys; }
    // The first card with that id; null when there is none.
    const DeckHotkey *find(const QString &id) const;

    // --- The list --------------------------------------------------------------
    void replace(std::vector<DeckHotkey> hotkeys) { m_hotkeys = std::move(hotkeys); }
    // Drops every item card and appends `cards` after the model's.
    void replaceItemCards(std::vector<DeckHotkey> cards);
    // Gives each card without an icon the one `choose` finds for its name, if any; true
    // when one got an icon.
    bool chooseMissingIcons(const std::function<QString(const QString &name)> &choose);
    // The model file's folders and key bindings: a card whose category the user did not
    // set takes its folder's, or none when the file has folders but not this card's.
    void applyFolders(const QHash<QString, QString> &folderById, const QHash<QString, QString> &keyById,
                      bool fileHasFolders);

    // --- Marks -----------------------------------------------------------------
    // True when the card's mark changed.
    bool setMark(const QString &id, bool on);
    void setMarks(const QStringList &ids, bool on);
    // The cards at these places in all() go off.
    void switchOffAt(const std::vector<size_t> &places);
    void switchAllOff();
    // The marks after a press left the hotkey `on` (see deck::markPressed).
    void markPressed(const QString &id, bool on, const ExclusiveGroup *group);

    // --- Rules and settings ----------------------------------------------------
    bool setCooldownUntil(const QString &id, std::optional<qint64> until);
    // Clears the cooldown when it is still the one that ends at `until`.
    bool endCooldown(const QString &id, qint64 until);
    bool toggleMark(const QString &id);
    // An item's card takes none of these: they would be lost with the item.
    bool toggleLock(const QString &id) { return toggleSetting(id, &DeckHotkey::locked); }
    bool togglePin(const QString &id) { return toggleSetting(id, &DeckHotkey::pinned); }
    bool applyMeta(const QString &id, const HotkeyMeta &meta);

private:
    DeckHotkey *findLive(const QString &id);
    bool toggleSetting(const QString &id, bool DeckHotkey::*setting);

    std::vector<DeckHotkey> m_hotkeys;
};

} // namespace quenza
