#pragma once

#include "deck/Json.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quenza::json {

// Which members of a large document a reader needs. An object keeps only the members
// named here (each with what it needs in turn); a member with no entries of its own is
// kept whole. Arrays pass the description on to each element; other values are kept.
struct Subset {
    std::map<std::string, Subset, std::less<>> members;
};

// Parses text into the value that parse() would give, with every member the subset
// does not name left out, so a large file costs no allocations for the parts nobody
// reads. Text that parse() refuses (syntax, nesting deeper than maxDepth) gives nothing.
std::optional<Json> parseSubset(std::string_view text, const Subset &subset, int maxDepth = 256);
std::optional<Json> parseSubset(const QString &text, const Subset &subset, int maxDepth = 256);

} // namespace quenza::json
