/*
 * Sets the marks after a press in one of three ways: across all presets, across a group, or on the
 * pressed card alone.
 */
#include "HotkeyMarks.h"

#include "deck/FindById.h"
#include "deck/EffectKind.h"

namespace quenza::deck {

bool markPressed(std::vector<DeckHotkey> &hotkeys, const QString &hotkeyId, bool on, const ExclusiveGroup *group)
{
    DeckHotkey *pressed = findById(hotkeys, hotkeyId);
    if (!pressed)
        return false;
    const EffectKind kind = effectKind(pressed->type);
    if (kind == EffectKind::ColorPreset && on) {
        for (DeckHotkey &h : hotkeys) {
            if (effectKind(h.type) == EffectKind::ColorPreset)
                h.enabled = h.id == hotkeyId;
        }
    } else if (kind != EffectKind::OneShot && on && group) {
        for (DeckHotkey &h : hotkeys) {
            // The id is compared first, because the group may list the pressed card too and would
            // otherwise switch it off.
            if (h.id == hotkeyId)
                h.enabled = true;
            else if (h.enabled && group->members.contains(h.id))
                h.enabled = false;
        }
    } else {
        pressed->enabled = on;
    }
    return true;
}

} // namespace quenza::deck
