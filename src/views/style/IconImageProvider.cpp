/*
 * Answers QML image requests by splitting the id at "?" into an icon name and a color query, then
 * letting IconCoverage draw the icon. No state is kept between requests.
 */
#include "views/style/IconImageProvider.h"

#include "views/style/ColorMath.h"
#include "views/style/IconCoverage.h"

#include <QUrl>

namespace quenza {
namespace {

QColor colorFromQuery(const QString &query)
{
    // The first valid color wins and invalid ones are passed over. Decoding comes after the split,
    // so an encoded "&" inside a value cannot cut it short.
    for (const QString &pair : query.split(u'&')) {
        if (!pair.startsWith(QLatin1String("color=")))
            continue;
        const QColor color = QColor::fromString(QUrl::fromPercentEncoding(pair.mid(6).toUtf8()));
        if (color.isValid())
            return color;
    }
    return QColor::fromString(QLatin1String(ColorMath::darkText));
}

} // namespace

IconImageProvider::IconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage IconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // A raw "#" in the color would start a fragment; treat it as part of the query.
    const qsizetype queryStart = id.indexOf(u'?');
    // Without a "?" the index is -1, and left(-1) returns the whole id.
    const QString name = QUrl::fromPercentEncoding(id.left(queryStart).toUtf8());
    const QColor color = colorFromQuery(queryStart < 0 ? QString() : id.mid(queryStart + 1));

    // Each side falls back separately: a request of 32 × 0 draws 32 × 24.
    const QSize target(requestedSize.width() > 0 ? requestedSize.width() : 24,
                       requestedSize.height() > 0 ? requestedSize.height() : 24);
    const QImage image = IconCoverage::draw(name, target, color);
    if (size)
        *size = target;
    return image;
}

} // namespace quenza
