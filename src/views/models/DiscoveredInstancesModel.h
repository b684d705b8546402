#pragma once

#include "views/models/SyncedListModel.h"

#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;
struct StateBroadcast;

// One copy of VTube Studio heard on the network that the connection list lacks.
struct DiscoveredRow {
    QString id; // VTube Studio's instance ID
    int port = 0;
    QString windowTitle;
    bool active = false; // its API is on
    bool operator==(const DiscoveredRow &) const = default;
};

// The instances panel's offers: heard copies whose port no entry uses yet, the first
// MaxOffers of them in the order heard.
class DiscoveredInstancesModel : public SyncedListModel<DiscoveredRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DeckView")
public:
    enum Role { InstanceIdRole = Qt::UserRole + 1, PortRole, WindowTitleRole, ActiveRole };
    Q_ENUM(Role)
    // More copies than one network runs, and few enough to keep the panel short.
    static constexpr size_t MaxOffers = 8;

    using SyncedListModel::SyncedListModel;
    QHash<int, QByteArray> roleNames() const override;

    void sync(const std::vector<StateBroadcast> &heard, const DeckStore &store);

protected:
    QVariant roleValue(const DiscoveredRow &row, int role) const override;
};

} // namespace quenza
