#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// The rules of the dialogs' and menus' form elements, kept out of QML so they can be
// tested on their own: the number field, the context menu's placement and the first
// word a delete question names. Holds no state.
class FormRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FormRules(QObject *parent = nullptr) : QObject(parent) {}

    // Space kept between a context menu and the edges of the surface it opens on.
    static constexpr double MenuMargin = 8;

    // A number field while it is typed in: any finite number is taken as typed; an
    // empty or unreadable text leaves the previous value.
    Q_INVOKABLE static double typedNumber(const QString &text, double previous);
    // A number field that lost its focus: the text's value clamped into [from, to]; a
    // text that is not a finite number gives the minimum.
    Q_INVOKABLE static double committedNumber(const QString &text, double from, double to);
    // A value as the field shows it: no fraction for whole numbers.
    Q_INVOKABLE static QString numberText(double value);
    static double clamp(double value, double from, double to);

    // Where a context menu of the given size opens for a pointer at `pos`, both in the
    // viewport's pixels, on the `surface` drawn there (the whole viewport, or the full
    // window's inset surface): to the right of the pointer, or to its left when it would
    // pass the surface's right edge, and kept MenuMargin inside the surface on every side.
    static QPointF contextMenuPosition(QPointF pos, QSizeF menu, QRectF surface);
    Q_INVOKABLE static QPointF contextMenuPosition(double x, double y, double menuWidth, double menuHeight,
                                                   const QRectF &surface)
    {
        return contextMenuPosition(QPointF(x, y), QSizeF(menuWidth, menuHeight), surface);
    }

    // The first word of a name (split at white space); the name itself when it has none.
    Q_INVOKABLE static QString firstWord(const QString &name);
};

} // namespace quenza
