#pragma once

#include "views/style/FontFamilies.h"
#include "views/style/FontLibrary.h"

#include <future>
#include <optional>

namespace quenza {

// The bundled type faces for one run of the program. They register on a worker thread
// from construction on, so the start goes on meanwhile; families() waits for them the
// first time and chains their fallbacks once.
class BundledFonts {
public:
    // Needs a QGuiApplication.
    BundledFonts();
    // On the GUI thread.
    FontFamilies families();

private:
    std::future<FontLibrary::Faces> m_faces;
    std::optional<FontFamilies> m_families;
};

} // namespace quenza
