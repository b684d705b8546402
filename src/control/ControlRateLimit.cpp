/*
 * Keeps a sliding window of admission times; refused requests are not recorded, so they do not
 * prolong the refusal.
 */
#include "ControlRateLimit.h"

namespace quenza {

bool ControlRateLimit::admit(double nowSeconds)
{
    while (!m_admitted.empty() && nowSeconds - m_admitted.front() >= 1.0)
        m_admitted.pop_front();
    if (m_admitted.size() >= size_t(MaxPerSecond))
        return false;
    m_admitted.push_back(nowSeconds);
    return true;
}

} // namespace quenza
