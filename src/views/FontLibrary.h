#pragma once

#include "views/FontFamilies.h"

namespace quenza {

// Registers the bundled type faces with the application and chains their
// fallbacks: body text falls back to the Japanese face, then the heading
// face; headings fall back to the body faces for CJK text.
class FontLibrary {
public:
    // Needs a QGuiApplication. A face that fails to load is logged and left
    // to the system's sans-serif or monospace family.
    static FontFamilies loadBundled();
};

} // namespace quenza
