/*
 * Decodes a picture from a data URL and paints it cut to a disc. setSource() decodes once into
 * m_image, and paint() derives m_scaled from it whenever the drawn size changes. The setters
 * ignore an unchanged value; otherwise they emit their signal and request a repaint.
 */
#include "views/RoundPicture.h"

#include "base/Logging.h"
#include "deck/ImageDataUrl.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quenza {

RoundPicture::RoundPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundPicture::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_image = QImage();
    // paint() compares only sizes, so without this a new picture of the same drawn size would show
    // the old one.
    m_scaled = QImage();
    if (isImageDataUrl(source)) {
        const qsizetype comma = source.indexOf(u',');
        m_image = QImage::fromData(QByteArray::fromBase64(source.mid(comma + 1).toLatin1()));
        if (m_image.isNull())
            qCDebug(lcViews) << "a picture that does not decode is not shown";
    }
    emit sourceChanged();
    update();
}

void RoundPicture::setZoom(qreal zoom)
{
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    emit zoomChanged();
    update();
}

void RoundPicture::setOffset(const QPointF &offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    emit offsetChanged();
    update();
}

void RoundPicture::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // The larger ratio covers both sides: a 200 by 100 image in a 50 by 50 item at zoom 1 gives
    // max(0.25, 0.5) = 0.5, so it is drawn at 100 by 50.
    const qreal cover = std::max(width() / m_image.width(), height() / m_image.height()) * m_zoom;
    // A side rounded to 0 would make scaled() return a null image.
    const QSize drawn(std::max(1, qRound(m_image.width() * cover)), std::max(1, qRound(m_image.height() * cover)));
    // Scaled once per size with good filtering; the brush below then only moves it.
    if (m_scaled.size() != drawn)
        m_scaled = m_image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPointF topLeft((width() - drawn.width()) / 2 + m_offset.x(), (height() - drawn.height()) / 2 + m_offset.y());

    QBrush picture(m_scaled);
    // A texture brush tiles from the item's origin, so it is moved to where the picture starts.
    picture.setTransform(QTransform::fromTranslate(topLeft.x(), topLeft.y()));
    // Only where the disc and the picture meet: a panned picture leaves the rest of
    // the disc empty instead of repeating.
    QPainterPath disc;
    disc.addEllipse(QRectF(0, 0, width(), height()));
    QPainterPath covered;
    covered.addRect(QRectF(topLeft, QSizeF(drawn)));
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(picture);
    painter->drawPath(disc.intersected(covered));
}

} // namespace quenza
