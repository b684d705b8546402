/*
 * Runs the Reset all sequence on one VTube Studio client as coroutines. resetAll() awaits its
 * steps in turn and calls the two helpers for expressions and colour hotkeys. The client is held
 * by reference and may go away during a wait, so each coroutine takes a life watch at its start
 * and checks it after a wait before using the client again.
 */
#include "VtsReset.h"

#include "base/Logging.h"
#include "deck/EffectKind.h"
#include "deck/ResetColorHotkey.h"
#include "vts/VtsClient.h"
#include "vts/VtsJsonFields.h"

namespace quenza::vtsreset {

using Json = VtsClient::Json;

// Only hotkeys that are on belong here: triggering flips such a hotkey, so one that is off would
// be switched on.
QStringList colorHotkeysOn(const std::vector<DeckHotkey> &hotkeys)
{
    QStringList ids;
    for (const DeckHotkey &h : hotkeys) {
        if (h.enabled
            && (effectKind(h.type) == EffectKind::ColorPreset || h.type == QLatin1String("ScreenColorOverlay")))
            ids.append(h.id);
    }
    return ids;
}

QCoro::Task<void> deactivateAllExpressions(VtsClient &client)
{
    const LifeToken::Watch life = client.lifeWatch();
    const Result<Json> answer = co_await client.send(vtsrequest::expressionState(QString(), true));
    if (life.expired())
        co_return;
    if (!answer) {
        qCDebug(lcDeck) << "listing expressions on port" << client.port() << "failed:" << answer.error();
        co_return;
    }
    std::vector<QCoro::Task<Result<Json>>> switches;
    // A QCoro task starts running when it is created, so this loop sends the requests and the next
    // one only waits for the answers. Awaiting here would send them one by one.
    for (const QString &file : vtsreply::expressionFiles(answer.value()))
        switches.push_back(client.setExpressionActive(file, false, 0));
    for (auto &task : switches)
        co_await task;
}

QCoro::Task<void> resetArtMeshColors(VtsClient &client)
{
    const LifeToken::Watch life = client.lifeWatch();
    const Json hotkeys = co_await client.getHotkeys();
    if (life.expired())
        co_return;
    std::vector<QCoro::Task<Result<Json>>> triggers;
    for (const Json &hotkey : hotkeys) {
        if (!hotkey.is_object())
            continue;
        // A missing type or name is matched as empty text, but a hotkey without an ID is skipped,
        // as there is nothing to trigger.
        const QString type = vtsjson::string(hotkey, "type").value_or(QString());
        const QString name = vtsjson::string(hotkey, "name").value_or(QString());
        const auto id = vtsjson::string(hotkey, "hotkeyID");
        if (id && isResetColorHotkey(type, name))
            triggers.push_back(client.triggerHotkey(*id));
    }
    // The client is not used after these waits, so no further life check is needed.
    for (auto &trigger : triggers)
        co_await trigger;
}

// The lists are taken by value so that they live in the coroutine across its waits.
QCoro::Task<Result<void>> resetAll(VtsClient &client, QStringList colorHotkeysOn, QStringList resetColorIds)
{
    const LifeToken::Watch life = client.lifeWatch();
    const auto gone = [] { return Result<void>::failure(QStringLiteral("WebSocket not open")); };

    co_await client.triggerHotkeysInOrder(colorHotkeysOn);
    if (life.expired())
        co_return gone();
    co_await deactivateAllExpressions(client);
    if (life.expired())
        co_return gone();
    const Result<Json> tint = co_await client.send(vtsrequest::colorTintReset());
    // The request's own error is returned before the life check, so it is not replaced by the
    // general "not open" message.
    if (!tint)
        co_return Result<void>::failure(tint.error());
    if (life.expired())
        co_return gone();
    // IDs named by the caller are used alone; the search through the client's hotkeys runs only
    // when there are none.
    if (!resetColorIds.isEmpty())
        co_await client.triggerHotkeysInOrder(resetColorIds);
    else
        co_await resetArtMeshColors(client);
    if (life.expired())
        co_return gone();
    const Result<Json> postProcessing = co_await client.send(vtsrequest::postProcessingReset());
    if (!postProcessing)
        co_return Result<void>::failure(postProcessing.error());
    if (life.expired())
        co_return gone();
    const Result<Json> items = co_await client.send(vtsrequest::unloadAllItems());
    if (!items)
        co_return Result<void>::failure(items.error());
    co_return Result<void>::success();
}

} // namespace quenza::vtsreset
