#include "DeckFixture.h"

#include "deck/Json.h"

#include <QCoro/QCoroTask>

namespace quenza::testing {

mock::MockModel DeckFixture::testModel()
{
    mock::MockModel model;
    model.id = QStringLiteral("model-test");
    model.name = QStringLiteral("Test");
    model.expressions = {{QStringLiteral("Smile.exp3.json"), 0}, {QStringLiteral("Angry.exp3.json"), 4.28}};
    // One name serves as both id and display name; the file stays empty for types that need none.
    const auto hotkey = [](const char *id, const char *type, const char *file = "") {
        return mock::MockHotkey{
            QLatin1String(id), QLatin1String(id), QLatin1String(type), QLatin1String(file), {}, {}, {}};
    };
    model.hotkeys = {
        hotkey("A", "ChangeBackground"),
        hotkey("B", "ChangeBackground"),
        hotkey("C", "ChangeBackground"),
        hotkey("PA", "ArtMeshColorPreset"),
        hotkey("PB", "ArtMeshColorPreset"),
        hotkey("Anim", "TriggerAnimation", "Wave.motion3.json"),
        hotkey("Smile", "ToggleExpression", "Smile.exp3.json"),
        hotkey("Angry", "ToggleExpression", "Angry.exp3.json"),
        hotkey("Overlay", "ScreenColorOverlay"),
    };
    return model;
}

Json DeckFixture::configWithPorts(std::vector<int> ports)
{
    Json list = Json::array();
    // Port 8001 gets the id "i8001"; the null token makes each instance ask for a new one.
    for (int port : ports)
        list.push_back(
            Json{{"id", "i" + std::to_string(port)}, {"port", port}, {"label", "VTS"}, {"authToken", nullptr}});
    return Json{{"instances", list}};
}

DeckFixture::DeckFixture(const Json &config, std::vector<int> ports, bool events)
{
    if (!config.is_null())
        kv.set(DeckStorage::ConfigKey, json::dump(config));
    for (int port : ports) {
        auto engine = std::make_unique<mock::MockVtsEngine>(std::vector<mock::MockModel>{testModel()}, scheduler);
        engine->behaviour().eventsUnsupported = !events;
        transport.attachEngine(port, *engine);
        engines.emplace(port, std::move(engine));
    }
    store = std::make_unique<DeckStore>(kv, host, scheduler, random);
    store->startConnections(transport);
    scheduler.runDue();
    clearSent();
}

QStringList DeckFixture::sent(int port) const
{
    QStringList types;
    // at() throws for a port without an engine instead of adding an empty entry.
    for (const auto &request : engines.at(port)->requests())
        types.append(request.messageType);
    return types;
}

QStringList DeckFixture::triggered(int port) const
{
    QStringList ids;
    for (const auto &request : engines.at(port)->requests()) {
        if (request.messageType == QLatin1String("HotkeyTriggerRequest"))
            ids.append(QString::fromStdString(request.data.value("hotkeyID", std::string())));
    }
    return ids;
}

void DeckFixture::clearSent()
{
    for (auto &[port, engine] : engines)
        engine->clearRequests();
}

std::optional<bool> DeckFixture::trigger(const QString &id)
{
    // The outer optional tells whether the coroutine has finished, the inner one is its result,
    // which may itself be empty.
    std::optional<std::optional<bool>> result;
    auto run = [](DeckStore &deck, QString id, std::optional<std::optional<bool>> &out) -> QCoro::Task<void> {
        out = co_await deck.triggerHotkey(id);
    };
    // A QCoro task starts at once and runs on after its handle is dropped. It writes through the
    // reference to result, so this method must not return before it ends.
    run(*store, id, result);
    scheduler.runDue();
    // An expression is read back 80 ms after its trigger; step until the pipeline ends.
    for (int ms = 0; !result && ms < 1000; ++ms)
        scheduler.advance(1);
    // Reached without a result after 1000 steps of 1 ms; aborting also keeps the coroutine from
    // writing to a dead variable.
    if (!result)
        qFatal("the trigger did not finish");
    return *result;
}

void DeckFixture::setLatency(qint64 ms)
{
    // Attaches the same engines again with the new delay, so their state and request logs carry
    // over.
    for (auto &[port, engine] : engines)
        transport.attachEngine(port, *engine, ms);
}

bool DeckFixture::enabled(const QString &id) const
{
    const DeckHotkey *h = store->hotkey(id);
    // An unknown id reads as not enabled.
    return h && h->enabled;
}

QStringList DeckFixture::enabledIds() const
{
    QStringList ids;
    for (const DeckHotkey &h : store->hotkeys()) {
        if (h.enabled)
            ids.append(h.id);
    }
    return ids;
}

Json DeckFixture::storedProfile() const
{
    const std::optional<Json> config = json::parse(kv.value(DeckStorage::ConfigKey));
    if (!config || !store->currentModelId())
        return nullptr;
    // A missing profile comes back as null, just like a missing configuration or model above.
    return config->value("modelProfiles", Json::object()).value(json::utf8(*store->currentModelId()), Json());
}

} // namespace quenza::testing
