#pragma once

#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsEngine.h"
#include "SeededRandom.h"
#include "VtsTestSupport.h"
#include "vts/VtsClient.h"

#include <QtTest>

#include <memory>
#include <optional>

namespace quenza::testing {

inline constexpr int Port = 8001;

// One VtsClient on the in-memory transport, answered by the mock engine on the manual
// scheduler. The engine stands for a VTube Studio without events, so the client polls
// its model (the events have their own tests over loopback).
struct VtsClientRig {
    explicit VtsClientRig(std::optional<QString> token = std::nullopt, qint64 latencyMs = 0)
        : engine(mock::sampleModels(), scheduler)
    {
        engine.behaviour().eventsUnsupported = true;
        transport.attachEngine(Port, engine, latencyMs);
        client = std::make_unique<VtsClient>(Port, std::move(token), transport, scheduler, random);
        log.attach(*client);
    }

    QString hotkeyId(const QString &name) const
    {
        for (const auto &hotkey : engine.models().front().hotkeys) {
            if (hotkey.name == name)
                return hotkey.id;
        }
        return {};
    }

    // Connects with a token the mock knows and forgets the events of that.
    void connectAuthenticated()
    {
        engine.addValidToken(QStringLiteral("known-token"));
        client = std::make_unique<VtsClient>(Port, QStringLiteral("known-token"), transport, scheduler, random);
        log.attach(*client);
        client->connect();
        scheduler.advance(100);
        QCOMPARE(client->status(), VtsStatus::Connected);
        log.take();
        engine.clearRequests();
    }

    QString dataOf(const mock::MockVtsRequest &request) const { return QString::fromStdString(request.data.dump()); }

    ManualScheduler scheduler;
    SeededRandom random;
    mock::MockVtsEngine engine;
    FakeVtsTransport transport{scheduler};
    std::unique_ptr<VtsClient> client;
    EventLog log;
};

inline const QStringList ConnectedWithModel = {
    QStringLiteral("modelChanged:Aurora"),
    QStringLiteral("hotkeysLoaded:14"),
};

} // namespace quenza::testing
