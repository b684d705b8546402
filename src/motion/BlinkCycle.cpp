/*
 * Steps through five timed phases, at most one change per advance() call. A new phase is timed
 * from the tick that entered it, so a late tick delays the rest of the cycle instead of shortening
 * a phase.
 */
#include "BlinkCycle.h"

#include <cmath>

namespace quenza {

BlinkCycle::BlinkCycle(const BlinkConfig &config, double startSeconds) : m_config(config), m_phaseStart(startSeconds)
{
}

void BlinkCycle::enter(Phase phase, double nowSeconds)
{
    m_phase = phase;
    m_phaseStart = nowSeconds;
}

BlinkCycle::Output BlinkCycle::advance(double nowSeconds)
{
    const double p = nowSeconds - m_phaseStart;
    switch (m_phase) {
    case Phase::Blinking: {
        const double stepSeconds = m_config.blinkSpeedMs / 1000.0;
        // A step length of zero (or less) stays on the first, open step.
        const double k = stepSeconds > 0 ? std::floor(p / stepSeconds) : 0.0;
        // A blink takes two steps, open on even k and closed on odd k: two blinks at 100 ms show
        // 1, 0, 1, 0, and k = 4 at 400 ms ends the phase. A count of zero ends it at once.
        if (m_config.blinkCount == 0 || k >= 2 * m_config.blinkCount) {
            enter(Phase::Closed, nowSeconds);
            return {0, 0};
        }
        return {std::fmod(k, 2.0) == 0 ? 1.0 : 0.0, 0};
    }
    case Phase::Closed:
        if (p >= m_config.closedSec)
            enter(Phase::SmileClosed, nowSeconds);
        return {0, 0};
    case Phase::SmileClosed:
        if (p >= m_config.smileClosedSec)
            enter(Phase::Open, nowSeconds);
        return {0, 1};
    case Phase::Open:
        if (p >= m_config.openSec)
            enter(Phase::SmileOpen, nowSeconds);
        return {1, 0};
    case Phase::SmileOpen:
        if (p >= m_config.smileOpenSec)
            enter(Phase::Blinking, nowSeconds);
        return {1, 1};
    }
    return {};
}

} // namespace quenza
