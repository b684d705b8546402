#include "pictures/PictureDataUrl.h"

#include "base/Logging.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace quenza::picturedataurl {

namespace {

QSize fitted(QSize size, int maxSide)
{
    const int longer = std::max(size.width(), size.height());
    if (longer <= maxSide)
        return size;
    const double factor = double(maxSide) / longer;
    return {std::max(1, int(std::lround(size.width() * factor))),
            std::max(1, int(std::lround(size.height() * factor)))};
}

} // namespace

std::optional<QString> fromImage(const QImage &image, int maxSide)
{
    if (image.isNull())
        return std::nullopt;
    const QSize size = fitted(image.size(), maxSide);
    const QImage scaled = size == image.size() ? image
                                               : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "PNG"))
        return std::nullopt;
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString shrunk(const QString &dataUrl, int maxSide)
{
    static const QString Head = QStringLiteral("data:image/");
    static const QString Base64 = QStringLiteral(";base64,");
    if (!dataUrl.startsWith(Head, Qt::CaseInsensitive))
        return dataUrl;
    const qsizetype comma = dataUrl.indexOf(Base64, Head.size(), Qt::CaseInsensitive);
    if (comma < 0)
        return dataUrl;
    QByteArray bytes = QByteArray::fromBase64(QStringView(dataUrl).mid(comma + Base64.size()).toLatin1());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The header alone tells the size: a picture that is small enough is never decoded.
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) <= maxSide)
        return dataUrl;
    // Formats that can decode at a smaller size (JPEG) do it right away.
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(fitted(size, maxSide));
    QImage image = reader.read();
    if (image.isNull()) {
        qCDebug(lcStorage) << "a stored picture does not decode; kept as it is:" << reader.errorString();
        return dataUrl;
    }
    // A huge picture is first brought near its final size with a cheap scaling, so the
    // smooth one does not work through every pixel of it.
    const int near = 4 * maxSide;
    if (std::max(image.width(), image.height()) > near)
        image = image.scaled(near, near, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (!size.isValid() && std::max(image.width(), image.height()) <= maxSide)
        return dataUrl; // a format that tells its size only once decoded, and small enough
    return fromImage(image, maxSide).value_or(dataUrl);
}

} // namespace quenza::picturedataurl
