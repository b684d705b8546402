#pragma once

#include "views/style/FontFamilies.h"

#include <QStringList>

namespace quenza {

// Registers the bundled type faces with the application and chains their
// fallbacks: body text falls back to the Japanese face, then the punctuation
// slices, then the heading face; headings fall back to the body faces for CJK text.
class FontLibrary {
public:
    // The families the bundled files registered under; empty where one failed or
    // was not registered.
    struct Faces {
        QString heading;
        QString chinese;
        QString japanese;
        QString mono;
        // The Chinese texts' full-width punctuation without the whole Japanese face.
        QStringList punctuation;
    };
    // The Japanese face is one of the two largest, and English text never needs it: a
    // start can leave it for later (registerJapanese).
    enum class Japanese { Included, Deferred };

    // Registers the bundled files but the punctuation slices. Needs a QGuiApplication;
    // safe on any thread, so the start can do it beside its other work. A face that
    // fails is logged.
    static Faces registerBundled(Japanese japanese = Japanese::Included);
    // Registers the Japanese face's files; returns its family, empty when it failed.
    static QString registerJapanese();
    // Registers the punctuation slices, which only Chinese text needs; returns the
    // families of those that loaded.
    static QStringList registerPunctuation();
    // Chains the fallbacks and picks the system's sans-serif or monospace family
    // for a face that failed. On the GUI thread, before any text is laid out; again
    // after a face was added, for text laid out from then on.
    static FontFamilies chain(const Faces &faces);
    // All faces registered and chained, on the GUI thread.
    static FontFamilies loadBundled();
};

} // namespace quenza
