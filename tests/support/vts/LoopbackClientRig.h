#pragma once

#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"
#include "SeededRandom.h"
#include "VtsTestSupport.h"
#include "vts/QtWebSocketTransport.h"
#include "vts/VtsClient.h"
#include "vts/VtsRequests.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <memory>

namespace quenza::testing {

// Runs the event loop until done() holds or timeoutMs pass; sleeps while nothing happens.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    bool expired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&expired] { expired = true; });
    guard.start(timeoutMs);
    while (!done()) {
        if (expired)
            return false;
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Sends VTube Studio a request that changes nothing and waits for its answer. The mock
// answers on one socket in order, so whatever it sent the client before has then been
// handled: a check that nothing more arrived can follow at once.
inline bool everythingBeforeHandled(VtsClient &client)
{
    const auto answered = start(client.send(vtsrequest::apiState()));
    return waitFor([&] { return answered->done(); });
}

// Real clients on QWebSocket against one mock VTube Studio on 127.0.0.1, their timers
// on the manual scheduler.
struct LoopbackClientRig {
    LoopbackClientRig() : server(mock::sampleModels(), &scheduler)
    {
        if (!server.listen(0))
            qFatal("the mock cannot listen on 127.0.0.1");
    }

    std::unique_ptr<VtsClient> makeClient(std::optional<QString> token = std::nullopt)
    {
        auto made = std::make_unique<VtsClient>(server.port(), std::move(token), transport, scheduler, random);
        log.attach(*made);
        return made;
    }

    ManualScheduler scheduler;
    SeededRandom random;
    QtWebSocketTransport transport;
    mock::MockVtsServer server;
    EventLog log;
};

} // namespace quenza::testing
