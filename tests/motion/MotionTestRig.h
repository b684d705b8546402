/*
 * Ties an instance registry to mock engines through a fake transport, with time that moves only
 * when a test advances the scheduler. The constructor attaches the engines, connectAll opens a
 * client for each and clears the requests this caused, and injections then turns what an engine
 * recorded into plain values to compare. Ports and engines share one index: instance 0 is port
 * 8001, instance 1 is port 8002.
 */
#pragma once

#include "FakeVtsTransport.h"
#include "IgnoringEventSink.h"
#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsEngine.h"
#include "SeededRandom.h"
#include "vts/InstanceRegistry.h"
#include "vts/VtsStatus.h"

#include <QtTest>

#include <memory>
#include <utility>
#include <vector>

namespace quenza::testing {

// One "InjectParameterDataRequest" as a mock VTube Studio received it.
struct Injection {
    qint64 atMs = 0;
    bool faceFound = false;
    QString mode;
    std::vector<std::pair<QString, double>> values;

    QStringList ids() const
    {
        QStringList list;
        for (const auto &[id, value] : values)
            list.append(id);
        return list;
    }
    double value(const QString &id) const
    {
        for (const auto &[name, v] : values) {
            if (name == id)
                return v;
        }
        // NaN marks an id the request did not carry, which a 0 could not, as 0 is a valid value.
        return qQNaN();
    }
};

// The registry with mock VTube Studio copies on given ports, all on the manual scheduler.
struct VtsRig {
    static constexpr int FirstPort = 8001;

    explicit VtsRig(int instances = 1, quint32 seed = 7) : random(seed)
    {
        for (int i = 0; i < instances; ++i) {
            auto engine = std::make_unique<mock::MockVtsEngine>(mock::sampleModels(), scheduler);
            engine->addValidToken(QStringLiteral("known-token"));
            transport.attachEngine(FirstPort + i, *engine);
            // The transport was given a reference to the engine, which stays valid here because
            // moving the unique_ptr leaves the engine at its address.
            engines.push_back(std::move(engine));
        }
    }

    // Connects a client to every mock and forgets what that sent.
    void connectAll()
    {
        for (int i = 0; i < int(engines.size()); ++i)
            registry.open(FirstPort + i, QStringLiteral("known-token"));
        scheduler.advance(100);
        for (int i = 0; i < int(engines.size()); ++i) {
            QCOMPARE(registry.client(FirstPort + i)->status(), VtsStatus::Connected);
            engines[i]->clearRequests();
        }
    }

    std::vector<Injection> injections(int instance = 0) const
    {
        std::vector<Injection> list;
        for (const mock::MockVtsRequest &request :
             engines[instance]->requestsOfType(QStringLiteral("InjectParameterDataRequest"))) {
            Injection injection;
            // Integer division drops the part below a millisecond.
            injection.atMs = request.receivedAtNs / 1'000'000;
            injection.faceFound = request.data.value("faceFound", false);
            injection.mode = QString::fromStdString(request.data.value("mode", std::string()));
            for (const auto &entry : request.data["parameterValues"])
                injection.values.emplace_back(QString::fromStdString(entry["id"].get<std::string>()),
                                              entry["value"].get<double>());
            list.push_back(std::move(injection));
        }
        return list;
    }

    // Declaration order matters: the transport and the registry take references to members above
    // them, and are destroyed before those members.
    ManualScheduler scheduler;
    SeededRandom random;
    std::vector<std::unique_ptr<mock::MockVtsEngine>> engines;
    FakeVtsTransport transport{scheduler};
    IgnoringEventSink sink;
    InstanceRegistry registry{transport, scheduler, random, sink};
};

} // namespace quenza::testing
