#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

namespace quenza {

// Whole-file UTF-8 reads and writes with the system's error texts.
class Utf8TextFile {
public:
    static const QString &notUtf8Message();

    struct ReadOutcome {
        Result<QString> text = Result<QString>::failure({});
        bool notFound = false; // the file (or a folder on its path) does not exist
        bool notUtf8 = false;  // it was read but is not valid UTF-8
    };

    enum class ByteOrderMark { Keep, Strip };

    // Decodes strictly: any invalid sequence fails the read. A leading byte-order mark
    // is kept by default, so the text is the file's content unchanged.
    static ReadOutcome read(const QString &path, ByteOrderMark mark = ByteOrderMark::Keep);

    // Creates or truncates the file and writes the text as UTF-8. The folder must exist.
    static Result<void> write(const QString &path, const QString &text);

private:
    static Result<QString> decode(const QByteArray &bytes, ByteOrderMark mark);
};

} // namespace quenza
