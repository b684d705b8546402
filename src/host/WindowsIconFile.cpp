/*
 * Packs images into one icon file: a header, one fixed-size entry per image, then the PNG data.
 * Encoding comes first because the header needs the number of usable images and the entries need
 * their sizes. Images that are null, too large or fail to encode are skipped; with none left, only
 * the header is returned.
 */
#include "WindowsIconFile.h"

#include <QBuffer>
#include <QtEndian>

namespace quenza {

namespace {

constexpr int HeaderBytes = 6;
constexpr int EntryBytes = 16;
constexpr int LargestSide = 256;

void append16(QByteArray &out, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

void append32(QByteArray &out, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

} // namespace

QByteArray windowsIconFile(const QList<QImage> &images)
{
    QList<QImage> kept;
    QList<QByteArray> encoded;
    for (const QImage &image : images) {
        if (image.isNull() || image.width() > LargestSide || image.height() > LargestSide)
            continue;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            continue;
        // Both lists grow together, only after encoding succeeded, so one index means the same
        // image in each.
        kept.append(image);
        encoded.append(png);
    }

    QByteArray out;
    append16(out, 0); // reserved
    append16(out, 1); // an icon, not a cursor
    append16(out, quint16(kept.size()));
    // Data starts after all entries: with two images at 6 + 2 × 16 = 38; if the first takes 500
    // bytes, the second starts at 538.
    quint32 offset = HeaderBytes + EntryBytes * quint32(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        // A side of 256 is written as 0.
        out.append(char(kept[i].width() % LargestSide));
        out.append(char(kept[i].height() % LargestSide));
        out.append(char(0)); // no palette
        out.append(char(0)); // reserved
        append16(out, 1);    // colour planes
        append16(out, 32);   // bits per pixel
        append32(out, quint32(encoded[i].size()));
        append32(out, offset);
        offset += quint32(encoded[i].size());
    }
    for (const QByteArray &png : std::as_const(encoded))
        out.append(png);
    return out;
}

} // namespace quenza
