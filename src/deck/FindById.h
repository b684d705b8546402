#pragma once

#include <QString>

#include <algorithm>
#include <iterator>

namespace quenza {

// The one way the deck finds a record (hotkey, combo, cycle, connection) by its id:
// the first with that id, or null.
template <typename Records>
auto findById(Records &records, const QString &id) -> decltype(&*std::begin(records))
{
    const auto it = std::find_if(std::begin(records), std::end(records), [&](const auto &r) { return r.id == id; });
    return it == std::end(records) ? nullptr : &*it;
}

} // namespace quenza
