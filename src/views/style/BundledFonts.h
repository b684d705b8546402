#pragma once

#include "views/style/FontFamilies.h"
#include "views/style/FontLibrary.h"

#include <future>
#include <optional>

namespace quenza {

// The bundled type faces for one run of the program. They register on a worker thread
// from construction on, so the start goes on meanwhile; families() waits for them the
// first time and chains their fallbacks once. The Japanese face waits until text needs
// it (addJapanese): an English or Chinese window may never need it. So do the small
// slices with the Chinese texts' punctuation (addPunctuation): reading even a small file
// of the program's resources maps a far larger stretch of the program around it.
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
    // Registers the punctuation slices once, chains them in as addJapanese does, and
    // returns their families. On the GUI thread.
    QStringList addPunctuation();

private:
    std::future<FontLibrary::Faces> m_registering;
    std::optional<FontLibrary::Faces> m_faces;
    std::optional<FontFamilies> m_families;
    bool m_japaneseTried = false;
    bool m_punctuationTried = false;
};

} // namespace quenza
