#pragma once

#include "base/LifeToken.h"
#include "base/Result.h"
#include "base/ScopedTimer.h"
#include "vts/VtsEvents.h"
#include "vts/VtsReplies.h"
#include "vts/VtsRequests.h"
#include "vts/VtsSocket.h"
#include "vts/VtsStatus.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quenza {

class Random;
class Scheduler;
class VtsTransport;

// One connection to one running copy of VTube Studio on the local machine: it
// authenticates as the plugin "Quenza", stays connected (a new attempt 5 s after
// any loss), follows the loaded model (a poll every 2.5 s), reports status, token,
// model, hotkeys and the Live2D items in the scene (with their hotkeys) to its
// listeners and sends the deck's requests. Where VTube Studio offers events, the
// client follows model loads, hotkey edits, hotkeys run in VTube Studio and items
// loaded or unloaded through them, and polls only where it does not.
//
// Every request completes with the whole response message or a failure text.
// Destroying the client completes requests still pending with "WebSocket not open".
class VtsClient {
public:
    using Json = nlohmann::ordered_json;
    // What the client reports; a listener leaves the events it does not want empty.
    struct Listener {
        std::function<void(VtsStatus status)> statusChanged;
        // The token VTube Studio granted, or none when it refused the one the client had.
        std::function<void(const std::optional<QString> &token)> tokenChanged;
        std::function<void(const std::optional<QString> &modelId, const std::optional<QString> &modelName)>
            modelChanged;
        // The list exactly as VTube Studio sent it.
        std::function<void(const Json &hotkeys)> hotkeysLoaded;
        // The loaded model's hotkey list could not be read (no answer, or an error):
        // nothing is known of its hotkeys, and the client tries again.
        std::function<void()> hotkeysUnreadable;
        // A hotkey ran that this client did not trigger: pressed in VTube Studio
        // itself, or triggered by another plugin.
        std::function<void(const HotkeyPress &press)> hotkeyPressed;
        // The Live2D items in the scene changed (one loaded or unloaded, or their
        // hotkeys were read): the whole current list.
        std::function<void(const std::vector<SceneItem> &items)> itemsLoaded;
    };

    static constexpr qint64 RequestTimeoutMs = 12'000;
    static constexpr qint64 ReconnectDelayMs = 5'000;
    static constexpr qint64 ModelPollPeriodMs = 2'500;
    static constexpr int DefaultOrderGapMs = 120;
    // An unread hotkey list is asked for again after the reconnect delay, then twice
    // as long each time, at most this far apart, while the connection lasts.
    static constexpr qint64 HotkeyRetryLongestMs = 60'000;
    // The time VTube Studio's queue takes per hotkey without events to tell: 5 frames at
    // 30 fps, the lowest frame rate it commonly runs at (167 ms), and a frame to spare.
    static constexpr qint64 HotkeyQueueSlotMs = 200;
    // Where events are followed, how often a wait for a hotkey's run looks again, and
    // how long past the queue's time it waits for the event at most.
    static constexpr qint64 HotkeyRunCheckMs = 16;
    static constexpr qint64 HotkeyRunEventGraceMs = 1'000;

    // No I/O happens until connect().
    VtsClient(int port, std::optional<QString> authToken, VtsTransport &transport, Scheduler &scheduler,
              Random &random);
    ~VtsClient();
    VtsClient(const VtsClient &) = delete;
    VtsClient &operator=(const VtsClient &) = delete;

    int port() const { return m_port; }
    VtsStatus status() const { return m_status; }
    const std::optional<QString> &authToken() const { return m_authToken; }
    const std::optional<QString> &modelId() const { return m_modelId; }
    const std::optional<QString> &modelName() const { return m_modelName; }
    const std::optional<QString> &vtsModelName() const { return m_vtsModelName; }
    const std::optional<QString> &vtsModelIconName() const { return m_vtsModelIconName; }
    // The Live2D items in the scene as last read, in VTube Studio's order.
    const std::vector<SceneItem> &items() const { return m_items; }
    // The user refused the plugin in VTube Studio's prompt: the client stays away until
    // reconnect() (the user's "Reload"), instead of prompting every few seconds.
    bool isPermissionDenied() const { return m_permissionDenied; }
    // The user withdrew the plugin's access in VTube Studio while connected: the token
    // is dropped, and the client stays away until reconnect() asks for a new one.
    bool isAccessWithdrawn() const { return m_accessWithdrawn; }
    // The last attempt found nothing listening on the port (its socket never opened), as
    // when VTube Studio is not running or its plugin API is off.
    bool isUnreachable() const { return m_unreachable; }
    int pendingRequestCount() const { return int(m_pending.size()); }
    bool hasSocket() const { return m_socket != nullptr; }
    bool isReconnectPending() const { return m_reconnectTimer.isActive(); }
    bool isModelPollRunning() const { return m_modelPollTimer.isActive(); }
    bool isHotkeyRetryPending() const { return m_hotkeyRetryTimer.isActive(); }
    // VTube Studio accepted every event subscription of this connection: the model
    // is followed through events and not polled.
    bool eventsActive() const { return m_eventsActive; }
    // Expires when the client is destroyed: work outside it that awaits its requests
    // checks this before touching it again.
    LifeToken::Watch lifeWatch() const { return m_life.watch(); }

