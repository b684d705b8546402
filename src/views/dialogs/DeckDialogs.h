#pragma once

#include "deck/DeckStore.h"
#include "views/dialogs/AccentChoice.h"
#include "views/dialogs/ComboDraft.h"
#include "views/dialogs/ControlApiPanel.h"
#include "views/dialogs/CycleDraft.h"
#include "views/dialogs/LoopDraft.h"
#include "views/dialogs/ScanDraft.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class ScanRunner;
class Scheduler;

// What the dialog layer binds to: the open dialog's type and what it edits, read from
// DeckStore's `dialog` request when it opens, and the store actions each dialog ends
// with. Dialogs edit their own copy; nothing reaches the store before these actions.
class DeckDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deck view")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY requestChanged)
    // The open dialog's kind; meaningless while none is open.
    Q_PROPERTY(quenza::DialogKind::Kind kind READ kind NOTIFY requestChanged)
    // The open dialog's view, a QML file beside the dialog layer; empty while none is open.
    Q_PROPERTY(QString viewFile READ viewFile NOTIFY requestChanged)
    // The request as it was opened, with what the dialog shows of its target:
    // targetId, editId, startNew, name, icon, cooldown, autorevert, conditions.
    Q_PROPERTY(QVariantMap request READ request NOTIFY requestChanged)
    Q_PROPERTY(quenza::ComboDraft *combo READ combo CONSTANT)
    Q_PROPERTY(quenza::AccentChoice *accent READ accent CONSTANT)
    Q_PROPERTY(quenza::CycleDraft *cycle READ cycle CONSTANT)
    Q_PROPERTY(quenza::LoopDraft *loop READ loop CONSTANT)
    Q_PROPERTY(quenza::ScanDraft *scan READ scan CONSTANT)
    Q_PROPERTY(quenza::ControlApiPanel *controlApi READ controlApi CONSTANT)
    // The icon ids the icon grids offer, in the picker's order.
    Q_PROPERTY(QStringList pickerIcons READ pickerIcons CONSTANT)
public:
    static constexpr double MaxSeconds = 300;

    DeckDialogs(DeckStore &store, Scheduler &scheduler, ScanRunner &scan, QObject *parent = nullptr);

    bool isOpen() const { return m_open.has_value(); }
    DialogKind::Kind kind() const { return m_open.value_or(DialogRequest{}).kind; }
    QString viewFile() const;
    QVariantMap request() const { return m_request; }
    ComboDraft *combo() { return &m_combo; }
    AccentChoice *accent() { return &m_accent; }
    CycleDraft *cycle() { return &m_cycle; }
    LoopDraft *loop() { return &m_loop; }
    ScanDraft *scan() { return &m_scan; }
    ControlApiPanel *controlApi() { return &m_controlApi; }
    static QStringList pickerIcons();

    Q_INVOKABLE void close();
    // A dialog whose view could not be made: logged, and the layer closes so the window
    // stays usable.
    Q_INVOKABLE void reportLoadFailure(const QString &what, const QString &error);

    // Seconds dialogs: stores the value, clamped into 0-300, as the hotkey's cooldown or
    // auto-revert, and closes.
    Q_INVOKABLE void saveSeconds(double seconds);
    // Removes the hotkey's cooldown, auto-revert and conditions, and closes.
    Q_INVOKABLE void clearRules();

    // Conditions editor: what a condition can point at, as {group: "hotkey" or "combo",
    // id, name}: every hotkey, then every combo, each sorted by name in the current
    // language's order.
    Q_INVOKABLE QVariantList conditionTargets() const;
    // The row "Add condition" appends: the deck's first hotkey, kind "hotkey", state "on".
    Q_INVOKABLE QVariantMap newCondition() const;
    // Stores the rows ({hotkeyId, kind, state}) as the hotkey's conditions, and closes.
    Q_INVOKABLE void saveConditions(const QVariantList &rows);

    // Icon editor: sets the hotkey's or the cycle's icon, and closes.
    Q_INVOKABLE void applyIcon(const QString &icon);
    // Reads a picture for an icon: "img:" and a PNG data URL, its longer side at most
    // 128 px; empty text when the file cannot be read or decoded.
    Q_INVOKABLE QString uploadIcon(const QUrl &file) const;

    // Delete confirmation: removes the combo or the cycle, and closes.
    Q_INVOKABLE void confirmDelete();
    // Clear-model confirmation: clears the current model's settings; the deck reloads.
    Q_INVOKABLE void confirmClear();

signals:
    void requestChanged();

private:
    void sync(DeckStore::Fields fields);
    void open(const std::optional<DialogRequest> &request);
    void loadDraft(const DialogRequest &request);
    QString targetId() const { return m_open ? m_open->target : QString(); }
    MenuKind::Kind targetKind() const { return m_open ? m_open->targetKind : MenuKind::Hotkey; }

    DeckStore &m_store;
    ComboDraft m_combo;
    AccentChoice m_accent;
    CycleDraft m_cycle;
    LoopDraft m_loop;
    ScanDraft m_scan;
    ControlApiPanel m_controlApi;
    std::optional<DialogRequest> m_open;
    QVariantMap m_request;
};

} // namespace quenza
