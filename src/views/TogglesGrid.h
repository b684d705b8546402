#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quenza {

// The toggles section's grid: the measures of its cards and rows for the width in view,
// and a card's drag over it. A dragged card follows the pointer inside the card area;
// over a category tab it is dropped into that category, over a card of its own group
// it takes that card's place, and meanwhile the cards between the two places make room
// (each drawn at the place the drop will give it). The section finds what lies under
// the pointer (its lines come and go as it scrolls); this object holds the rules.
class TogglesGrid : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The card area's width, and whether the hotkeys show as rows instead of cards.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY measuresChanged)
    Q_PROPERTY(bool listView READ listView WRITE setListView NOTIFY measuresChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY dragChanged)

    Q_PROPERTY(int columns READ columns NOTIFY measuresChanged)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY measuresChanged)
    Q_PROPERTY(double cellHeight READ cellHeight NOTIFY measuresChanged)
    Q_PROPERTY(double columnGap READ columnGap CONSTANT)
    Q_PROPERTY(double rowGap READ rowGap NOTIFY measuresChanged)
    Q_PROPERTY(double dividerHeight READ dividerHeight NOTIFY measuresChanged)
    Q_PROPERTY(double dividerY READ dividerY NOTIFY measuresChanged)
    Q_PROPERTY(double headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(double minimumCardsHeight READ minimumCardsHeight CONSTANT)
    Q_PROPERTY(double dragThreshold READ dragThreshold CONSTANT)

    Q_PROPERTY(bool dragging READ dragging NOTIFY dragChanged)
    Q_PROPERTY(QString dragName READ dragName NOTIFY dragChanged)
    Q_PROPERTY(QString dragGroup READ dragGroup NOTIFY dragChanged)
    Q_PROPERTY(int dragPlace READ dragPlace NOTIFY dragChanged)
    Q_PROPERTY(int hoverPlace READ hoverPlace NOTIFY dragChanged)
    Q_PROPERTY(QString dropTab READ dropTab NOTIFY dragChanged)
    Q_PROPERTY(QPointF pointer READ pointer NOTIFY dragChanged)
    // The cards making room slide there, except under reduced motion and at the drop
    // (the group is redrawn in its new order in the same frame).
    Q_PROPERTY(bool slides READ slides NOTIFY dragChanged)
    // Changes whenever roomShift() may answer otherwise: a binding that calls it passes
    // this too, so that it is evaluated again.
    Q_PROPERTY(int revision READ revision NOTIFY dragChanged)
public:
    static constexpr double CardMaxWidth = 135;
    static constexpr int MinimumCardColumns = 3;
    static constexpr double RowMinWidth = 200;
    static constexpr double RowHeight = 38;
    static constexpr double ColumnGap = 10;
    static constexpr double CardRowGap = 10;
    static constexpr double ListRowGap = 6;

    struct Measures {
        int columns = MinimumCardColumns;
        double cellWidth = 0;
        double cellHeight = 0;
        double rowGap = CardRowGap;
        bool operator==(const Measures &) const = default;
    };
    // Cards: columns at most 135 px wide with 10 px gaps, as many as fit, and at least
    // three (then each a third of the width minus 7 px), square. Rows: columns at least
    // 200 px wide filling the width, 38 px high.
    static Measures measure(double width, bool listView);

    struct TabRect {
        QString tabId;
        QRectF rect;
    };

    explicit TogglesGrid(QObject *parent = nullptr);

    double width() const { return m_width; }
    void setWidth(double width);
    bool listView() const { return m_listView; }
    void setListView(bool listView);
    bool reducedMotion() const { return m_reducedMotion; }
    void setReducedMotion(bool reducedMotion);

    int columns() const { return m_measures.columns; }
    double cellWidth() const { return m_measures.cellWidth; }
    double cellHeight() const { return m_measures.cellHeight; }
    double columnGap() const { return ColumnGap; }
    double rowGap() const { return m_measures.rowGap; }
    // The divider before a group: 22 px above its hair line and 18 px below among cards,
    // 10 px each among rows.
    double dividerHeight() const { return m_listView ? 21 : 41; }
    double dividerY() const { return m_listView ? 10 : 22; }
    double headerHeight() const { return 24; }
    // The least height of the card area that still shows a line of cards.
    double minimumCardsHeight() const { return 151; }
    double dragThreshold() const { return 6; }

    // The column of a line under `x` (the line's own coordinates), the gap between two
    // cards split between them so that a pointer crossing it keeps its target; -1 left
    // of the first. Whether a card stands there is for the caller to see.
    Q_INVOKABLE int columnAt(double x) const;

    bool dragging() const { return !m_dragHotkeyId.isEmpty(); }
    QString dragName() const { return m_dragName; }
    QString dragGroup() const { return m_dragGroup; }
    int dragPlace() const { return m_dragPlace; }
    int hoverPlace() const { return m_hoverPlace; }
    QString dropTab() const { return m_dropTab; }
    QPointF pointer() const { return m_pointer; }
    bool slides() const { return m_sliding && !m_reducedMotion; }
    int revision() const { return m_revision; }

    // A card of group `groupId` at `place` starts to be dragged. `cardArea` and `tabs`
    // ({tabId, x, y, width, height} each) are measured now in the section's coordinates,
    // as the pointer is given.
    Q_INVOKABLE void beginDrag(const QString &hotkeyId, const QString &name, const QString &groupId, int place,
                               const QRectF &cardArea, const QVariantList &tabs);
    // The pointer at `p`, over the card at `place` of group `groupId`, or over no card
    // (place -1).
    Q_INVOKABLE void moveDrag(const QPointF &p, const QString &groupId, int place);
    // The button is let go at `p`, over the card `hotkeyId` at `place` of group `groupId`
    // (or the drag is cancelled): ends the drag, then asks for the drop it made, if any.
    Q_INVOKABLE void endDrag(const QPointF &p, const QString &groupId, int place, const QString &hotkeyId,
                             bool cancelled);

    // How far the card at `place` of group `groupId` is drawn from its own place while
    // the drag lasts: to the place the drop would give it, across line breaks too.
    Q_INVOKABLE QPointF roomShift(const QString &groupId, int place, int revision = 0) const;
    // Where a card pressed with its top-left at `origin` and the pointer at `pressPoint`
    // is drawn, as an offset from its own place, with the pointer now at `p`: kept
    // inside the card area unless the pointer is over a category tab.
    Q_INVOKABLE QPointF dragOffset(const QPointF &origin, const QPointF &pressPoint, const QPointF &p, double cellWidth,
                                   double cellHeight) const;

signals:
    void measuresChanged();
    void dragChanged();
    // What a drop asks for: the card into another category, or onto another card's place.
    void droppedOnTab(const QString &hotkeyId, const QString &tabId);
    void reordered(const QString &movedId, const QString &targetId);

private:
    void remeasure();
    QString tabAt(const QPointF &p) const;
    // The place the dragged card would take with the pointer at `p` over the card at
    // `place` of group `groupId`: that place when it is of the dragged card's group, else -1.
    int targetPlace(const QPointF &p, const QString &groupId, int place) const;
    void changed();

    double m_width = 0;
    bool m_listView = false;
    bool m_reducedMotion = false;
    Measures m_measures;

    QString m_dragHotkeyId;
    QString m_dragName;
    QString m_dragGroup;
    int m_dragPlace = -1;
    int m_hoverPlace = -1;
    QString m_dropTab;
    QPointF m_pointer;
    QRectF m_cardArea;
    std::vector<TabRect> m_tabs;
    bool m_sliding = false;
    int m_revision = 0;
};

} // namespace quenza
