// VtsClient: VTube Studio's events. After each authentication the client subscribes
// to model loads, hotkey runs, hotkey edits and items added or removed; a VTube
// Studio that refuses any of them is polled for its model and items instead, as
// before events existed.

#include "VtsClient.h"

#include "base/Logging.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quenza {

namespace {

// How long an own trigger waits for its event before it is forgotten.
constexpr double OwnTriggerSeconds = double(VtsClient::RequestTimeoutMs) / 1000.0;

} // namespace

QCoro::Task<void> VtsClient::subscribeEvents(quint64 generation)
{
    const LifeRef life = m_life.watch();
    // All subscriptions are sent at once (tasks start at once), then awaited.
    std::vector<QCoro::Task<Result<Json>>> requests;
    for (const QString &event : vtsevent::followed())
        requests.push_back(send(vtsrequest::eventSubscription(event, true)));
    bool all = true;
    for (auto &request : requests) {
        const Result<Json> outcome = co_await request;
        if (!outcome) {
            all = false;
            if (!life.expired())
                qCDebug(lcVts) << "event subscription on port" << m_port << "failed:" << outcome.error();
        }
    }
    if (isStale(life, this, generation))
        co_return;
    m_eventsActive = all;
    if (all) {
        m_modelPollTimer.stop();
    } else {
        qCDebug(lcVts) << "port" << m_port << "offers no events; polling the model";
        startModelPoll();
    }
}

void VtsClient::handleEvent(const QString &name, const Json &message)
{
    if (m_stopped || m_status != VtsStatus::Connected)
        return;
    if (name == vtsevent::ModelLoaded) {
        // As the poll: only another model counts; an unloaded model changes nothing.
        const vtsevent::ModelLoad load = vtsevent::modelLoad(message);
        if (load.loaded && load.modelId != m_modelId)
            readModelData(m_generation);
    } else if (name == vtsevent::ModelConfigChanged) {
        const std::optional<QString> model = vtsevent::hotkeysEditedIn(message);
        if (model && m_modelId && *model == *m_modelId)
            loadHotkeys(m_generation);
    } else if (name == vtsevent::HotkeyTriggered) {
        const std::optional<HotkeyPress> press = vtsevent::hotkeyPress(message);
        if (!press || (press->byApi && takeOwnTrigger(press->hotkeyId)))
            return;
        notify("hotkeyPressed", &Listener::hotkeyPressed, *press);
    } else if (name == vtsevent::Item) {
        if (vtsevent::itemsChanged(message))
            rereadItems(m_generation);
    }
}

QCoro::Task<void> VtsClient::rereadItems(quint64 generation)
{
    const LifeRef life = m_life.watch();
    const quint64 read = ++m_itemRead;
    const auto superseded = [&] { return isStale(life, this, generation) || read != m_itemRead; };
    const Result<Json> answer = co_await send(vtsrequest::itemList());
    if (superseded())
        co_return;
    std::optional<std::vector<SceneItem>> listed = answer ? vtsreply::live2DItems(answer.value()) : std::nullopt;
    if (!listed) {
        qCDebug(lcVts) << "reading the items on port" << m_port << "failed:" << (answer ? QString() : answer.error());
        co_return;
    }
    // An instance already known keeps its hotkeys; an item file is asked for its
    // hotkeys once per reading, however many of its instances are loaded.
    std::map<QString, Json> byFile;
    for (SceneItem &item : *listed) {
        const auto known = std::find_if(m_items.begin(), m_items.end(),
                                        [&](const SceneItem &k) { return k.instanceId == item.instanceId; });
        if (known != m_items.end() && known->fileName == item.fileName) {
            item.hotkeys = known->hotkeys;
            continue;
        }
        auto cached = byFile.find(item.fileName);
        if (cached == byFile.end()) {
            Result<Json> hotkeys = co_await send(vtsrequest::hotkeysInItem(item.fileName));
            if (superseded())
                co_return;
            if (!hotkeys) {
                // Tried again at the next item event or poll.
                qCDebug(lcVts) << "reading an item's hotkeys on port" << m_port << "failed:" << hotkeys.error();
                co_return;
            }
            cached = byFile.emplace(item.fileName, vtsreply::takeHotkeyList(std::move(hotkeys).value())).first;
        }
        item.hotkeys = cached->second;
    }
    if (*listed == m_items)
        co_return;
    m_items = std::move(*listed);
    notify("itemsLoaded", &Listener::itemsLoaded, m_items);
}

quint64 VtsClient::noteOwnTrigger(const QString &hotkeyId)
{
    const double now = m_scheduler.monotonicSeconds();
    std::erase_if(m_runs, [now](const auto &entry) { return entry.second.sentAt < now - OwnTriggerSeconds; });
    const quint64 run = ++m_lastRun;
    m_runs[run].sentAt = now;
    m_ownTriggers[hotkeyId].push_back({now, run});
    return run;
}

void VtsClient::noteQueued(quint64 run)
{
    const auto it = m_runs.find(run);
    if (it == m_runs.end())
        return;
    const double now = m_scheduler.monotonicSeconds();
    m_queueClearAt = std::max(now, m_queueClearAt) + double(HotkeyQueueSlotMs) / 1000.0;
    it->second.presumedRunAt = m_queueClearAt;
}

void VtsClient::forgetOwnTrigger(const QString &hotkeyId, quint64 run)
{
    m_runs.erase(run);
    const auto it = m_ownTriggers.find(hotkeyId);
    if (it == m_ownTriggers.end())
        return;
    std::erase_if(it->second, [run](const OwnTrigger &own) { return own.run == run; });
    if (it->second.empty())
        m_ownTriggers.erase(it);
}

bool VtsClient::takeOwnTrigger(const QString &hotkeyId)
{
    const auto it = m_ownTriggers.find(hotkeyId);
    if (it == m_ownTriggers.end())
        return false;
    std::vector<OwnTrigger> &sent = it->second;
    const double oldest = m_scheduler.monotonicSeconds() - OwnTriggerSeconds;
    std::erase_if(sent, [oldest](const OwnTrigger &own) { return own.sentAt < oldest; });
    const bool found = !sent.empty();
    if (found) {
        if (const auto run = m_runs.find(sent.front().run); run != m_runs.end())
            run->second.ran = true;
        sent.erase(sent.begin());
    }
    if (sent.empty())
        m_ownTriggers.erase(it);
    return found;
}

qint64 VtsClient::hotkeyRunWaitMs(quint64 run) const
{
    const auto it = m_runs.find(run);
    if (it == m_runs.end() || it->second.ran)
        return 0;
    const double now = m_scheduler.monotonicSeconds();
    if (now - it->second.sentAt >= OwnTriggerSeconds)
        return 0;
    const double untilPresumedMs = (it->second.presumedRunAt - now) * 1000.0;
    // An event that has not come a good while after the queue's time will not come (the
    // queue was dropped with its model, say): the card is not kept waiting for it.
    if (m_eventsActive)
        return untilPresumedMs + double(HotkeyRunEventGraceMs) > 0 ? HotkeyRunCheckMs : 0;
    return std::max<qint64>(0, qint64(std::ceil(untilPresumedMs - 1e-6)));
}

} // namespace quenza
