#pragma once

#include <QString>

#include <optional>

class QImage;

namespace quenza::picturedataurl {

// The longest side a stored avatar picture or cached model icon keeps: the avatar disc
// is drawn at 187 px and zoomed up to three times, the icon at the disc's size.
constexpr int StoredSide = 512;

// The picture scaled so that its longer side is at most maxSide (never enlarged, sides
// rounded and at least 1 px, smooth), as a PNG data URL; none when it is null.
std::optional<QString> fromImage(const QImage &image, int maxSide);

// A picture data URL ("data:image/…;base64,…") whose picture is longer than maxSide on
// a side, scaled down as fromImage does; any other text is returned as it is: a small
// enough picture, one that does not decode, or no picture at all.
QString shrunk(const QString &dataUrl, int maxSide = StoredSide);

} // namespace quenza::picturedataurl
