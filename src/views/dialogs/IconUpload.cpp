#include "views/dialogs/IconUpload.h"

#include "views/AvatarPicture.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace quenza::iconupload {

namespace {
const QString Prefix = QStringLiteral("img:");
}

std::optional<QString> toReference(const QImage &image)
{
    const std::optional<QString> dataUrl = avatarpicture::toDataUrl(image, MaxSide);
    if (!dataUrl)
        return std::nullopt;
    return Prefix + *dataUrl;
}

std::optional<QString> fromFile(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Formats that can decode at a smaller size (JPEG) do it right away; the others
    // decode whole and are scaled after.
    const QSize size = reader.size();
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)
        && std::max(size.width(), size.height()) > MaxSide) {
        const double factor = double(MaxSide) / std::max(size.width(), size.height());
        reader.setScaledSize(QSize(std::max(1, int(std::lround(size.width() * factor))),
                                   std::max(1, int(std::lround(size.height() * factor)))));
    }
    QImage image = reader.read();
    // A huge picture is first brought near the size it ends at with a cheap scaling,
    // so the smooth one does not work through (or convert) every pixel of it.
    constexpr int Near = 4 * MaxSide;
    if (std::max(image.width(), image.height()) > Near)
        image = image.scaled(Near, Near, Qt::KeepAspectRatio, Qt::FastTransformation);
    return toReference(image);
}

} // namespace quenza::iconupload
