/*
 * Turns images and picture files into size-limited PNG data URLs.
 */
#include "views/AvatarPicture.h"

#include <QImage>
#include <QImageReader>

namespace quenza::avatarpicture {

std::optional<QString> toDataUrl(const QImage &image, int maxSide)
{
    return picturedataurl::fromImage(image, maxSide);
}

std::optional<QString> fromFile(const QString &path)
{
    QImageReader reader(path);
    // Without this, photos with a stored EXIF orientation would come out turned.
    reader.setAutoTransform(true);
    return toDataUrl(reader.read());
}

} // namespace quenza::avatarpicture
