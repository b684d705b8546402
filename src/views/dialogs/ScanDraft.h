#pragma once

#include "deck/Json.h"
#include "motion/ScanSettings.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;
class ScanRunner;

// The scan settings dialog's copy of the stored scan settings. While a scan runs,
// every change of a motion value restarts the idle motion with the dialog's values
// (a live preview); nothing is stored before start().
class ScanDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the deck's dialogs")
    // The dialog's values by their stored names: mode, order, speedMode (text), cycle,
    // autoMotion, autoBlink (switches) and the numbers holdSec, intervalMs, speed, ampl,
    // blinkCount, blinkSpeed, closeStay, closeSmile, staticStay, staticSmile.
    Q_PROPERTY(QVariantMap values READ values NOTIFY changed)
    // The parameters the motion may drive, in the dialog's order, as {name, on}.
    Q_PROPERTY(QVariantList parameters READ parameters NOTIFY changed)
    // One row per hotkey type of the loaded model, in order of first occurrence, as
    // {id, labelKey, on}; labelKey is empty for a type without a label of its own.
    Q_PROPERTY(QVariantList types READ types NOTIFY changed)
    // One row per category, then "__uncat" while some hotkey has no category, as
    // {id, name, labelKey, on}.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
public:
    // The parameters the dialog offers; the first three start on.
    static const QStringList &parameterNames();
    // The types with a label of their own ("type" + the type names its text).
    static const QStringList &labelledTypes();

    ScanDraft(DeckStore &store, ScanRunner &scan, QObject *parent = nullptr);

    // Starts from the stored settings (a parameter without a stored value starts on for
    // the head angles only) and shows them on the running motion.
    void load();
    // The dialog went away without starting: the motion stops unless a scan runs.
    void closed();

    QVariantMap values() const;
    QVariantList parameters() const;
    QVariantList types() const;
    QVariantList categories() const;

    // A number field's range and step, as {from, to, step}.
    Q_INVOKABLE static QVariantMap range(const QString &field);
    // Sets one of `values`; a value of the wrong kind or a text the field does not
    // offer is ignored. Numbers are taken as given (unclamped) until start().
    Q_INVOKABLE void set(const QString &field, const QVariant &value);
    Q_INVOKABLE void setParameter(const QString &name, bool on);
    Q_INVOKABLE void setTypeOn(const QString &type, bool on);
    Q_INVOKABLE void setCategoryOn(const QString &categoryId, bool on);

    // The record start() stores: the stored one with the dialog's values laid over it,
    // its numbers clamped, a type filter over exactly the model's types and a category
    // filter over every category and "__uncat".
    Json record() const;
    // Stores record() and starts a scan with it.
    Q_INVOKABLE void start();

signals:
    void changed();

private:
    void preview();
    // The model's hotkey types, in order of first occurrence.
    QStringList modelTypes() const;
    bool someHotkeyUncategorised() const;

    DeckStore &m_store;
    ScanRunner &m_scan;
    Json m_stored = Json::object();
    ScanSettings m_settings;
};

} // namespace quenza
