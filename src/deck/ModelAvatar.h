#pragma once

#include "deck/Json.h"

namespace quenza {

// The picture a user chose for a model, with its zoom and offsets.
struct ModelAvatar {
    QString src;      // PNG image data URL; empty = no picture
    double scale = 1; // 1–3
    double x = 0;     // each offset within ±((scale − 1) × 87 + 26)
    double y = 0;

    // Unreadable text or a wrong shape gives no picture, scale 1, offsets 0; values
    // out of range are brought into range, and a src that is not an image data URL
    // is dropped so that a stored web address is never loaded.
    static ModelAvatar fromText(const QString &text);
    QString toText() const;
    static double offsetLimit(double scale) { return (scale - 1) * 87 + 26; }
};

} // namespace quenza
