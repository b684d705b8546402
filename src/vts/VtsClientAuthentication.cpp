// VtsClient: opening the session. VTube Studio shows the user a prompt for a new
// token; the answer may take as long as the user takes, so that request waits for as
// long as its socket is open, and a refusal is final until the user asks again.

#include "VtsClient.h"

#include "base/LogRedaction.h"
#include "base/Logging.h"

namespace quenza {

QCoro::Task<void> VtsClient::authenticate(quint64 generation)
{
    const LifeRef life = m_life.watch();
    const Result<void> outcome = co_await runAuthentication(life, generation);
    if (isStale(life, this, generation))
        co_return;
    if (!outcome) {
        qCDebug(lcVts) << "authentication on port" << m_port << "failed:" << outcome.error();
        setStatus(VtsStatus::Error);
        scheduleReconnect();
    }
}

QCoro::Task<Result<void>> VtsClient::runAuthentication(LifeRef life, quint64 generation)
{
    // Any step may find that a newer attempt or disconnect() took over; then it stops
    // quietly (the caller checks staleness again before reporting anything).
    const auto stale = [&] { return isStale(life, this, generation); };
    const auto superseded = [] { return Result<void>::failure(QStringLiteral("superseded")); };
    const auto becomeConnected = [&] {
        setStatus(VtsStatus::Connected);
        if (stale())
            return;
        // The subscriptions go out before the model is read, so a model loaded after
        // the reading is reported by an event.
        subscribeEvents(generation);
        if (stale())
            return;
        readModelData(generation);
    };

    const Result<Json> state = co_await send(vtsrequest::apiState());
    if (stale())
        co_return superseded();
    if (!state)
        co_return Result<void>::failure(state.error());
    if (vtsreply::sessionAuthenticated(state.value())) {
        becomeConnected();
        co_return Result<void>::success();
    }

    if (!m_authToken) {
        setStatus(VtsStatus::AwaitingAuth);
        if (stale())
            co_return superseded();
        const std::shared_ptr<PendingRequest> prompt = dispatch(vtsrequest::authenticationToken(),
                                                                Answer::WhileSocketOpen);
        if (!prompt)
            co_return Result<void>::failure(NotOpenText);
        // Not inside a conditional expression: GCC 12 mistranslates co_await there.
        const Result<Json> granted = co_await ReplyAwaiter(prompt);
        if (stale())
            co_return superseded();
        if (prompt->apiErrorId == vtsreply::TokenDeniedOrWithdrawn) {
            m_permissionDenied = true;
            co_return Result<void>::failure(QStringLiteral("VTS token request denied"));
        }
        const auto token = granted ? vtsreply::grantedToken(granted.value()) : std::nullopt;
        if (!token)
            co_return Result<void>::failure(QStringLiteral("VTS token request rejected or timed out"));
        LogRedaction::shared().addSecret(*token);
        m_authToken = token;
        notify("tokenChanged", &Listener::tokenChanged, token);
        if (stale())
            co_return superseded();
    }

    const Result<Json> answer = co_await send(vtsrequest::authentication(*m_authToken));
    if (stale())
        co_return superseded();
    if (!answer)
        co_return Result<void>::failure(answer.error());
    if (vtsreply::authenticated(answer.value())) {
        becomeConnected();
        co_return Result<void>::success();
    }
    m_authToken.reset();
    notify("tokenChanged", &Listener::tokenChanged, std::optional<QString>());
    co_return Result<void>::failure(QStringLiteral("VTS authentication failed \u2014 invalid token"));
}

} // namespace quenza
