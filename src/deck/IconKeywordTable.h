#pragma once

#include <initializer_list>
#include <span>

namespace quenza {

// One row of the icon keyword table: an icon id and the hotkey-name keywords that
// choose it, in UTF-8 as written (the compiled list trims and lowercases them).
struct IconKeywordRow {
    const char *icon;
    std::initializer_list<const char *> keywords;
};

// The fixed keyword table in row order. Row order decides between keywords of
// equal length, so rows are only ever appended.
std::span<const IconKeywordRow> iconKeywordTable();

} // namespace quenza
