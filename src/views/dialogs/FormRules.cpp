/*
 * Stateless helpers that parse and limit typed numbers, place context menus and shorten names.
 * Both number parsers share finiteNumber() and differ only in their fallback.
 */
#include "views/dialogs/FormRules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quenza {

namespace {

std::optional<double> finiteNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

double FormRules::typedNumber(const QString &text, double previous)
{
    return finiteNumber(text).value_or(previous);
}

double FormRules::committedNumber(const QString &text, double from, double to)
{
    const std::optional<double> value = finiteNumber(text);
    return value ? clamp(*value, from, to) : from;
}

QString FormRules::numberText(double value)
{
    return QString::number(value, 'g', 12);
}

double FormRules::clamp(double value, double from, double to)
{
    // When the bounds cross, `from` wins.
    return std::max(from, std::min(value, to));
}

QPointF FormRules::contextMenuPosition(QPointF pos, QSizeF menu, QRectF surface)
{
    const QRectF room = surface.adjusted(MenuMargin, MenuMargin, -MenuMargin, -MenuMargin);
    double left = pos.x();
    // With a surface from 0 to 800, room ends at 792: a 200 wide menu at 700 would reach 900, so
    // it opens at 500.
    if (left + menu.width() > room.right())
        left = pos.x() - menu.width();
    // max before min: a menu wider than the room sticks to its left edge.
    left = std::max(room.left(), std::min(left, room.right() - menu.width()));
    const double top = std::max(room.top(), std::min(pos.y(), room.bottom() - menu.height()));
    return {left, top};
}

QString FormRules::firstWord(const QString &name)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(space, Qt::SkipEmptyParts);
    return words.isEmpty() ? name : words.first();
}

} // namespace quenza
