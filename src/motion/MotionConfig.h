#pragma once

#include <QStringList>

#include <optional>

namespace quenza {

// The blink-and-smile cycle: blinkCount blinks of blinkSpeedMs open and closed
// half-steps, then eyes closed, closed with a smile, open, open with a smile.
struct BlinkConfig {
    bool enabled = false;
    double blinkCount = 3;
    double blinkSpeedMs = 140;
    double closedSec = 2;
    double smileClosedSec = 1.5;
    double openSec = 1;
    double smileOpenSec = 2;
};

// What the idle motion drives and how.
struct MotionConfig {
    // Parameters driven by random swings; names the parameter table does not know are ignored.
    QStringList paramIds;
    // Time multiplier; 0 counts as 1 and anything below 0.1 as 0.1.
    double speed = 1;
    double ampMul = 1;
    // Random targets, or plain swings between +A and -A.
    bool random = true;
    // The blink-and-smile cycle, used only when present and enabled.
    std::optional<BlinkConfig> eye;
};

} // namespace quenza
