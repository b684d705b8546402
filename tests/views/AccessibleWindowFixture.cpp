/*
 * Stands up a mock server, a host with prepared stored data and the real UI in one process, then
 * reads the window through its accessibility tree. The constructor turns the test's setup, given
 * by hotkey name, into stored data keyed by ID, and `open()` starts the UI and waits until the
 * hotkeys are on screen. The lookups walk either the accessible interfaces or the visual items,
 * and they need the window that `open()` stores. Time inside the UI comes from a manual scheduler,
 * which moves on only through the waiting helpers or a test that drives it directly.
 */
#include "AccessibleWindowFixture.h"

#include "MockSampleModels.h"
#include "deck/DeckStorage.h"
#include "deck/DeckStore.h"
#include "views/DeckSession.h"
#include "views/style/FontFamilies.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>

namespace quenza::testing {

namespace {

mock::MockModel smallModel(const std::vector<AccessibleWindowFixture::Hotkey> &hotkeys)
{
    mock::MockModel model;
    model.id = mock::mockId(QStringLiteral("Juniper"));
    model.name = QStringLiteral("Juniper");
    model.vtsModelName = QStringLiteral("Juniper.vtube.json");
    for (const AccessibleWindowFixture::Hotkey &hotkey : hotkeys) {
        mock::MockHotkey made;
        made.id = AccessibleWindowFixture::hotkeyId(hotkey.name);
        made.name = hotkey.name;
        made.type = hotkey.type;
        if (hotkey.type == QStringLiteral("ToggleExpression")) {
            // The copy keeps the hotkey's own name intact, since `remove()` edits in place:
            // "[Face] Grin" gives "[Face]Grin.exp3.json". The same file name goes into the model's
            // expressions, so the hotkey and its expression match.
            made.file = QString(hotkey.name).remove(QLatin1Char(' ')) + QStringLiteral(".exp3.json");
            model.expressions.push_back({made.file, 0});
        }
        model.hotkeys.push_back(made);
    }
    return model;
}

} // namespace

std::vector<AccessibleWindowFixture::Hotkey> AccessibleWindowFixture::defaultHotkeys()
{
    return {{QStringLiteral("[Face] Grin")},
            {QStringLiteral("[Face] Sleepy")},
            {QStringLiteral("Jump"), QStringLiteral("TriggerAnimation")}};
}

AccessibleWindowFixture::AccessibleWindowFixture() : AccessibleWindowFixture(Setup{})
{
}

// Members are initialised in the header's order, not this list's: the models and scheduler must
// stay declared before the server, and everything `m_ui` is given before `m_ui`. Being declared
// after them, the UI is also destroyed before them.
AccessibleWindowFixture::AccessibleWindowFixture(Setup setup)
    : m_models{smallModel(setup.hotkeys)}, m_server(m_models, &m_scheduler),
      m_ui({m_store, m_host, m_scheduler, m_random, m_transport, [] { return FontFamilies{}; }, m_shell})
{
    QAccessible::installUpdateHandler(&AccessibleWindowFixture::ignoreUpdate);
    QAccessible::setActive(true);
    // Port 0 lets the system pick a free port. Listening has to come before the config is built,
    // because the config stores the port actually obtained.
    if (!m_server.listen(0))
        qFatal("the mock cannot listen on 127.0.0.1");

    Json meta = Json::object();
    // Settings arrive by hotkey name but are stored by ID, so each key is translated: "Jump"
    // becomes the mock ID of "Juniper/Jump".
    for (auto it = setup.hotkeyMeta.begin(); it != setup.hotkeyMeta.end(); ++it)
        meta[json::utf8(hotkeyId(json::text(it.key())))] = it.value();
    Json pinned = Json::array();
    for (const QString &name : std::as_const(setup.pinned))
        pinned.push_back(json::utf8(hotkeyId(name)));
    const Json config{
        {"language", json::utf8(setup.language)},
        {"instances",
         Json::array({Json{{"id", "i1"}, {"port", m_server.port()}, {"label", ""}, {"authToken", nullptr}}})},
        {"modelProfiles",
         {{json::utf8(m_models.front().id),
           Json{{"hotkey_meta", meta}, {"pinned", pinned}, {"combos", setup.combos}}}}},
    };
    // The config is dumped twice: first into a string stored under its key, then as part of the
    // whole data file. The avatar is already JSON text and goes in as it is.
    Json dataFile = Json::object();
    dataFile[json::utf8(DeckStorage::ConfigKey)] = json::utf8(json::dump(config));
    if (!setup.avatar.isEmpty())
        dataFile[json::utf8(DeckStorage::AvatarPrefix + m_models.front().id)] = json::utf8(setup.avatar);
    m_host.loadResult = Result<QByteArray>::success(json::dump(dataFile).toUtf8());
}

AccessibleWindowFixture::~AccessibleWindowFixture()
{
    // This runs before the members are destroyed, so accessibility is already off while the UI and
    // its items go away.
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(nullptr);
}

void AccessibleWindowFixture::ignoreUpdate(QAccessibleEvent *)
{
}

bool AccessibleWindowFixture::open()
{
    // The spy must exist before `start()`, or a window created during that call would go
    // unnoticed. A start that creates no window counts as a failure.
    QSignalSpy created(&m_ui, &UiRuntime::mainWindowCreated);
    if (!m_ui.start() || created.isEmpty())
        return false;
    m_window = created.first().first().value<QQuickWindow *>();
    const qsizetype hotkeyCount = qsizetype(m_models.front().hotkeys.size());
    return waitFor(
        [&] {
            // With the default hotkeys this needs three in the store, the window's content ready
            // and three press areas. The manual clock moves 10 ms a pass, so scheduled work can
            // run meanwhile.
            return qsizetype(deck().store().hotkeys().size()) == hotkeyCount
                && m_window->property("contentReady").toBool()
                && items(QStringLiteral("pressArea")).size() == hotkeyCount;
        },
        5000, 10);
}

// Needs a session with a deck, so call it only after `open()` has succeeded.
DeckSession &AccessibleWindowFixture::deck() const
{
    return *m_ui.session()->deck();
}

QString AccessibleWindowFixture::hotkeyId(const QString &name)
{
    return mock::mockId(QStringLiteral("Juniper/") + name);
}

QStringList AccessibleWindowFixture::triggeredIds()
{
    QStringList ids;
    for (const mock::MockVtsRequest &request : m_server.engine().requestsOfType(QStringLiteral("HotkeyTriggerRequest")))
        ids.append(QString::fromStdString(request.data.value("hotkeyID", std::string())));
    return ids;
}

// `done()` is tested before the timeout, so a condition that already holds returns true without
// handling an event. It runs once per pass and must bear repeated calls. The timeout counts real
// time, while the manual clock moves per pass: with a step of 50, ten passes add 500 ms however
// long they took.
bool AccessibleWindowFixture::waitFor(const std::function<bool()> &done, int timeoutMs, int clockStepMs)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the wait below now and then, so the clock moves while the sockets are quiet.
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
        // `processEvents()` does not carry out `deleteLater()` when no event loop is running, so
        // deferred deletes are sent by hand. Otherwise replaced items would linger.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (clockStepMs > 0)
            m_scheduler.advance(clockStepMs);
        else
            m_scheduler.runDue();
    }
    return true;
}

