#pragma once

#include <deque>

namespace quenza {

// At most MaxPerSecond requests in any second of one connection; the rest are refused.
class ControlRateLimit {
public:
    static constexpr int MaxPerSecond = 50;

    // True when a request arriving at `nowSeconds` (a monotonic clock) may run.
    bool admit(double nowSeconds);

private:
    std::deque<double> m_admitted; // the times of the requests admitted in the last second
};

} // namespace quenza
