/*
 * Copies the stored loop's steps into an editable list and writes them back as one complete
 * schedule on save.
 */
#include "views/dialogs/LoopDraft.h"

#include "deck/DeckStore.h"

namespace quenza {

LoopDraft::LoopDraft(DeckStore &store, QObject *parent) : QObject(parent), m_store(store), m_steps(store)
{
}

void LoopDraft::load()
{
    const std::optional<Schedule> &loop = m_store.permaLoop();
    m_steps.load(loop ? loop->steps : std::vector<ScheduleStep>{});
}

void LoopDraft::save(const QString &title)
{
    const std::optional<Schedule> &stored = m_store.permaLoop();
    // Starting from the stored schedule keeps whatever is not overwritten below; without one, the
    // new loop starts switched off.
    Schedule loop = stored.value_or(Schedule{});
    loop.id = DeckStore::PermaLoopId;
    loop.name = stored && !stored->name.isEmpty() ? stored->name : title;
    loop.enabled = stored ? stored->enabled : false;
    loop.playMode = PlayMode::Loop;
    loop.times = 1;
    loop.steps = m_steps.steps();
    loop.icon = QStringLiteral("reload");
    m_store.setPermaLoop(std::move(loop));
}

} // namespace quenza