// A single pass that does not block. Events posted by the scheduled work stay queued for the next
// call.
void AccessibleWindowFixture::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_scheduler.runDue();
}

QAccessibleInterface *AccessibleWindowFixture::root() const
{
    return QAccessible::queryAccessibleInterface(m_window);
}

// Uses a stack: children are pushed last to first, so the first child and its whole subtree come
// out before the second. The starting interface is left out, and without a window the list is
// empty.
QList<QAccessibleInterface *> AccessibleWindowFixture::descendants(QAccessibleInterface *from) const
{
    QList<QAccessibleInterface *> found;
    QList<QAccessibleInterface *> pending{from ? from : root()};
    while (!pending.isEmpty()) {
        QAccessibleInterface *iface = pending.takeLast();
        if (!iface)
            continue;
        // Children in order, walked depth first.
        for (int i = iface->childCount() - 1; i >= 0; --i)
            pending.append(iface->child(i));
        if (iface != (from ? from : root()))
            found.append(iface);
    }
    return found;
}

QList<QAccessibleInterface *> AccessibleWindowFixture::findAll(QAccessible::Role role, QAccessibleInterface *from) const
{
    QList<QAccessibleInterface *> found;
    for (QAccessibleInterface *iface : descendants(from))
        if (iface->role() == role)
            found.append(iface);
    return found;
}

QAccessibleInterface *AccessibleWindowFixture::find(QAccessible::Role role, const QString &name,
                                                    QAccessibleInterface *from) const
{
    for (QAccessibleInterface *iface : descendants(from))
        if (iface->role() == role && iface->text(QAccessible::Name) == name)
            return iface;
    return nullptr;
}

bool AccessibleWindowFixture::reachable(QObject *object) const
{
    for (QAccessibleInterface *iface : descendants())
        if (iface->object() == object)
            return true;
    return false;
}

// Walks visual children level by level, hidden ones included, so `item()` returns the match
// nearest the content item.
QList<QQuickItem *> AccessibleWindowFixture::items(const QString &objectName) const
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> pending{m_window ? m_window->contentItem() : nullptr};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item)
            continue;
        if (item->objectName() == objectName)
            found.append(item);
        pending.append(item->childItems());
    }
    return found;
}

QQuickItem *AccessibleWindowFixture::item(const QString &objectName) const
{
    const QList<QQuickItem *> found = items(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

// Gives lines such as `PageTab "Face" [selected]`. The checked state is printed just for checkable
// elements, so a plain button shows neither form.
QString AccessibleWindowFixture::describeOne(QAccessibleInterface *iface)
{
    if (!iface)
        return QStringLiteral("(none)");
    QString line = QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role()))
        + QStringLiteral(" \"") + iface->text(QAccessible::Name) + QLatin1Char('"');
    const QString description = iface->text(QAccessible::Description);
    if (!description.isEmpty())
        line += QStringLiteral(" (") + description + QLatin1Char(')');
    const QAccessible::State state = iface->state();
    if (state.checkable)
        line += state.checked ? QStringLiteral(" [checked]") : QStringLiteral(" [unchecked]");
    if (state.selected)
        line += QStringLiteral(" [selected]");
    if (state.invisible)
        line += QStringLiteral(" [invisible]");
    if (QObject *object = iface->object(); object && !object->objectName().isEmpty())
        line += QStringLiteral(" #") + object->objectName();
    return line;
}

QString AccessibleWindowFixture::describe(QAccessibleInterface *from) const
{
    QString text;
    // A `std::function` lets the lambda call itself. Unlike `descendants()`, the walk includes its
    // start, at depth 0; a grandchild is indented four spaces.
    const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *iface, int depth) {
        text += QString(depth * 2, QLatin1Char(' ')) + describeOne(iface) + QLatin1Char('\n');
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface *child = iface->child(i))
                walk(child, depth + 1);
    };
    if (QAccessibleInterface *start = from ? from : root())
        walk(start, 0);
    return text;
}

} // namespace quenza::testing
