/*
 * Turns the store's instances into list rows and hands the whole list to the base model. sync()
 * builds each row afresh, with status, text keys and tone already resolved to strings, and apply()
 * compares it with the rows held. roleValue() then only reads a field, under the names roleNames()
 * gives to QML.
 */
#include "views/models/InstancesModel.h"

#include "deck/DeckStore.h"
#include "views/InstancePanelRules.h"

namespace quenza {

namespace {

QString toneName(instancepanel::StatusTone tone)
{
    switch (tone) {
    case instancepanel::StatusTone::Accent: return QStringLiteral("accent");
    case instancepanel::StatusTone::Danger: return QStringLiteral("danger");
    case instancepanel::StatusTone::Cream: return QStringLiteral("cream");
    // Leaves the switch for the shared return, so a value outside the enum also ends as "faint".
    case instancepanel::StatusTone::Faint: break;
    }
    return QStringLiteral("faint");
}

} // namespace

QHash<int, QByteArray> InstancesModel::roleNames() const
{
    return {{IdRole, "instanceId"},       {PortRole, "port"}, {LabelRole, "label"},        {StatusRole, "status"},
            {StatusKeyRole, "statusKey"}, {ToneRole, "tone"}, {AdviceKeyRole, "adviceKey"}};
}

QVariant InstancesModel::roleValue(const InstanceRow &row, int role) const
{
    switch (role) {
    case IdRole: return row.id;
    case PortRole: return row.port;
    case LabelRole: return row.label;
    case StatusRole: return row.status;
    case StatusKeyRole: return row.statusKey;
    case ToneRole: return row.tone;
    case AdviceKeyRole: return row.adviceKey;
    default: return {};
    }
}

void InstancesModel::sync(const DeckStore &store)
{
    std::vector<InstanceRow> next;
    next.reserve(store.instances().size());
    for (const InstanceEntry &entry : store.instances()) {
        InstanceRow row;
        row.id = entry.id;
        row.port = entry.port;
        row.label = entry.label;
        // Set before the lines below, which derive both keys and the tone from this text.
        row.status = statusName(entry.status);
        row.statusKey = instancepanel::statusTextKey(row.status, entry.permissionDenied, entry.accessWithdrawn)
                            .value_or(QString());
        row.adviceKey = instancepanel::statusAdviceKey(row.status, entry.unreachable).value_or(QString());
        row.tone = toneName(instancepanel::statusTone(row.status));
        next.push_back(std::move(row));
    }
    // Rows are matched by id, so an unchanged instance emits no signal and keeps its delegate.
    apply(std::move(next));
}

} // namespace quenza
