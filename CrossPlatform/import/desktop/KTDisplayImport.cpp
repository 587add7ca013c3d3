/*
 * Holds rectangles given as page fractions on the page, and divides a display's area among several
 * items.
 */
#include "CrossPlatform/import/desktop/KTDisplayImport.h"

#include <algorithm>
#include <cmath>

namespace {

// std::clamp would let NaN through, so it is replaced first. An infinite value also becomes 0, not
// the nearest edge.
double KtFiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

KTDisplayImport::KTDisplayImport(const QRectF& pageRect)
    : mPageRect(pageRect)
{
}

KTDisplayImport::~KTDisplayImport() = default;

QRectF KTDisplayImport::OnPage(const QRectF& fractions)
{
    const double x = std::clamp(KtFiniteOrZero(fractions.x()), 0.0, 1.0 - MinimumSide);
    const double y = std::clamp(KtFiniteOrZero(fractions.y()), 0.0, 1.0 - MinimumSide);
    // x is at most 0.99, so the upper limit is not below MinimumSide, as std::clamp requires.
    const double width = std::clamp(KtFiniteOrZero(fractions.width()), MinimumSide, 1.0 - x);
    const double height = std::clamp(KtFiniteOrZero(fractions.height()), MinimumSide, 1.0 - y);
    return QRectF(x, y, width, height);
}

QRectF KTDisplayImport::PartOf(const QRectF& area, int index, int count, bool stacked)
{
    if (count <= 0)
        return OnPage(area);
    const double gap = count >= 2 ? 0.01 : 0.0;
    QRectF part = area;
    if (stacked) {
        part.setY(area.y() + index * area.height() / count);
        part.setHeight(area.height() / count - gap);
    } else {
        // setX moves only the left edge and so changes the width, which therefore has to be set
        // afterwards. Part 1 of 2 of a full page starts at 0.5 and is 0.49 wide.
        part.setX(area.x() + index * area.width() / count);
        part.setWidth(area.width() / count - gap);
    }
    return OnPage(part);
}
