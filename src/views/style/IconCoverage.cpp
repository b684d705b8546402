#include "views/style/IconCoverage.h"

#include "views/style/IconSet.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

namespace quenza {
namespace {

// Enough for every picker icon at a few sizes; a cost is the image's bytes.
constexpr qsizetype kCacheBytes = 16 * 1024 * 1024;

struct Cache {
    QMutex mutex;
    QCache<QString, QImage> coverage{kCacheBytes};
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

QImage rasterise(const QString &id, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(IconSet::resourcePath(id));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

} // namespace

QImage IconCoverage::draw(const QString &id, QSize size, const QColor &color)
{
    const QString key = id + u'@' + QString::number(size.width()) + u'x' + QString::number(size.height());
    QImage image;
    {
        Cache &shared = cache();
        QMutexLocker lock(&shared.mutex);
        if (const QImage *kept = shared.coverage.object(key))
            image = *kept;
    }
    if (image.isNull()) {
        image = rasterise(id, size);
        Cache &shared = cache();
        QMutexLocker lock(&shared.mutex);
        shared.coverage.insert(key, new QImage(image), image.sizeInBytes());
    }
    // Keep the drawing's coverage, take the color asked for (the copy detaches here).
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return image;
}

} // namespace quenza
