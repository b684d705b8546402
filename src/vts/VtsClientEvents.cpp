// VtsClient: VTube Studio's events. After each authentication the client subscribes
// to model loads, hotkey runs and hotkey edits; a VTube Studio that refuses any of
// them is polled for its model instead, as before events existed.

#include "VtsClient.h"

#include "base/Logging.h"
#include "base/Scheduler.h"

#include <algorithm>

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
            rereadHotkeys(m_generation);
    } else if (name == vtsevent::HotkeyTriggered) {
        const std::optional<HotkeyPress> press = vtsevent::hotkeyPress(message);
        if (!press || (press->byApi && takeOwnTrigger(press->hotkeyId)))
            return;
        notify("hotkeyPressed", &Listener::hotkeyPressed, *press);
    }
}

QCoro::Task<void> VtsClient::rereadHotkeys(quint64 generation)
{
    const LifeRef life = m_life.watch();
    const Json hotkeys = co_await getHotkeys();
    if (isStale(life, this, generation))
        co_return;
    notify("hotkeysLoaded", &Listener::hotkeysLoaded, hotkeys);
}

void VtsClient::noteOwnTrigger(const QString &hotkeyId)
{
    m_ownTriggers[hotkeyId].push_back(m_scheduler.monotonicSeconds());
}

bool VtsClient::takeOwnTrigger(const QString &hotkeyId)
{
    const auto it = m_ownTriggers.find(hotkeyId);
    if (it == m_ownTriggers.end())
        return false;
    std::vector<double> &sent = it->second;
    const double oldest = m_scheduler.monotonicSeconds() - OwnTriggerSeconds;
    std::erase_if(sent, [oldest](double at) { return at < oldest; });
    const bool found = !sent.empty();
    if (found)
        sent.erase(sent.begin());
    if (sent.empty())
        m_ownTriggers.erase(it);
    return found;
}

} // namespace quenza
