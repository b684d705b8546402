/*
 * Listens to DeckStore and calls two font callbacks when the language or a name first calls for
 * their faces. check() runs once for the stored state and then on every change. An emptied
 * callback is the record that it was already used, which is also what asked() reads.
 */
#include "views/JapaneseFaceWatch.h"

#include "views/text/Languages.h"

#include <algorithm>
#include <utility>

namespace quenza {

JapaneseFaceWatch::JapaneseFaceWatch(DeckStore &store, const QString &chineseFamily,
                                     std::function<QStringList()> punctuationNeeded, std::function<void()> needed,
                                     QObject *parent)
    : QObject(parent), m_store(store), m_chineseFamily(chineseFamily), m_need(chineseFamily),
      m_punctuationNeeded(std::move(punctuationNeeded)), m_needed(std::move(needed))
{
    connect(&m_store, &DeckStore::changed, this, &JapaneseFaceWatch::check);
    check(~DeckStore::Fields());
}

void JapaneseFaceWatch::check(DeckStore::Fields fields)
{
    const bool languageChanged = fields & DeckStore::Field::Language;
    if (m_punctuationNeeded && languageChanged && m_store.language() == Languages::chinese()) {
        // Emptied before the call, so a nested check() cannot ask twice; the local copy keeps the
        // callable alive while it runs.
        const std::function<QStringList()> punctuationNeeded = std::exchange(m_punctuationNeeded, nullptr);
        // Done before names are tested below, so characters the slices cover no longer ask for the
        // Japanese face.
        m_need = JapaneseFaceNeed(m_chineseFamily, punctuationNeeded());
    }
    if (!m_needed)
        return;
    const bool japaneseWindow = languageChanged && m_store.language() == Languages::japanese();
    // Names are searched only when the language has not already settled it.
    if (!japaneseWindow && !namesNeedIt(fields))
        return;
    const std::function<void()> needed = std::exchange(m_needed, nullptr);
    needed();
}

bool JapaneseFaceWatch::namesNeedIt(DeckStore::Fields fields) const
{
    using F = DeckStore::Field;
    const auto any = [this](const auto &items) {
        return std::any_of(items.begin(), items.end(), [this](const auto &item) { return m_need.in(item.name); });
    };
    // Only lists named in `fields` are searched; the others were tested when they last changed.
    if ((fields & F::Hotkeys) && any(m_store.hotkeys()))
        return true;
    if ((fields & F::Categories) && any(m_store.categories()))
        return true;
    if ((fields & F::Combos) && any(m_store.combos()))
        return true;
    if ((fields & F::Schedules) && any(m_store.schedules()))
        return true;
    if ((fields & F::ExclusiveGroups) && any(m_store.exclusiveGroups()))
        return true;
    if (fields & F::Instances)
        for (const InstanceEntry &instance : m_store.instances())
            if (instance.modelName && m_need.in(*instance.modelName))
                return true;
    return false;
}

} // namespace quenza
