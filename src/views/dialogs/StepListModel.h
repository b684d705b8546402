#pragma once

#include "deck/ScheduleStep.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quenza {

class DeckStore;

// The step list of the cycle and loop editors: a local copy of the steps, their
// editing rules, and what the selectors of each step offer. A step whose target has
// gone from the deck stays as it is and is shown as missing.
class StepListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the cycle and loop editors")
    Q_PROPERTY(int count READ count NOTIFY stepsChanged)
    // The length of one pass, as the cycle cards show it ("1.5m").
    Q_PROPERTY(QString duration READ duration NOTIFY stepsChanged)
    // Advances whenever the deck's hotkeys, combos or cycles change, so the selectors
    // ask for their targets again.
    Q_PROPERTY(int targetsRevision READ targetsRevision NOTIFY targetsChanged)
public:
    static constexpr double MinGap = 1;
    static constexpr double MaxGap = 999;

    // The action role of a stored action this version does not know.
    static constexpr int UnknownAction = -1;

    enum Role {
        // A StepAction, or UnknownAction.
        ActionRole = Qt::UserRole + 1,
        TargetRole,
        // A StepMode, SetOn or SetOff: a stored toggle (or no mode) is shown as SetOn.
        ModeRole,
        DelayRole,
        // "s", "m" or "h"; "s" when the step has none.
        UnitRole,
        // The target names nothing the deck has.
        TargetMissingRole,
        // The target's name; empty when it is missing.
        TargetNameRole,
    };
    Q_ENUM(Role)

    StepListModel(DeckStore &store, QObject *parent = nullptr);

    // Starts from these steps, each delay moved into a gap of its own. ownCycleId is
    // the cycle being edited: it is not offered as a target of its own steps.
    void load(const std::vector<ScheduleStep> &steps, const QString &ownCycleId = {});
    // The list as it is saved. A gap delay typed in this editor is kept within 1-999
    // (the field clamps when it loses its focus; saving while it still has it must not
    // store more); stored delays nobody touched are kept as they are.
    std::vector<ScheduleStep> steps() const;

    int count() const { return int(m_rows.size()); }
    QString duration() const;
    int targetsRevision() const { return m_targetsRevision; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // What a step of this kind (hotkey, combo, cycle) can point at, as {id, name}.
    Q_INVOKABLE QVariantList targets(quenza::StepAction::Action kind) const;
    // A new kind: the target becomes the first of the new kind's list, or empty.
    Q_INVOKABLE void setKind(int row, quenza::StepAction::Action kind);
    Q_INVOKABLE void setTarget(int row, const QString &target);
    Q_INVOKABLE void setMode(int row, quenza::StepMode::Mode mode);
    // A gap's delay, as typed (the number field clamps it when it loses its focus).
    Q_INVOKABLE void setDelay(int row, double delay);
    Q_INVOKABLE void setUnit(int row, const QString &unit);
    // "Add toggle": the first hotkey (or empty), mode toggle, no delay.
    Q_INVOKABLE void addToggle();
    // "Add gap": 5 seconds.
    Q_INVOKABLE void addGap();
    Q_INVOKABLE void remove(int row);
    // The step at `from` takes the place of the step at `to`; those between move one
    // place towards where it was.
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void clear();

signals:
    void stepsChanged();
    void targetsChanged();

private:
    struct Row {
        ScheduleStep step;
        bool delayTyped = false;
    };
    bool validRow(int row) const { return row >= 0 && row < int(m_rows.size()); }
    void rowChanged(int row);
    void append(ScheduleStep step);
    // The target's name, or nothing when the deck has no such target.
    std::optional<QString> targetName(const ScheduleStep &step) const;

    DeckStore &m_store;
    std::vector<Row> m_rows;
    QString m_ownCycleId;
    int m_targetsRevision = 0;
};

} // namespace quenza
