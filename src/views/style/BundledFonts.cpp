/*
 * Starts font registration at construction and keeps the chained result for later calls.
 */
#include "views/style/BundledFonts.h"

namespace quenza {

BundledFonts::BundledFonts() : m_faces(std::async(std::launch::async, &FontLibrary::registerBundled))
{
}

FontFamilies BundledFonts::families()
{
    // A future's get() works only once, so the result must be stored.
    if (!m_families)
        m_families = FontLibrary::chain(m_faces.get());
    return *m_families;
}

} // namespace quenza
