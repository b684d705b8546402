#pragma once

#include "base/Delay.h"
#include "host/HostServices.h"

#include <QStringList>

namespace quenza::testing {

// A Host that answers readVtsModel() from a prepared result, optionally after a
// delay on a scheduler, and records the calls. The other commands are not used
// by the deck tests and benchmarks and fail.
class FakeModelLookupHost final : public HostServices {
public:
    struct Call {
        QString modelName, iconName, hint;
    };

    Result<ModelLookupResult> lookup = Result<ModelLookupResult>::success({});
    Scheduler *scheduler = nullptr; // when set, answers come after delayMs on it
    qint64 delayMs = 0;
    std::vector<Call> calls;

    Result<QByteArray> loadQuenzaLocalData() override { return Result<QByteArray>::failure("unused"); }
    QCoro::Task<Result<void>> saveQuenzaLocalData(DataFileContents) override
    {
        co_return Result<void>::failure("unused");
    }
    QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString name, QString icon, QString hint) override
    {
        calls.push_back({name, icon, hint});
        const Result<ModelLookupResult> answer = lookup; // the answer as it is at call time
        if (scheduler)
            co_await quenza::delay(*scheduler, delayMs);
        co_return answer;
    }
    Result<void> updateTray(const QString &, const QString &, const QString &) override
    {
        return Result<void>::failure("unused");
    }
    Result<void> hideToTray() override { return Result<void>::failure("unused"); }
    Result<void> writeTextFile(const QString &, const QString &) override { return Result<void>::failure("unused"); }
    Result<QString> readTextFile(const QString &) override { return Result<QString>::failure("unused"); }

    static Result<ModelLookupResult> foundFile(const QString &json, const QString &icon = {})
    {
        return Result<ModelLookupResult>::success({true, QStringLiteral("C:/m/model.vtube.json"), json, icon});
    }
};

} // namespace quenza::testing
