#pragma once

#include <string_view>

namespace quenza {

// True when no bracket outside strings nests deeper than maxDepth. JSON from outside is
// checked before it is parsed: copying or printing a deeper value would exhaust the stack.
bool jsonNestsWithin(std::string_view text, int maxDepth);

} // namespace quenza
