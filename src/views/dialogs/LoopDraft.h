#pragma once

#include "views/dialogs/StepListModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;

// The continuous loop editor's copy of the model's loop steps. Nothing reaches the
// store before save().
class LoopDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the deck's dialogs")
    Q_PROPERTY(quenza::StepListModel *steps READ steps CONSTANT)
public:
    LoopDraft(DeckStore &store, QObject *parent = nullptr);

    // The stored loop's steps, each delay moved into a gap of its own; none without a loop.
    void load();
    StepListModel *steps() { return &m_steps; }

    // Stores the loop with the edited steps: its stored name (else `title`) and
    // switch, played until stopped. A running loop restarts with the new steps.
    Q_INVOKABLE void save(const QString &title);

private:
    DeckStore &m_store;
    StepListModel m_steps;
};

} // namespace quenza
