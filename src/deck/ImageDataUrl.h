#pragma once

#include <QString>

namespace quenza {

// True for "data:image/<subtype>;base64,…" with a subtype of letters, digits and . + -
// (letters in any case): the only form in which pictures are cached or shown.
bool isImageDataUrl(const QString &value);

} // namespace quenza
