#pragma once

#include "deck/DeckStore.h"
#include "views/menus/MenuAction.h"

#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// What the menu layer binds to: the main menu (its anchor, the language and the key
// texts switch, export and import) and the context menu, whose items are made from
// its target as it was when the menu opened and stay so while it is open.
class DeckMenus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deck view")
    Q_PROPERTY(bool mainMenuOpen READ mainMenuOpen NOTIFY mainMenuChanged)
    // {top or bottom, right or left} in window pixels.
    Q_PROPERTY(QVariantMap mainMenuAnchor READ mainMenuAnchor NOTIFY mainMenuChanged)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)
    Q_PROPERTY(QString language READ language NOTIFY preferencesChanged)
    Q_PROPERTY(bool showBindings READ showBindings NOTIFY preferencesChanged)
    // The product and its version, "Quenza 0.4.0", at the main menu's foot.
    Q_PROPERTY(QString productVersion READ productVersion CONSTANT)
    Q_PROPERTY(bool contextMenuOpen READ contextMenuOpen NOTIFY contextMenuChanged)
    // Open, and about something that is still there: the layer shows it.
    Q_PROPERTY(bool contextMenuShown READ contextMenuShown NOTIFY contextMenuChanged)
    // The pointer position the menu was asked for, in window pixels.
    Q_PROPERTY(QPointF contextPos READ contextPos NOTIFY contextMenuChanged)
    // The name of the entry the menu is for, as it was when the menu opened (what a
    // screen reader calls the menu); for a hotkey without a name its key text, empty
    // where it has no keys either (the menu then says "Not set", as its card does).
    Q_PROPERTY(QString contextName READ contextName NOTIFY contextMenuChanged)
    // The items in order, each {action (a MenuAction), name (for finding it: "cooldown",
    // "group-g1"), labelKey or label, icon, danger, check, checked, group (the exclusive
    // group's id)}, or {divider: true}.
    Q_PROPERTY(QVariantList contextItems READ contextItems NOTIFY contextMenuChanged)
public:
    explicit DeckMenus(DeckStore &store, QObject *parent = nullptr);

    bool mainMenuOpen() const { return !m_store.gearMenu().is_null(); }
    QVariantMap mainMenuAnchor() const;
    QStringList languages() const;
    QString language() const { return m_store.language(); }
    bool showBindings() const { return m_store.showBindings(); }
    static QString productVersion();
    bool contextMenuOpen() const { return m_store.ctxMenu().has_value(); }
    bool contextMenuShown() const { return m_context.has_value(); }
    QPointF contextPos() const { return m_context ? m_context->pos : QPointF(); }
    QString contextName() const { return m_contextName; }
    QVariantList contextItems() const { return m_contextItems; }

    // Main menu.
    Q_INVOKABLE void openMainMenu(const QVariantMap &anchor);
    Q_INVOKABLE void closeMainMenu();
    Q_INVOKABLE void chooseLanguage(const QString &language) { m_store.setLanguage(language); }
    Q_INVOKABLE void toggleShowBindings() { m_store.setShowBindings(!m_store.showBindings()); }
    // Close the menu and open that dialog (the accent color, clear the model ...).
    Q_INVOKABLE void openDialog(quenza::DialogKind::Kind kind);
    // Writes the export file; false when it failed (logged).
    Q_INVOKABLE bool exportTo(const QUrl &file);
    // Reads and applies an import file; the UI reloads on success. False when the file
    // could not be read or is not a settings file; nothing is written then.
    Q_INVOKABLE bool importFrom(const QUrl &file);
    // The feedback page's address, as stored in the settings.
    Q_INVOKABLE QUrl feedbackUrl() const;

    // Context menu.
    Q_INVOKABLE void closeContextMenu();
    // Performs the item's action on the menu's target, then closes the menu; group is
    // the exclusive group of a GroupMember item.
    Q_INVOKABLE void activate(quenza::MenuAction::Action action, const QString &group = {});

signals:
    void mainMenuChanged();
    void contextMenuChanged();
    void preferencesChanged();

private:
    void sync(DeckStore::Fields fields);
    void captureContextMenu();
    QVariantList itemsFor(const ContextMenuRequest &menu) const;
    // The entry's name as the menu opens; empty when it is gone.
    QString entryName(const ContextMenuRequest &menu) const;
    QVariantList hotkeyItems(const DeckHotkey &hotkey) const;
    void toggleGroupMember(const QString &groupId, const QString &hotkeyId);

    DeckStore &m_store;
    // The open menu's request as captured; none when closed or its target is gone.
    std::optional<ContextMenuRequest> m_context;
    QString m_contextName;
    QVariantList m_contextItems;
};

} // namespace quenza
