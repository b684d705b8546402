#include "LayoutSwitch.h"

namespace quenza {

LayoutSwitch::LayoutSwitch(Scheduler &scheduler, bool reducedMotion, WindowChange windowChange, QObject *parent)
    : QObject(parent), m_reducedMotion(reducedMotion), m_windowChange(std::move(windowChange)), m_fadeOut(scheduler),
      m_fadeIn(scheduler)
{
}

void LayoutSwitch::request(bool compact)
{
    m_fadeOut.stop();
    if (compact == m_compactShown) {
        // Back to what is shown before the old layout was swapped: fade it back in.
        if (m_phase == Phase::FadingOut)
            setPhase(Phase::None);
        return;
    }
    if (m_reducedMotion) {
        show(compact);
        return;
    }
    m_fadeIn.stop();
    setPhase(Phase::FadingOut);
    m_fadeOut.startOneShot(fadeOutMs, [this, compact] {
        // The window is resized while the old layout is invisible.
        show(compact);
        setPhase(Phase::FadingIn);
        m_fadeIn.startOneShot(fadeInMs, [this] { setPhase(Phase::None); });
    });
}

void LayoutSwitch::show(bool compact)
{
    // The full layout takes the window's size while it is shown, so it hears that it is
    // no longer shown before the window shrinks, and that it is shown again only once
    // the window has its full size back.
    if (compact) {
        m_compactShown = true;
        emit compactShownChanged();
        m_windowChange(true);
    } else {
        m_windowChange(false);
        m_compactShown = false;
        emit compactShownChanged();
    }
}

void LayoutSwitch::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

} // namespace quenza
