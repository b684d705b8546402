#pragma once

#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// A picture cut to the disc that fills the item, its edge antialiased on every
// renderer: the software one runs no shaders, and an item's clip is a rectangle.
// The picture covers the disc (as Image.PreserveAspectCrop does), is zoomed by
// `zoom` about the disc's centre and shifted by `offset` item pixels.
class RoundPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A "data:image/…;base64," URL; anything else shows nothing.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY offsetChanged)
    // True while the source gives no picture.
    Q_PROPERTY(bool empty READ empty NOTIFY sourceChanged)

public:
    explicit RoundPicture(QQuickItem *parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString &source);
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    QPointF offset() const { return m_offset; }
    void setOffset(const QPointF &offset);
    bool empty() const { return m_image.isNull(); }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void zoomChanged();
    void offsetChanged();

private:
    QString m_source;
    QImage m_image;
    // The picture scaled to the size it is drawn at, kept while only the offset changes.
    QImage m_scaled;
    qreal m_zoom = 1;
    QPointF m_offset;
};

} // namespace quenza
