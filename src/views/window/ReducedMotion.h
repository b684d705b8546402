#pragma once

namespace quenza {

// Whether the UI should switch layouts and run its decorative motion without animation.
// QUENZA_REDUCED_MOTION=1 (or 0) decides when set; otherwise the system's preference.
bool reducedMotionRequested();

} // namespace quenza
