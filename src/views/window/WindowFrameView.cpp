/*
 * Works out the window frame's status values from the deck store each time they are read, and
 * passes the frame's actions on to the store, the host or the scan runner. No value is cached
 * here: a single statusChanged() tells readers to ask again. The toggles look at the store's
 * current state to choose their direction.
 */
#include "WindowFrameView.h"

#include "base/Logging.h"
#include "deck/DeckStore.h"
#include "host/HostServices.h"
#include "motion/ScanRunner.h"
#include "vts/VtsStatus.h"

#include <algorithm>

namespace quenza {

WindowFrameView::WindowFrameView(DeckStore &store, HostServices &host, ScanRunner &scan, QObject *parent)
    : QObject(parent), m_store(store), m_host(host), m_scan(scan)
{
    using F = DeckStore::Field;
    // These are the store fields behind the status getters. A getter that reads another field
    // needs it added here, or its value stays stale on screen until a listed field changes.
    const DeckStore::Fields shown = F::Instances | F::Hotkeys | F::Combos | F::PinnedTop | F::Scanning
        | F::RunningSchedules | F::PermaLoop;
    // The set is captured by value because it is a local of the constructor; `this` as context
    // ends the connection with the view.
    connect(&m_store, &DeckStore::changed, this, [this, shown](DeckStore::Fields fields) {
        if (fields & shown)
            emit statusChanged();
    });
}

QString WindowFrameView::modelName() const
{
    // The first instance with a model decides, in the store's order. If that one has no name the
    // result is empty, and later instances are not tried.
    for (const InstanceEntry &entry : m_store.instances()) {
        if (entry.modelId)
            return entry.modelName.value_or(QString());
    }
    return {};
}

int WindowFrameView::connectedCount() const
{
    const auto &entries = m_store.instances();
    return int(std::count_if(entries.begin(), entries.end(),
                             [](const InstanceEntry &e) { return e.status == VtsStatus::Connected; }));
}

int WindowFrameView::instanceCount() const
{
    return int(m_store.instances().size());
}

int WindowFrameView::activeHotkeys() const
{
    const auto &hotkeys = m_store.hotkeys();
    return int(std::count_if(hotkeys.begin(), hotkeys.end(), [](const DeckHotkey &h) { return h.enabled; }));
}

int WindowFrameView::activeCombos() const
{
    const auto &combos = m_store.combos();
    return int(std::count_if(combos.begin(), combos.end(), [](const Combo &c) { return c.active; }));
}

int WindowFrameView::comboCount() const
{
    return int(m_store.combos().size());
}

bool WindowFrameView::pinnedTop() const
{
    return m_store.pinnedTop();
}

bool WindowFrameView::scanning() const
{
    return m_store.scanning();
}

bool WindowFrameView::loopRunning() const
{
    // The loop has no flag of its own here: it runs when its reserved id is among the running
    // schedules.
    return m_store.runningSchedules().contains(DeckStore::PermaLoopId);
}

void WindowFrameView::hideToTray()
{
    const Result<void> result = m_host.hideToTray();
    // A failure is only logged; the caller hears nothing of it.
    if (!result)
        qCDebug(lcWin) << "[win] hide to tray failed:" << result.error();
}

void WindowFrameView::toggleScan()
{
    if (m_store.scanning())
        m_scan.setScanning(false);
    else
        m_scan.startScan();
}

void WindowFrameView::toggleLoop()
{
    // The order matters: a running loop is stopped whatever its steps. One with steps is started,
    // and a missing or empty one opens the loop dialog instead. The null test comes before the
    // steps are read.
    if (loopRunning())
        m_store.stopPermaLoop();
    else if (m_store.permaLoop() && !m_store.permaLoop()->steps.empty())
        m_store.startPermaLoop();
    else
        m_store.setDialog(DialogRequest::of(DialogKind::Loop));
}

void WindowFrameView::toggleTheme()
{
    // Any theme other than "dark" switches to dark.
    m_store.setTheme(m_store.theme() == QLatin1String("dark") ? QStringLiteral("light") : QStringLiteral("dark"));
}

void WindowFrameView::togglePinnedTop()
{
    m_store.setPinnedTop(!m_store.pinnedTop());
}

void WindowFrameView::setCompactOpen(bool open)
{
    m_store.setCompactOpen(open);
}

} // namespace quenza
