#pragma once

#include "motion/MotionConfig.h"

namespace quenza {

// The blink-and-smile cycle of the idle motion: a few quick blinks, eyes closed,
// closed with a smile, open, open with a smile, and round again. It is advanced
// once per motion tick and says what the eyes and the smile show on that tick.
class BlinkCycle {
public:
    enum class Phase { Blinking, Closed, SmileClosed, Open, SmileOpen };

    struct Output {
        double eyes = 1;  // EyeOpenLeft and EyeOpenRight
        double smile = 0; // MouthSmile
    };

    // Starts in the blinking phase at startSeconds (monotonic clock).
    BlinkCycle(const BlinkConfig &config, double startSeconds);

    // The values for a tick at nowSeconds; moves to the next phase when the current
    // one is over. Leaving "blinking" already shows the closed eyes of "closed"; any
    // other phase still shows its own values on the tick that leaves it.
    Output advance(double nowSeconds);

    Phase phase() const { return m_phase; }

private:
    void enter(Phase phase, double nowSeconds);

    BlinkConfig m_config;
    Phase m_phase = Phase::Blinking;
    double m_phaseStart;
};

} // namespace quenza