    // Listeners are called in the order they were added; what they throw is swallowed.
    // A listener must not delete the client (InstanceRegistry::close defers that).
    void on(Listener listener);

    // Opens the socket and authenticates; does nothing after disconnect().
    void connect();
    // Clears the destroyed, the refused and the withdrawn mark, drops the current
    // socket without a status event, connects.
    void reconnect();
    // Stops for good: no more reconnects, timers cancelled, socket dropped, status
    // "disconnected" without an event. Pending requests are left to time out.
    void disconnect();

    // Sends one API request and completes with the response message. The token request
    // of the authentication alone is not timed: it waits while VTube Studio shows its
    // prompt, for as long as the socket stays open.
    QCoro::Task<Result<Json>> send(VtsRequest request);

    // The hotkeys of the loaded model as VTube Studio lists them; empty on any failure.
    QCoro::Task<Json> getHotkeys();
    QCoro::Task<Result<Json>> triggerHotkey(QString hotkeyId);
    // A trigger's result with, when VTube Studio refused it, the error ID it gave.
    struct TriggerOutcome {
        Result<Json> result;
        std::optional<int> refusal;
        // Names the accepted trigger's run for hotkeyRunWaitMs(); 0 when it was not accepted.
        quint64 run = 0;
    };
    // With an item instance ID the hotkey runs on that loaded Live2D item.
    QCoro::Task<TriggerOutcome> triggerHotkeyExplained(QString hotkeyId, QString itemInstanceId = QString());
    // VTube Studio answers a trigger once the hotkey is queued, and runs its queue one
    // hotkey every 5 frames. How long to wait before a trigger's hotkey counts as run:
    // 0 once its HotkeyTriggeredEvent came (where events are followed) or, without
    // events, once the queue's time for it and the hotkeys queued before it has passed
    // (also 0 for an unknown run, and once the event is long overdue); else the time
    // until it is worth asking again.
    qint64 hotkeyRunWaitMs(quint64 run) const;
    // Triggers each distinct non-empty ID once, in order, waiting gapMs after each
    // (also after the last). Failures are ignored.
    QCoro::Task<void> triggerHotkeysInOrder(QStringList hotkeyIds, int gapMs = DefaultOrderGapMs);
    // The state of one expression file; none for an empty name, an unknown file or a failure.
    QCoro::Task<std::optional<ExpressionRuntime>> getExpressionRuntime(QString expressionFile);
    QCoro::Task<Result<Json>> setExpressionActive(QString expressionFile, bool active, double fadeTime = 0);
    QCoro::Task<Result<Json>> injectParameterData(std::vector<ParameterValue> values, bool faceFound = true);

private:
    struct PendingRequest {
        QString messageType;
        // NoTimer for a request that waits while its socket is open.
        Scheduler::TimerId timer = Scheduler::NoTimer;
        std::optional<Result<Json>> result;
        std::optional<int> apiErrorId; // of an "APIError" answer
        std::coroutine_handle<> waiter;
    };
    class ReplyAwaiter {
    public:
        explicit ReplyAwaiter(std::shared_ptr<PendingRequest> request) : m_request(std::move(request)) {}
        bool await_ready() const noexcept { return m_request->result.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { m_request->waiter = waiter; }
        Result<Json> await_resume() { return std::move(*m_request->result); }

    private:
        std::shared_ptr<PendingRequest> m_request;
    };
    enum class Answer { WithinTimeout, WhileSocketOpen };
    static const QString NotOpenText;
    // Coroutines hold a watch on the client's life and stop once it expires.
    using LifeRef = LifeToken::Watch;

