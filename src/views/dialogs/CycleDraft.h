#pragma once

#include "views/dialogs/StepListModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;
class Scheduler;

// The cycle editor's copy of the cycle it edits: its name, play count and steps.
// Nothing reaches the store before save().
class CycleDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the deck's dialogs")
    // The id is not among the stored cycles yet ("New cycle" rather than "Edit cycle").
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    // As typed; save() clamps it into 1-999.
    Q_PROPERTY(double playCount READ playCount WRITE setPlayCount NOTIFY changed)
    Q_PROPERTY(quenza::StepListModel *steps READ steps CONSTANT)
public:
    static constexpr int MinTimes = 1;
    static constexpr int MaxTimes = 999;

    CycleDraft(DeckStore &store, Scheduler &scheduler, QObject *parent = nullptr);

    // A new cycle: "s" and the time in ms as its id, no name yet (the dialog gives it
    // the default name in the current language), played once, no steps.
    void startNew();
    // The cycle with this id, its steps with every delay moved into a gap of its own.
    // An id that names no cycle is kept, and saving adds a cycle with it.
    void edit(const QString &cycleId);

    bool isNew() const;
    QString id() const { return m_id; }
    QString name() const { return m_name; }
    void setName(const QString &name);
    double playCount() const { return m_playCount; }
    void setPlayCount(double count);
    StepListModel *steps() { return &m_steps; }

    // Stores the cycle (replacing the one with its id, or appended) with the trimmed
    // name, or blankName when that is empty; off, played a number of times (1-999).
    Q_INVOKABLE void save(const QString &blankName);

signals:
    void changed();

private:
    DeckStore &m_store;
    Scheduler &m_scheduler;
    StepListModel m_steps;
    QString m_id;
    QString m_name;
    double m_playCount = 1;
};

} // namespace quenza
