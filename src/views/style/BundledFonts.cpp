/*
 * Collects the fonts registered by a worker thread, then adds further faces on request. Both add
 * methods call families() first, because it fills m_faces, and rebuild the chain only when
 * something loaded.
 */
#include "views/style/BundledFonts.h"

namespace quenza {

BundledFonts::BundledFonts()
    : m_registering(std::async(std::launch::async, &FontLibrary::registerBundled, FontLibrary::Japanese::Deferred))
{
}

FontFamilies BundledFonts::families()
{
    if (!m_families) {
        // Blocks until the worker is done; a future yields its result once, hence the guard on
        // m_families.
        m_faces = m_registering.get();
        m_families = FontLibrary::chain(*m_faces);
    }
    return *m_families;
}

void BundledFonts::addJapanese()
{
    families();
    // A face that failed once fails again: it is tried once.
    if (m_japaneseTried)
        return;
    m_japaneseTried = true;
    m_faces->japanese = FontLibrary::registerJapanese();
    if (!m_faces->japanese.isEmpty())
        m_families = FontLibrary::chain(*m_faces);
}

QStringList BundledFonts::addPunctuation()
{
    families();
    if (!m_punctuationTried) {
        m_punctuationTried = true;
        m_faces->punctuation = FontLibrary::registerPunctuation();
        if (!m_faces->punctuation.isEmpty())
            m_families = FontLibrary::chain(*m_faces);
    }
    return m_faces->punctuation;
}

} // namespace quenza
