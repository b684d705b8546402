#pragma once

#include "base/ScopedTimer.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;
class Scheduler;

// The theme-color dialog's choices: the seven swatches, the saved custom colors and
// the current accent. Every choice applies and stores the accent at once; a color
// from the system's picker joins the saved list 500 ms after the picker's last change,
// so dragging through the picker saves only where it stops.
class AccentChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the deck's dialogs")
    // {color, nameKey} in the dialog's order.
    Q_PROPERTY(QVariantList swatches READ swatches CONSTANT)
    Q_PROPERTY(QStringList customs READ customs NOTIFY customsChanged)
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)
public:
    static constexpr qint64 SaveDelayMs = 500;
    static inline const QString DefaultAccent = QStringLiteral("#c4b5ff");

    AccentChoice(DeckStore &store, Scheduler &scheduler, QObject *parent = nullptr);

    QVariantList swatches() const;
    QStringList customs() const { return m_customs; }
    QString current() const;

    // Reads the saved list again (the dialog opens).
    void reload();

    // A swatch or a saved color: applied and stored.
    Q_INVOKABLE void choose(const QString &color);
    // A change in the system's color picker: applied at once, saved to the list 500 ms
    // after the last change. The picker gives colors in any form; they are stored as
    // "#rrggbb" in lower case.
    Q_INVOKABLE void pickCustom(const QString &color);
    Q_INVOKABLE void deleteCustom(const QString &color);
    Q_INVOKABLE void restoreDefault() { choose(DefaultAccent); }

signals:
    void customsChanged();
    void currentChanged();

private:
    void saveCustom(const QString &color);

    DeckStore &m_store;
    ScopedTimer m_saveTimer;
    QString m_pending;
    QStringList m_customs;
};

} // namespace quenza
