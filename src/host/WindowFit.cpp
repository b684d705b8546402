/*
 * Computes window rectangles in logical pixels from a screen area in physical ones. centred() and
 * kept() both convert the area and cut the minimum down to it first; kept() falls back to
 * centred() when the present place does not fit.
 */
#include "WindowFit.h"

#include <algorithm>
#include <cmath>

namespace quenza {

namespace {

// A hair of tolerance, so 1035 / 1.5 stays 690 whichever way the division rounds.
constexpr double epsilon = 1e-6;

QSize fittedMinimum(QSize area, QSize minimum)
{
    return {std::min(minimum.width(), area.width()), std::min(minimum.height(), area.height())};
}

} // namespace

QRect WindowFit::logicalArea(QRect available, double scale)
{
    if (scale <= 0)
        scale = 1.0;
    // Edges round inwards, each on its own: x 1 and width 1500 at 1.5 give 1 to 1000, so 999 wide;
    // rounding the width alone would give 1000 and overshoot.
    const int left = int(std::ceil(available.x() / scale - epsilon));
    const int top = int(std::ceil(available.y() / scale - epsilon));
    const int right = int(std::floor((available.x() + available.width()) / scale + epsilon));
    const int bottom = int(std::floor((available.y() + available.height()) / scale + epsilon));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

WindowFit WindowFit::centred(QRect available, double scale, QSize wanted, QSize minimum)
{
    const QRect area = logicalArea(available, scale);
    const QSize least = fittedMinimum(area.size(), minimum);
    // The area is applied last and wins: 1440 × 880 wanted in 1280 × 690 becomes 1280 × 690.
    const QSize size(std::min(std::max(wanted.width(), least.width()), area.width()),
                     std::min(std::max(wanted.height(), least.height()), area.height()));
    const QPoint topLeft(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    return {QRect(topLeft, size), least};
}

WindowFit WindowFit::kept(QRect available, double scale, QRect geometry, QSize minimum)
{
    const QRect area = logicalArea(available, scale);
    const QSize least = fittedMinimum(area.size(), minimum);
    const bool fits = area.contains(geometry) && geometry.width() >= least.width()
        && geometry.height() >= least.height();
    if (fits)
        return {geometry, least};
    return centred(available, scale, geometry.size(), minimum);
}

} // namespace quenza
