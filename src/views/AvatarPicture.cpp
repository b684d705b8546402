/*
 * Turns a picture into text that can be stored or shown directly, decoding, shrinking and PNG
 * encoding it in memory.
 */
#include "views/AvatarPicture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace quenza::avatarpicture {

std::optional<QString> toDataUrl(const QImage &image, int maxSide)
{
    if (image.isNull())
        return std::nullopt;
    const int longer = std::max(image.width(), image.height());
    QImage scaled = image;
    // With maxSide 512, 2000 x 1000 gives a factor of 0.256 and 512 x 256.
    if (longer > maxSide) {
        const double factor = double(maxSide) / longer;
        const int width = std::max(1, int(std::lround(image.width() * factor)));
        const int height = std::max(1, int(std::lround(image.height() * factor)));
        scaled = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "PNG"))
        return std::nullopt;
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

std::optional<QString> fromFile(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the sides are measured on the upright
    // picture.
    reader.setAutoTransform(true);
    // A failed read gives a null image, which toDataUrl answers with none.
    return toDataUrl(reader.read());
}

} // namespace quenza::avatarpicture
