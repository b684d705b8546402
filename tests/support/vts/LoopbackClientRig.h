#pragma once

#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"
#include "SeededRandom.h"
#include "VtsTestSupport.h"
#include "vts/QtWebSocketTransport.h"
#include "vts/VtsClient.h"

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
