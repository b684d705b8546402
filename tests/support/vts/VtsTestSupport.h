#pragma once

#include "vts/VtsClient.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace quenza::testing {

// Records a client's events as short texts: "statusChange:connected",
// "token:null", "modelChanged:Aurora", "hotkeysLoaded:14", "hotkeysUnreadable:".
class EventLog {
public:
    void attach(VtsClient &client)
    {
        VtsClient::Listener listener;
        listener.statusChanged = [this](VtsStatus status) { record(u"statusChange", statusName(status)); };
        listener.tokenChanged = [this](const std::optional<QString> &token) {
            record(u"token", token.value_or(QStringLiteral("null")));
        };
        listener.modelChanged = [this](const std::optional<QString> &, const std::optional<QString> &modelName) {
            record(u"modelChanged", modelName.value_or(QString()));
        };
        listener.hotkeysLoaded = [this](const VtsClient::Json &hotkeys) {
            record(u"hotkeysLoaded", QString::number(hotkeys.size()));
        };
        listener.hotkeysUnreadable = [this] { record(u"hotkeysUnreadable", QString()); };
        // Each Live2D item as "<file>=<its hotkey count>", in scene order.
        listener.itemsLoaded = [this](const std::vector<SceneItem> &items) {
            QStringList listed;
            for (const SceneItem &item : items)
                listed.append(item.fileName + QLatin1Char('=') + QString::number(item.hotkeys.size()));
            record(u"itemsLoaded", listed.join(QLatin1Char(',')));
        };
        client.on(std::move(listener));
    }

    void record(QStringView event, const QString &text) { entries.append(event.toString() + QLatin1Char(':') + text); }

    QStringList take() { return std::exchange(entries, {}); }

    QStringList entries;
};

// Holds the outcome of a coroutine that the test lets run on the manual scheduler.
template <typename T>
struct Outcome {
    std::optional<T> value;
    bool done() const { return value.has_value(); }
};

template <typename T>
QCoro::Task<void> collectInto(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    outcome->value.emplace(co_await std::move(task));
}

// Starts the task and returns where its outcome will appear.
template <typename T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<Outcome<T>>();
    collectInto(std::move(task), outcome);
    return outcome;
}

inline QCoro::Task<void> markDone(QCoro::Task<void> task, std::shared_ptr<bool> done)
{
    co_await std::move(task);
    *done = true;
}

inline std::shared_ptr<bool> startVoid(QCoro::Task<void> task)
{
    auto done = std::make_shared<bool>(false);
    markDone(std::move(task), done);
    return done;
}

} // namespace quenza::testing
