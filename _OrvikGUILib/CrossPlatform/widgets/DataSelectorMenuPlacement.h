#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// Where a data selector's menu opens, as rules over rectangles alone.
namespace DataSelectorMenuPlacement {
// The rectangle a pressed menu hangs from: the unit part's for units, else the text's with its left
// edge at the smaller of its edges and not below 0.
QRectF PressAnchor(int activePart, const QRectF& unitRect, const QRectF& textRect);
// A vertical selector's menu opens at the anchor's top-left corner, a horizontal one's below it.
QPointF PressPoint(const QRectF& anchor, bool vertical);
// The fallback: below the anchor (screen coordinates) when the menu fits above the bottom of the
// available area, else above it; in right-to-left layouts aligned with the anchor's right edge.
QPoint DefaultPosition(const QRect& anchor, const QRect& available, const QSize& menuSize, bool rightToLeft);
} // namespace DataSelectorMenuPlacement
