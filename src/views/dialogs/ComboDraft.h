#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;
class Scheduler;

// The combo editor's copy of the combo it edits: name, icon, type and members, and
// the rules between them (a snapshot takes the hotkeys that are on; going back to
// toggle empties the members). Nothing reaches the store before save().
class ComboDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the deck's dialogs")
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY changed)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QStringList members READ members NOTIFY changed)
    // The category chip that filters the member list: "all" or a category id.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    // The chips after "All", as {id, name}.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    // The hotkeys the member list shows, as {id, name, icon, key, member}: those of the
    // chosen category, and in snapshot mode only those that are on.
    Q_PROPERTY(QVariantList listed READ listed NOTIFY changed)
public:
    ComboDraft(DeckStore &store, Scheduler &scheduler, QObject *parent = nullptr);

    // Starts from the combo with this id, or from a new combo's defaults.
    void load(const QString &comboId);

    bool isNew() const { return m_id.isEmpty(); }
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString icon() const { return m_icon; }
    void setIcon(const QString &icon);
    QString mode() const { return m_mode; }
    QStringList members() const { return m_members; }
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    QVariantList categories() const;
    QVariantList listed() const;

    // "snapshot": the members become every hotkey that is on now; "toggle" after a
    // snapshot: the members are emptied.
    Q_INVOKABLE void setMode(const QString &mode);
    // Adds the hotkey at the end of the members, or removes it.
    Q_INVOKABLE void toggleMember(const QString &hotkeyId);
    // Adds the combo (a new one gets "c" and the time in ms as its id) or updates it.
    // Returns the combo's id.
    Q_INVOKABLE QString save();

signals:
    void changed();

private:
    DeckStore &m_store;
    Scheduler &m_scheduler;
    QString m_id;
    QString m_name;
    QString m_icon;
    QString m_mode;
    QStringList m_members;
    bool m_active = false;
    QString m_filter;
};

} // namespace quenza
