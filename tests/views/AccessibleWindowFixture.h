#pragma once

#include "FakeHostServices.h"
#include "ManualScheduler.h"
#include "MockModel.h"
#include "MockVtsServer.h"
#include "SeededRandom.h"
#include "deck/Json.h"
#include "deck/KeyValueStore.h"
#include "views/UiRuntime.h"
#include "vts/QtWebSocketTransport.h"

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace quenza::testing {

// The whole window, built in-process as the program builds it, connected over real
// sockets to a mock VTube Studio on 127.0.0.1 that serves a model of a few hotkeys,
// and read the way a screen reader reads it: through QAccessible, from the window's
// interface down through child().
//
// Qt Quick builds the interfaces of its items only while accessibility is active, as
// it is when a screen reader listens. The fixture switches it on before the window is
// made (QAccessible::setActive) and catches the update events in a handler of its own,
// so nothing is handed to a platform bridge.
class AccessibleWindowFixture {
public:
    struct Hotkey {
        QString name;
        QString type = QStringLiteral("ToggleExpression");
    };
    // The model's hotkeys: two in the category "Face" (their names carry the prefix)
    // and one without a category.
    static std::vector<Hotkey> defaultHotkeys();

    struct Setup {
        QString language = QStringLiteral("English"); // "中文", "English" or "日本語"
        // The stored settings of hotkeys by name ({"Jump": {"locked": true}}).
        Json hotkeyMeta = Json::object();
        // The names of the pinned hotkeys, in order.
        QStringList pinned{};
        // The model's combos as stored (members by ID: hotkeyId() gives them).
        Json combos = Json::array();
        std::vector<Hotkey> hotkeys = defaultHotkeys();
        // The model's stored avatar ({"src": a data URL, "scale", "x", "y"}); none when empty.
        QString avatar{};
    };

    AccessibleWindowFixture();
    explicit AccessibleWindowFixture(Setup setup);
    ~AccessibleWindowFixture();
    AccessibleWindowFixture(const AccessibleWindowFixture &) = delete;
    AccessibleWindowFixture &operator=(const AccessibleWindowFixture &) = delete;

    // Starts the UI and waits until the window shows the model's hotkeys. False when
    // it does not within a few seconds.
    bool open();

    QQuickWindow *window() const { return m_window; }
    UiRuntime &ui() { return m_ui; }
    DeckSession &deck() const;
    mock::MockVtsServer &vts() { return m_server; }
    ManualScheduler &scheduler() { return m_scheduler; }
    // The VTube Studio ID of the model's hotkey of that name (as the deck shows it).
    static QString hotkeyId(const QString &name);
    // The hotkey IDs VTube Studio was asked to trigger, in order.
    QStringList triggeredIds();

    // Lets events in and runs what falls due until done() holds; false after timeoutMs of
    // real time. With a clock step the manual clock also moves on by that much each time.
    bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000, int clockStepMs = 0);
    // Lets events in and runs what is due, without moving the clock.
    void settle();

    // The tree as a screen reader walks it.
    QAccessibleInterface *root() const;
    // Every interface below `from` (the window when null), depth first.
    QList<QAccessibleInterface *> descendants(QAccessibleInterface *from = nullptr) const;
    QList<QAccessibleInterface *> findAll(QAccessible::Role role, QAccessibleInterface *from = nullptr) const;
    // The first interface of that role and name; null when none is reachable.
    QAccessibleInterface *find(QAccessible::Role role, const QString &name, QAccessibleInterface *from = nullptr) const;
    // Whether the object's interface is reached from the window.
    bool reachable(QObject *object) const;
    // The items of that objectName in the window, as it shows them (delegates of views
    // included); the first of them, null when none.
    QList<QQuickItem *> items(const QString &objectName) const;
    QQuickItem *item(const QString &objectName) const;
    // The tree as text, one line per interface (role, name, description, states), for
    // failure messages.
    QString describe(QAccessibleInterface *from = nullptr) const;
    static QString describeOne(QAccessibleInterface *iface);

private:
    static void ignoreUpdate(QAccessibleEvent *event);

    std::vector<mock::MockModel> m_models;
    ManualScheduler m_scheduler;
    SeededRandom m_random;
    QtWebSocketTransport m_transport;
    mock::MockVtsServer m_server;
    FakeHostServices m_host;
    KeyValueStore m_store;
    QObject m_shell;
    UiRuntime m_ui;
    QQuickWindow *m_window = nullptr;
};

} // namespace quenza::testing
