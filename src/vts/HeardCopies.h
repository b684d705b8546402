#pragma once

#include "vts/StateBroadcast.h"

#include <vector>

namespace quenza {

// The copies of VTube Studio heard lately, one per instance ID in the order first
// heard, and when each was heard last. Anyone on the network can send broadcasts, so
// the list holds at most MaxCopies: a new copy is ignored while it is full, and the
// copies already in it keep their place for as long as they keep broadcasting.
class HeardCopies {
public:
    // Far more copies than one machine or one network runs.
    static constexpr size_t MaxCopies = 32;

    // Takes a broadcast heard at `now` (monotonic seconds). True when the list changed:
    // a new copy, or a known one announcing something else.
    bool take(const StateBroadcast &broadcast, double now);
    // Forgets the copies last heard before `oldest`; true when any was forgotten.
    bool forgetHeardBefore(double oldest);

    const std::vector<StateBroadcast> &copies() const { return m_copies; }

private:
    std::vector<StateBroadcast> m_copies;
    std::vector<double> m_lastHeard; // parallel to m_copies
    bool m_refusing = false;         // new copies are being ignored; logged when that starts
};

} // namespace quenza
