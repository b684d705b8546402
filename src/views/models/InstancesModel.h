#pragma once

#include "views/models/SyncedListModel.h"

#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;

// One row of the instances panel.
struct InstanceRow {
    QString id;
    int port = 0;
    QString label;
    QString status;
    QString statusKey; // text key of the status, empty when the status is shown as it is
    QString tone;      // "accent", "danger", "cream" or "faint": the status dot's color
    QString adviceKey; // text key of what the user can do about the status, or empty
    bool operator==(const InstanceRow &) const = default;
};

class InstancesModel : public SyncedListModel<InstanceRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DeckView")
public:
    enum Role { IdRole = Qt::UserRole + 1, PortRole, LabelRole, StatusRole, StatusKeyRole, ToneRole, AdviceKeyRole };
    Q_ENUM(Role)

    using SyncedListModel::SyncedListModel;
    QHash<int, QByteArray> roleNames() const override;

    void sync(const DeckStore &store);

protected:
    QVariant roleValue(const InstanceRow &row, int role) const override;
};

} // namespace quenza
