/*
 * Decides which typed ports the instances panel accepts, and which text, advice and tone a status
 * gets. The functions keep no state. Statuses arrive as strings and are compared with
 * statusName(), so an unknown one falls through to the last return of its function.
 */
#include "InstancePanelRules.h"

#include "vts/VtsStatus.h"

#include <algorithm>

namespace quenza::instancepanel {

std::optional<int> acceptPortText(const QString &text, const std::vector<int> &portsInUse)
{
    const QString trimmed = text.trimmed();
    // Nine digits make at most 999999999, which fits an int, so toInt() below cannot overflow.
    // Leading zeros pass: "08001" becomes 8001.
    if (trimmed.isEmpty() || trimmed.size() > 9)
        return std::nullopt;
    for (const QChar c : trimmed) {
        // Stricter than toInt(), which would also take a sign such as "+8001".
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int port = trimmed.toInt();
    if (port <= 0 || port >= 65536)
        return std::nullopt;
    if (std::find(portsInUse.begin(), portsInUse.end(), port) != portsInUse.end())
        return std::nullopt;
    return port;
}

QString addedInstanceLabel(const QString &portLabelText, int port)
{
    return portLabelText + QLatin1Char(' ') + QString::number(port);
}

std::optional<QString> statusTextKey(const QString &status, bool permissionDenied, bool accessWithdrawn)
{
    // The order decides when both flags are set: a disconnected entry then gets "stWithdrawn", not
    // "stDenied". Once connected, both flags are ignored.
    if (accessWithdrawn && status != statusName(VtsStatus::Connected))
        return QStringLiteral("stWithdrawn");
    if (permissionDenied && status != statusName(VtsStatus::Connected))
        return QStringLiteral("stDenied");
    if (status == statusName(VtsStatus::Connected))
        return QStringLiteral("stConnected");
    if (status == statusName(VtsStatus::Connecting))
        return QStringLiteral("stConnecting");
    if (status == statusName(VtsStatus::AwaitingAuth))
        return QStringLiteral("stAuth");
    if (status == statusName(VtsStatus::Disconnected))
        return QStringLiteral("stLost");
    if (status == statusName(VtsStatus::Error))
        return QStringLiteral("stError");
    return std::nullopt;
}

std::optional<QString> statusAdviceKey(const QString &status, bool unreachable)
{
    // Waiting for the prompt wins over `unreachable`.
    if (status == statusName(VtsStatus::AwaitingAuth))
        return QStringLiteral("advAllow");
    if (unreachable && status != statusName(VtsStatus::Connected))
        return QStringLiteral("advApiAccess");
    return std::nullopt;
}

StatusTone statusTone(const QString &status)
{
    if (status == statusName(VtsStatus::Connected))
        return StatusTone::Accent;
    if (status == statusName(VtsStatus::Error) || status == statusName(VtsStatus::Disconnected))
        return StatusTone::Danger;
    if (status == statusName(VtsStatus::AwaitingAuth))
        return StatusTone::Cream;
    // Connecting ends up here, as does an unknown status.
    return StatusTone::Faint;
}

} // namespace quenza::instancepanel
