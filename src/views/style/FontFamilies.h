#pragma once

#include <QString>

namespace quenza {

// The family names the type faces registered under. They come from
// QFontDatabase (the bundled files name themselves oddly, e.g.
// "Noto Sans TC Thin"), so they are never written by hand.
struct FontFamilies {
    QString heading;
    QString body;
    QString mono;
};

} // namespace quenza
