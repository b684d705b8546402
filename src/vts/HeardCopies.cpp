/*
 * Keeps two parallel vectors, broadcasts and their last-heard times, so insertions and removals
 * must touch both at the same index. The caller supplies the clock value for take() and the cutoff
 * for forgetHeardBefore().
 */
#include "HeardCopies.h"

#include "base/Logging.h"

#include <algorithm>

namespace quenza {

bool HeardCopies::take(const StateBroadcast &broadcast, double now)
{
    const auto it = std::find_if(m_copies.begin(), m_copies.end(),
                                 [&](const StateBroadcast &b) { return b.instanceId == broadcast.instanceId; });
    if (it != m_copies.end()) {
        // Renewed before the comparison, so an unchanged repeat still keeps the copy from being
        // forgotten.
        m_lastHeard[size_t(it - m_copies.begin())] = now;
        if (*it == broadcast)
            return false;
        *it = broadcast;
        return true;
    }
    if (m_copies.size() >= MaxCopies) {
        // Once per filling: a flood would otherwise log every datagram.
        if (!m_refusing)
            qCDebug(lcVts) << "ignoring new copies of VTube Studio: already hearing" << MaxCopies;
        m_refusing = true;
        return false;
    }
    m_copies.push_back(broadcast);
    m_lastHeard.push_back(now);
    return true;
}

bool HeardCopies::forgetHeardBefore(double oldest)
{
    bool forgot = false;
    // Runs backwards so that an erase shifts only entries already checked.
    for (size_t i = m_copies.size(); i-- > 0;) {
        if (m_lastHeard[i] < oldest) {
            m_copies.erase(m_copies.begin() + qsizetype(i));
            m_lastHeard.erase(m_lastHeard.begin() + qsizetype(i));
            forgot = true;
        }
    }
    // There is room again, so the next time the list fills up is logged anew.
    if (forgot)
        m_refusing = false;
    return forgot;
}

} // namespace quenza
