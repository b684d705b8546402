#pragma once

#include "pictures/PictureDataUrl.h"

#include <QString>

#include <optional>

class QImage;

namespace quenza::avatarpicture {

// The longest side a chosen avatar picture keeps.
constexpr int MaxSide = picturedataurl::StoredSide;

// The picture scaled so that its longer side is at most maxSide (never enlarged,
// sides rounded and at least 1 px, smooth), as a PNG data URL; none when it is null.
std::optional<QString> toDataUrl(const QImage &image, int maxSide = MaxSide);

// Reads and decodes the file; none when it cannot be read or decoded.
std::optional<QString> fromFile(const QString &path);

} // namespace quenza::avatarpicture
