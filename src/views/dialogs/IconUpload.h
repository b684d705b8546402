#pragma once

#include <QString>

#include <optional>

class QImage;

// Pictures uploaded as icons: kept small, as an icon reference ("img:" + PNG data URL).
namespace quenza::iconupload {

// The longest side an uploaded icon keeps.
constexpr int MaxSide = 128;

// "img:" and the picture as a PNG data URL, scaled so that its longer side is at most
// MaxSide (never enlarged, sides at least 1 px); none when it is null.
std::optional<QString> toReference(const QImage &image);

// Reads, decodes and scales the file; none when it cannot be read or decoded. A very
// large picture is decoded at a reduced size where its format allows, and fails
// (rather than taking the memory) where decoding it whole would pass Qt's image
// allocation limit.
std::optional<QString> fromFile(const QString &path);

} // namespace quenza::iconupload
