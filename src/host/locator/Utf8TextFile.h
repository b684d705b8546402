#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quenza {

// Whole-file UTF-8 reads and writes with the system's error texts.
class Utf8TextFile {
public:
    static const QString &notUtf8Message();

    struct ReadOutcome {
        Result<QString> text = Result<QString>::failure({});
        bool notFound = false; // the file (or a folder on its path) does not exist
    };

    struct ByteReadOutcome {
        Result<QByteArray> bytes = Result<QByteArray>::failure({});
        bool notFound = false;
    };

    enum class ByteOrderMark { Keep, Strip };

    // Decodes strictly: any invalid sequence fails the read. A leading byte-order mark
    // is kept by default, so the text is the file's content unchanged.
    static ReadOutcome read(const QString &path, ByteOrderMark mark = ByteOrderMark::Keep);

    // The file's bytes unchanged (a byte-order mark included), once they are known to be
    // valid UTF-8: the same files as read() accepts, without building their UTF-16 copy.
    static ByteReadOutcome readBytes(const QString &path);

    // Bytes read by other means, decoded as read() decodes a file's.
    static Result<QString> decode(const QByteArray &bytes, ByteOrderMark mark);

    // Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing
    // above U+10FFFF, no sequence cut short at the end.
    static bool isValidUtf8(QByteArrayView bytes);

    // Creates or truncates the file and writes the text as UTF-8. The folder must exist.
    static Result<void> write(const QString &path, const QString &text);

private:
    // The whole file, or the system's error text; notFound as in ReadOutcome.
    static Result<QByteArray> readAll(const QString &path, bool *notFound);
};

} // namespace quenza
