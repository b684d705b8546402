#pragma once

#include "views/style/FontFamilies.h"
#include "views/style/FontLibrary.h"

#include <future>
#include <optional>

namespace quenza {

// The bundled type faces for one run of the program. They register on a worker thread
// from construction on, so the start goes on meanwhile; families() waits for them the
// first time and chains their fallbacks once. The Japanese face waits until text needs
// it (addJapanese): an English or Chinese window may never need it.
class BundledFonts {
public:
    // Needs a QGuiApplication.
    BundledFonts();
    // On the GUI thread.
    FontFamilies families();
    // Registers the Japanese face, if it is not yet, and chains it into the body's
    // fallbacks for text laid out from then on. On the GUI thread.
    void addJapanese();
    bool hasJapanese() const { return m_faces && !m_faces->japanese.isEmpty(); }

private:
    std::future<FontLibrary::Faces> m_registering;
    std::optional<FontLibrary::Faces> m_faces;
    std::optional<FontFamilies> m_families;
    bool m_japaneseTried = false;
};

} // namespace quenza
