#pragma once

#include "FakeHostServices.h"
#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"
#include "SeededRandom.h"

#include "deck/DeckStorage.h"
#include "deck/DeckStore.h"
#include "deck/Json.h"
#include "deck/KeyValueStore.h"
#include "vts/QtWebSocketTransport.h"

#include <memory>
#include <vector>

namespace quenza::testing {

// A deck whose connection list names the given number of mock VTube Studios on
// 127.0.0.1 (sample models, each asking the user as `prompt` says, with or without
// events), connected over real sockets with every timer on the manual scheduler.
struct LoopbackDeckRig {
    explicit LoopbackDeckRig(int servers,
                             mock::MockVtsBehaviour::TokenPrompt prompt = mock::MockVtsBehaviour::TokenPrompt::Grant,
                             bool events = true)
    {
        Json list = Json::array();
        for (int i = 0; i < servers; ++i) {
            auto server = std::make_unique<mock::MockVtsServer>(mock::sampleModels(), &scheduler);
            if (!server->listen(0))
                qFatal("the mock cannot listen on 127.0.0.1");
            server->engine().behaviour().tokenPrompt = prompt;
            server->engine().behaviour().eventsUnsupported = !events;
            list.push_back(Json{
                {"id", "i" + std::to_string(i + 1)}, {"port", server->port()}, {"label", ""}, {"authToken", nullptr}});
            this->servers.push_back(std::move(server));
        }
        kv.set(DeckStorage::ConfigKey, json::dump(Json{{"instances", list}}));
        deck = std::make_unique<DeckStore>(kv, host, scheduler, random);
        deck->startConnections(transport);
        scheduler.runDue();
    }

    mock::MockVtsServer &server(int i = 0) { return *servers[size_t(i)]; }

    ManualScheduler scheduler;
    SeededRandom random;
    FakeHostServices host;
    KeyValueStore kv;
    QtWebSocketTransport transport;
    std::vector<std::unique_ptr<mock::MockVtsServer>> servers;
    std::unique_ptr<DeckStore> deck;
};

} // namespace quenza::testing
