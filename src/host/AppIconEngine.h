#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>

namespace quenza {

// Draws the application's icon at the size a platform asks for, when it asks:
// a rounded tile in the brand gradient with a white Q. Nothing is drawn at start,
// and a platform that wants two sizes gets only those two.
class AppIconEngine : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    QHash<int, QPixmap> m_drawn;
};

} // namespace quenza
