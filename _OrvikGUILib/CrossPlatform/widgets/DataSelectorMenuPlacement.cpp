/*
 * Computes menu positions from rectangles alone, without touching a widget or screen.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorMenuPlacement.h"

#include <algorithm>

namespace DataSelectorMenuPlacement {

namespace {
constexpr int UnitPart = 1;
}

QRectF PressAnchor(int activePart, const QRectF& unitRect, const QRectF& textRect)
{
    if (activePart == UnitPart)
        return unitRect;
    QRectF anchor = textRect;
    // A rectangle of negative width has its right edge on the left, hence the smaller of the two.
    const int left = std::min(int(textRect.left()), int(textRect.right()));
    anchor.setLeft(std::max(0, left));
    return anchor;
}

QPointF PressPoint(const QRectF& anchor, bool vertical)
{
    return vertical ? anchor.topLeft() : anchor.bottomLeft();
}

QPoint DefaultPosition(const QRect& anchor, const QRect& available, const QSize& menuSize, bool rightToLeft)
{
    QPoint position(anchor.left(), anchor.top() + anchor.height());
    // QRect's bottom is top + height - 1, hence the + 1. With bottom 999, an anchor at 900 of
    // height 20 keeps an 80 high menu below; one of 81 opens at 819.
    if (anchor.top() + anchor.height() + menuSize.height() > available.bottom() + 1)
        position.setY(anchor.top() - menuSize.height());
    if (rightToLeft)
        position.rx() += anchor.width() - menuSize.width();
    return position;
}

} // namespace DataSelectorMenuPlacement
