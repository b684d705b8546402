/*
 * Runs a scan as a chain of coroutines alongside the idle motion. startScan reads the settings,
 * starts the motion, picks the hotkeys the filters let through and launches run, which performs
 * one sequential or mixed pass, or repeats it when cycling. Nothing tears a run down from outside:
 * it finds out by itself, at a check, that its token is stale or that the deck no longer scans.
 * After a suspension the life watch must be checked before a member is touched, since the runner
 * may be gone by then.
 */
#include "ScanRunner.h"

#include "base/Delay.h"
#include "base/Random.h"
#include "base/Scheduler.h"
#include "motion/IdleMotion.h"
#include "vts/InstanceRegistry.h"
#include "motion/ScanDeck.h"
#include "vts/VtsStatus.h"

#include <algorithm>

namespace quenza {

namespace {

const QString ModeHotkeysOnly = QStringLiteral("hk");
const QString ModeMotionOnly = QStringLiteral("model");
const QString ModeFull = QStringLiteral("full");

// Between 0.4 and 1.8 times the setting, drawn anew for every hold and gap.
double randomFactor(Random &random)
{
    // A uniform value of 0.5 gives 1.1, so a 2.5 s hold lasts 2.75 s.
    return 0.4 + 1.4 * random.uniform();
}

} // namespace

ScanRunner::ScanRunner(ScanDeck &deck, InstanceRegistry &registry, IdleMotion &motion, Scheduler &scheduler,
                       Random &random)
    : m_deck(deck), m_registry(registry), m_motion(motion), m_scheduler(scheduler), m_random(random)
{
}

bool ScanRunner::aborted(quint64 runToken) const
{
    return m_token != runToken || !m_deck.scanning();
}

void ScanRunner::startScan()
{
    // Stored or imported values outside the dialog's ranges are used as the dialog
    // would have clamped them; a hold of at least 0.1 s also keeps a looping scan
    // from spinning without ever yielding to the event loop.
    const ScanSettings settings = ScanSettings::fromJson(m_deck.scanConfig()).clampedToDialogRanges();
    const quint64 runToken = ++m_token;
    m_deck.setScanningState(true);

    if (settings.mode != ModeHotkeysOnly && settings.wantsMotion())
        m_motion.startIdleMotion(settings.motionConfig());
    if (settings.mode == ModeMotionOnly)
        return; // the motion runs until the scan is stopped

    QStringList selection;
    for (const ScanHotkey &hotkey : m_deck.hotkeysInVtsOrder()) {
        if (settings.includes(hotkey))
            selection.append(hotkey.id);
    }
    // An empty list must not reach run: with cycle on, its passes would complete without
    // suspending and loop forever. In full mode the motion alone keeps the scan alive.
    if (selection.isEmpty()) {
        if (settings.mode == ModeFull && settings.wantsMotion())
            return;
        setScanning(false);
        return;
    }
    // Not awaited. Settings and selection are copied into the coroutine, because this function
    // returns while the run is still suspended.
    run(m_life, runToken, settings, selection);
}

void ScanRunner::setScanning(bool scanning)
{
    if (scanning) {
        m_deck.setScanningState(true);
        return;
    }
    // The flag alone would not cancel a run: if a new scan starts within the 60 ms check period,
    // the flag is true again, and only the changed token tells the old run to end.
    ++m_token;
    m_motion.stopIdleMotion();
    m_deck.setScanningState(false);
}

void ScanRunner::previewMotion(const ScanSettings::Json &dialogRecord)
{
    if (!m_deck.scanning())
        return;
    // Only the motion follows the dialog; a hotkey run in progress keeps its own copy of the
    // settings.
    ScanSettings settings = ScanSettings::fromJson(dialogRecord);
    if (settings.mode == ModeHotkeysOnly || !settings.wantsMotion()) {
        m_motion.stopIdleMotion();
        return;
    }
    settings.jitter = true; // the dialog always stores random variation on
    m_motion.startIdleMotion(settings.motionConfig());
}

void ScanRunner::dialogClosed()
{
    if (!m_deck.scanning())
        m_motion.stopIdleMotion();
}

void ScanRunner::switchHotkey(const QString &hotkeyId, bool on)
{
    // The same trigger goes out for on and off; the wanted state only reaches the deck's mark,
    // which is set even when no client is connected.
    for (VtsClient *client : m_registry.clients()) {
        if (client->status() == VtsStatus::Connected)
            client->triggerHotkey(hotkeyId); // not awaited; failures are ignored
    }
    m_deck.setHotkeyMark(hotkeyId, on);
}

// Draws a new factor on each call. The shortest clamped hold, 0.1 s times 0.4, is still 40 ms, so
// a hold always suspends at least once.
double ScanRunner::holdMs(const ScanSettings &settings)
{
    const double factor = settings.speedMode == QStringLiteral("random") ? randomFactor(m_random) : 1.0;
    return settings.holdSec * factor * 1000.0;
}

double ScanRunner::gapMs(const ScanSettings &settings)
{
    const double factor = settings.speedMode == QStringLiteral("random") ? randomFactor(m_random) : 1.0;
    return settings.intervalMs * factor;
}

// True does not mean the time has passed: an aborted run also gets true, so callers check aborted
// themselves. The length is rounded up to whole checks: 400 ms ends at the seventh, after about
// 420 ms.
QCoro::Task<bool> ScanRunner::wait(LifeRef life, quint64 runToken, double ms)
{
    if (ms <= 0)
        co_return true;
    const double start = m_scheduler.monotonicSeconds();
    for (;;) {
        co_await delay(m_scheduler, CheckPeriodMs);
        if (life.expired())
            co_return false;
        // A hair of slack so a real clock's rounding does not cost another 60 ms check.
        const double elapsedMs = (m_scheduler.monotonicSeconds() - start) * 1000.0 + 1e-6;
        if (aborted(runToken) || elapsedMs >= ms)
            co_return true;
    }
}

QCoro::Task<bool> ScanRunner::sequentialPass(LifeRef life, quint64 runToken, const ScanSettings &settings,
                                             const QStringList &selection)
{
    for (const QString &hotkeyId : selection) {
        if (aborted(runToken))
            co_return false;
        switchHotkey(hotkeyId, true);
        if (!co_await wait(life, runToken, holdMs(settings)))
            co_return false;
        if (aborted(runToken))
            co_return false; // the held hotkey stays on
        switchHotkey(hotkeyId, false);
        if (!co_await wait(life, runToken, settings.intervalMs))
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> ScanRunner::mixedPass(LifeRef life, quint64 runToken, const ScanSettings &settings,
                                        const QStringList &selection)
{
    QStringList shuffled = selection;
    // Fisher-Yates shuffle: position i swaps with a random j from 0 to i. With i = 2 and a draw of
    // 0.5, j is int(1.5) = 1. The min keeps j in range should the draw ever be exactly 1.
    for (qsizetype i = shuffled.size() - 1; i > 0; --i) {
        const qsizetype j = std::min<qsizetype>(i, qsizetype(m_random.uniform() * double(i + 1)));
        shuffled.swapItemsAt(i, j);
    }
    for (const QString &hotkeyId : shuffled) {
        if (aborted(runToken))
            co_return false; // everything switched on in this pass stays on
        switchHotkey(hotkeyId, true);
        if (!co_await wait(life, runToken, gapMs(settings)))
            co_return false;
    }
    if (aborted(runToken))
        co_return false;
    if (!co_await wait(life, runToken, holdMs(settings)))
        co_return false;
    for (const QString &hotkeyId : shuffled)
        switchHotkey(hotkeyId, false);
    if (!co_await wait(life, runToken, settings.intervalMs))
        co_return false;
    co_return true;
}

QCoro::Task<void> ScanRunner::run(LifeRef life, quint64 runToken, ScanSettings settings, QStringList selection)
{
    const bool mixed = settings.order == QStringLiteral("mixed");
    do {
        const bool completed = mixed ? co_await mixedPass(life, runToken, settings, selection)
                                     : co_await sequentialPass(life, runToken, settings, selection);
        // Comes before the token comparison, which reads a member of the runner.
        if (life.expired())
            co_return;
        if (!completed)
            break;
    } while (settings.cycle && m_token == runToken);
    // A run replaced by a newer one leaves the newer one alone.
    if (m_token == runToken)
        setScanning(false);
}

} // namespace quenza
