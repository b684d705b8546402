/*
 * Drives the real deck window for benchmarks and finds its cards by searching the live item tree.
 * The constructor hands the host its data file, start() then runs the interface until the last
 * card has a size, and cardCentre() gives a point on a card in window coordinates.
 */
#include "LiveDeckWindow.h"

#include "BenchDeckFiles.h"

#include "deck/DeckStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>

namespace quenza::bench {

namespace {

// Depth-first search that keeps the first match; once `found` is set, the remaining calls return
// at once.
void collectCards(QQuickItem *item, const QString &hotkeyId, QQuickItem *&found)
{
    if (found || !item)
        return;
    // The cell of a card carries the press area; the card itself is its child.
    if (item->objectName() == QLatin1String("pressArea") && item->parentItem()
        && item->parentItem()->property("hotkeyId").toString() == hotkeyId && item->isVisible()) {
        found = item;
        return;
    }
    for (QQuickItem *child : item->childItems())
        collectCards(child, hotkeyId, found);
}

} // namespace

mock::MockModel LiveDeckWindow::benchModel()
{
    return bench::benchModel(Hotkeys);
}

QString LiveDeckWindow::hotkeyId(int number)
{
    return benchHotkeyId(number);
}

LiveDeckWindow::LiveDeckWindow(quint16 mockPort, int on)
    : m_ui({m_store, m_host, m_scheduler, m_random, m_transport, [this] { return m_fonts.families(); }, m_shell})
{
    // Set before start(), so the stored data is in place when the interface comes up.
    m_host.loadResult = Result<QByteArray>::success(benchDataFile(mockPort, on));
}

LiveDeckWindow::~LiveDeckWindow() = default;

bool LiveDeckWindow::start(double seconds)
{
    if (!m_ui.start())
        return false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < seconds * 1000) {
        runEventsFor(50);
        // Only the last hotkey, hk12, is looked up, as a sign that the list is there.
        if (cardCentre(hotkeyId(Hotkeys)))
            break;
    }
    if (!cardCentre(hotkeyId(Hotkeys)))
        return false;
    // The columns fade in and the model file look-up follows the hotkey list.
    runEventsFor(1500);
    return true;
}

QQuickWindow *LiveDeckWindow::window() const
{
    return m_ui.session() ? m_ui.session()->window() : nullptr;
}

QQuickItem *LiveDeckWindow::card(const QString &hotkeyId) const
{
    QQuickItem *found = nullptr;
    if (QQuickWindow *shown = window())
        collectCards(shown->contentItem(), hotkeyId, found);
    return found;
}

std::optional<QPointF> LiveDeckWindow::cardCentre(const QString &hotkeyId) const
{
    QQuickItem *area = card(hotkeyId);
    // An area without width has not been laid out yet, so start() keeps waiting.
    if (!area || area->width() <= 0)
        return std::nullopt;
    return area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
}

void runEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Each pass gets only the time left: 30 ms into a 50 ms run it passes 20. With `ms` at 0 no
    // events are processed.
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(ms - timer.elapsed()));
}

} // namespace quenza::bench
