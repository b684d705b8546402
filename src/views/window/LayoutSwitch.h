#pragma once

#include "base/ScopedTimer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quenza {

class Scheduler;

// The displayed layout (full or compact) following the requested one: the old layout
// fades out, the window changes while nothing is visible, the new layout fades in.
// QML only animates from `phase`; the timing, the pending switch and the window change
// live here so they run on the Scheduler.
class LayoutSwitch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the UI session")
    Q_PROPERTY(bool compactShown READ compactShown NOTIFY compactShownChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion CONSTANT)
public:
    enum class Phase { None, FadingOut, FadingIn };
    Q_ENUM(Phase)

    static constexpr int fadeOutMs = 230;
    static constexpr int fadeInMs = 480;

    // Applies the window change for the layout about to be shown (true: compact).
    using WindowChange = std::function<void(bool compact)>;

    LayoutSwitch(Scheduler &scheduler, bool reducedMotion, WindowChange windowChange, QObject *parent = nullptr);

    bool compactShown() const { return m_compactShown; }
    Phase phase() const { return m_phase; }
    bool reducedMotion() const { return m_reducedMotion; }

    // The requested layout changed. A switch still waiting for its fade-out is dropped
    // and the request compared with the displayed layout again.
    void request(bool compact);

signals:
    void compactShownChanged();
    void phaseChanged();

private:
    void show(bool compact);
    void setPhase(Phase phase);

    bool m_reducedMotion;
    WindowChange m_windowChange;
    ScopedTimer m_fadeOut;
    ScopedTimer m_fadeIn;
    bool m_compactShown = false;
    Phase m_phase = Phase::None;
};

} // namespace quenza
