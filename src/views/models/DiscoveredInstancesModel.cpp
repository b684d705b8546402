/*
 * Picks which of the heard copies to offer for connecting. sync filters the broadcasts by port
 * against the store's entries and against the offers already made, then passes the rows to the
 * base class's apply.
 */
#include "views/models/DiscoveredInstancesModel.h"

#include "deck/DeckStore.h"
#include "vts/StateBroadcast.h"

#include <set>

namespace quenza {

QHash<int, QByteArray> DiscoveredInstancesModel::roleNames() const
{
    return {
        {InstanceIdRole, "instanceId"}, {PortRole, "port"}, {WindowTitleRole, "windowTitle"}, {ActiveRole, "active"}};
}

QVariant DiscoveredInstancesModel::roleValue(const DiscoveredRow &row, int role) const
{
    switch (role) {
    case InstanceIdRole: return row.id;
    case PortRole: return row.port;
    case WindowTitleRole: return row.windowTitle;
    case ActiveRole: return row.active;
    default: return {};
    }
}

void DiscoveredInstancesModel::sync(const std::vector<StateBroadcast> &heard, const DeckStore &store)
{
    std::set<int> listed;
    for (const InstanceEntry &entry : store.instances())
        listed.insert(entry.port);
    std::vector<DiscoveredRow> next;
    for (const StateBroadcast &broadcast : heard) {
        if (next.size() == MaxOffers)
            break;
        // One offer per port: two copies never share one.
        if (listed.insert(broadcast.port).second)
            next.push_back({broadcast.instanceId, broadcast.port, broadcast.windowTitle, broadcast.active});
    }
    apply(std::move(next));
}

} // namespace quenza