    static bool isStale(const LifeRef &life, const VtsClient *client, quint64 generation);

    void setStatus(VtsStatus status);
    // Calls the event's callback of every listener, in order.
    template <typename Event, typename... Args>
    void notify(const char *name, Event Listener::*event, const Args &...args);
    void discardSocket();
    // Fails the requests that wait while the socket is open: it is gone.
    void failRequestsOfTheSocket();
    // Files and sends a request; null when the socket is not open.
    std::shared_ptr<PendingRequest> dispatch(const VtsRequest &request, Answer answer);
    void scheduleReconnect();
    void startModelPoll();
    // VTube Studio answers every request with "token invalid": the access was
    // withdrawn. The token goes, the socket closes, and only reconnect() comes back.
    void loseAccess();
    void scheduleHotkeyRetry(quint64 generation);
    void handleText(const QString &text);
    void completeRequest(const QString &requestId, Result<Json> result);
    void handleEvent(const QString &name, const Json &message);
    // Hotkey triggers this client sent, by ID, so their events are not taken for
    // presses made elsewhere.
    // Returns the run that names it.
    quint64 noteOwnTrigger(const QString &hotkeyId);
    // VTube Studio queued the trigger: it runs after the hotkeys queued before it.
    void noteQueued(quint64 run);
    // A refused trigger runs nothing, so no event will come for it.
    void forgetOwnTrigger(const QString &hotkeyId, quint64 run);
    // The oldest own trigger of the hotkey has run; false when there is none.
    bool takeOwnTrigger(const QString &hotkeyId);

    QCoro::Task<void> authenticate(quint64 generation);
    QCoro::Task<Result<void>> runAuthentication(LifeRef life, quint64 generation);
    QCoro::Task<void> readModelData(quint64 generation);
    QCoro::Task<void> pollModel(quint64 generation);
    // Reads the loaded model's hotkey list and reports it; when it cannot be read,
    // reports that and tries again later.
    QCoro::Task<void> loadHotkeys(quint64 generation);
    // Subscribes to the followed events; polls instead when any subscription fails.
    QCoro::Task<void> subscribeEvents(quint64 generation);
    // Reads the items in the scene and the hotkeys of those not known yet; tells the
    // listeners when anything differs from the last reading.
    QCoro::Task<void> rereadItems(quint64 generation);

    const int m_port;
    VtsTransport &m_transport;
    Scheduler &m_scheduler;
    Random &m_random;

    std::unique_ptr<VtsSocket> m_socket;
    std::optional<QString> m_authToken;
    std::map<QString, std::shared_ptr<PendingRequest>> m_pending;
    ScopedTimer m_reconnectTimer;
    ScopedTimer m_modelPollTimer;
    ScopedTimer m_hotkeyRetryTimer;
    // The wait before the next hotkey list retry; 0 while none failed.
    qint64 m_hotkeyRetryMs = 0;
    std::vector<Listener> m_listeners;
    // disconnect() (or the destructor) stopped it: nothing reconnects until reconnect().
    bool m_stopped = false;
    bool m_permissionDenied = false;
    bool m_accessWithdrawn = false;
    bool m_socketOpened = false;
    bool m_unreachable = false;
    bool m_eventsActive = false;
    struct OwnTrigger {
        double sentAt = 0; // monotonic seconds
        quint64 run = 0;
    };
    // Hotkey ID → its own triggers whose event has not come, oldest first.
    std::map<QString, std::vector<OwnTrigger>> m_ownTriggers;
    struct HotkeyRun {
        double sentAt = 0;
        double presumedRunAt = 0; // when the queue has run it, as far as the client can tell
        bool ran = false;         // its event came
    };
    std::map<quint64, HotkeyRun> m_runs;
    quint64 m_lastRun = 0;
    // When the hotkeys this client queued have all run, as far as it can tell without events.
    double m_queueClearAt = 0;
    VtsStatus m_status = VtsStatus::Disconnected;
    std::optional<QString> m_modelId;
    std::optional<QString> m_modelName;
    std::optional<QString> m_vtsModelName;
    std::optional<QString> m_vtsModelIconName;
    std::vector<SceneItem> m_items;
    // Counts item readings; an older one that is still waiting gives way to the newer.
    quint64 m_itemRead = 0;
    // Counts connection attempts; work of an older attempt stops when it sees a newer one.
    quint64 m_generation = 0;
    LifeToken m_life;
};

} // namespace quenza
