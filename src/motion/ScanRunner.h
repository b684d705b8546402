#pragma once

#include "base/LifeToken.h"
#include "motion/ScanSettings.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

namespace quenza {

class IdleMotion;
class InstanceRegistry;
class Random;
class ScanDeck;
class Scheduler;

// The deck's model test: switches the current model's hotkeys on and off one after
// another (or in a shuffled batch) on every connected VTube Studio while the idle
// motion moves the face. A run is cancelled through the scan token: every start and
// every stop advances it, and a run ends at its next check once it has moved on.
class ScanRunner {
public:
    static constexpr qint64 CheckPeriodMs = 60;

    ScanRunner(ScanDeck &deck, InstanceRegistry &registry, IdleMotion &motion, Scheduler &scheduler, Random &random);
    ScanRunner(const ScanRunner &) = delete;
    ScanRunner &operator=(const ScanRunner &) = delete;

    // Starts a run with the deck's stored scan settings, cancelling a run in progress.
    void startScan();
    // false stops: advances the token, stops the idle motion, clears `scanning`.
    // true only marks the deck as scanning.
    void setScanning(bool scanning);
    quint64 token() const { return m_token; }

    // Live preview of the scan settings dialog, called when it opens and whenever a
    // motion value changes, with the dialog's current (unclamped) record. While a
    // scan runs the motion restarts with those values; when they ask for no motion
    // (mode "hk", or motion and blink both off) the running motion stops.
    void previewMotion(const ScanSettings::Json &dialogRecord);
    // The dialog closed without starting: the motion stops unless a scan runs.
    void dialogClosed();

private:
    using LifeRef = LifeToken::Watch;

    bool aborted(quint64 runToken) const;
    void switchHotkey(const QString &hotkeyId, bool on);
    // How long a hotkey stays on, and the gap after a switch-on in a mixed pass.
    double holdMs(const ScanSettings &settings);
    double gapMs(const ScanSettings &settings);

    QCoro::Task<void> run(LifeRef life, quint64 runToken, ScanSettings settings, QStringList selection);
    // Each pass yields whether it ran to its end; both stop at once once the runner is gone.
    QCoro::Task<bool> sequentialPass(LifeRef life, quint64 runToken, const ScanSettings &settings,
                                     const QStringList &selection);
    QCoro::Task<bool> mixedPass(LifeRef life, quint64 runToken, const ScanSettings &settings,
                                const QStringList &selection);
    // Waits about ms, checking every 60 ms and ending early once the run is aborted.
    // Yields false when the runner is gone.
    QCoro::Task<bool> wait(LifeRef life, quint64 runToken, double ms);

    ScanDeck &m_deck;
    InstanceRegistry &m_registry;
    IdleMotion &m_motion;
    Scheduler &m_scheduler;
    Random &m_random;
    quint64 m_token = 0;
    // A suspended run holds a watch on it and stops once the runner is gone.
    LifeToken m_life;
};

} // namespace quenza
