/*
 * Turns the Live2D items in the scene into deck categories and cards. itemCategories makes one tab
 * per item instance and itemCards makes its cards; both derive the tab id from categoryId, which
 * is what ties a card to its tab. Nothing is kept between calls.
 */
#include "ItemCards.h"

#include "deck/AutoIcon.h"
#include "deck/DeckBuilding.h"

#include <QHash>

namespace quenza::deck {

namespace {

QString categoryId(const QString &instanceId)
{
    return QStringLiteral("item:") + instanceId;
}

QString displayName(const QString &fileName)
{
    // A Live2D item is a folder; a file name may still carry an extension.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A leading dot does not count as an extension: "hat.v2.png" gives "hat.v2", while ".hat"
    // stays whole.
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace

QString itemCardId(const QString &instanceId, const QString &hotkeyId)
{
    return categoryId(instanceId) + QLatin1Char('/') + hotkeyId;
}

std::vector<HotkeyCategory> itemCategories(const std::vector<SceneItem> &items)
{
    // Counting needs its own pass, since the first instance must already know that another
    // follows. Files a, b, a give "a (1)", "b", "a (2)".
    QHash<QString, int> loaded;
    for (const SceneItem &item : items)
        ++loaded[item.fileName];
    QHash<QString, int> numbered;
    std::vector<HotkeyCategory> out;
    for (const SceneItem &item : items) {
        HotkeyCategory category;
        category.id = categoryId(item.instanceId);
        category.name = displayName(item.fileName);
        if (loaded.value(item.fileName) > 1)
            category.name += QStringLiteral(" (%1)").arg(++numbered[item.fileName]);
        category.fromItem = true;
        out.push_back(std::move(category));
    }
    return out;
}

std::vector<DeckHotkey> itemCards(int port, const std::vector<SceneItem> &items)
{
    std::vector<DeckHotkey> out;
    for (const SceneItem &item : items) {
        for (DeckHotkey &card : buildDeckHotkeys(item.hotkeys, {}, {})) {
            // The target takes the hotkey's own id, so it must be set before the next line
            // replaces card.id.
            card.item = DeckHotkey::ItemTarget{port, item.instanceId, card.id};
            card.id = itemCardId(item.instanceId, card.id);
            card.cat = categoryId(item.instanceId);
            card.categoryOverride = true;
            const QString icon = autoIcon(card.name);
            if (!icon.isEmpty())
                card.icon = icon;
            out.push_back(std::move(card));
        }
    }
    return out;
}

} // namespace quenza::deck
