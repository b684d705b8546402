#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QStringList>
#include <qqmlintegration.h>

namespace quenza {

// A grid of line icons painted as one picture: square cells `cellSize` wide, `gap`
// apart, `columns` to a row, the first `leadingCells` left empty for the view's own
// cells. Hundreds of icons cost one item instead of hundreds of images, so a picker
// opens within a frame. `hiddenIcon` is left out (the view draws the chosen one on its
// own mark). The implicit height is the whole grid's; an item kept lower shows the
// part from `viewTop` down, so a scrolled grid paints only what is in view.
class IconSheet : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList icons READ icons WRITE setIcons NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellSize READ cellSize WRITE setCellSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY layoutChanged)
    Q_PROPERTY(int leadingCells READ leadingCells WRITE setLeadingCells NOTIFY layoutChanged)
    // From one cell's corner to the next one's, across and down.
    Q_PROPERTY(qreal pitch READ pitch NOTIFY layoutChanged)
    Q_PROPERTY(qreal iconSize READ iconSize WRITE setIconSize NOTIFY looksChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY looksChanged)
    Q_PROPERTY(QString hiddenIcon READ hiddenIcon WRITE setHiddenIcon NOTIFY looksChanged)
    Q_PROPERTY(qreal viewTop READ viewTop WRITE setViewTop NOTIFY looksChanged)

public:
    explicit IconSheet(QQuickItem *parent = nullptr);

    QStringList icons() const { return m_icons; }
    void setIcons(const QStringList &icons);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    qreal cellSize() const { return m_cellSize; }
    void setCellSize(qreal size);
    qreal gap() const { return m_gap; }
    void setGap(qreal gap);
    int leadingCells() const { return m_leadingCells; }
    qreal pitch() const { return m_cellSize + m_gap; }
    void setLeadingCells(int cells);
    qreal iconSize() const { return m_iconSize; }
    void setIconSize(qreal size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QString hiddenIcon() const { return m_hiddenIcon; }
    void setHiddenIcon(const QString &id);
    qreal viewTop() const { return m_viewTop; }
    void setViewTop(qreal top);

    // The cell under a point of the item (counting the leading cells), or -1 in a gap,
    // outside the grid or past its last cell.
    Q_INVOKABLE int cellAt(qreal x, qreal y) const;
    // The top-left corner of a cell.
    QPointF cellPosition(int cell) const;

    void paint(QPainter *painter) override;

signals:
    void layoutChanged();
    void looksChanged();

private:
    int cellCount() const { return m_leadingCells + int(m_icons.size()); }
    void relayout();

    QStringList m_icons;
    int m_columns = 1;
    qreal m_cellSize = 42;
    qreal m_gap = 7;
    int m_leadingCells = 0;
    qreal m_iconSize = 20;
    QColor m_color = Qt::black;
    QString m_hiddenIcon;
    qreal m_viewTop = 0;
};

} // namespace quenza
