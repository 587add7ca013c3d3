#pragma once
#include <QPointF>
#include <QRectF>
#include <QVector>

// The page scene's rules for where items go, as functions of rectangles so that they hold without a
// scene: snapping to the grid, keeping rectangles inside the content and tiling items. Any thread.
class WorkbookSceneGeometry
{
public:
    // Truncation toward zero into 32 bits, saturating instead of overflowing on absurd values; 0 for
    // a value that is not a number.
    static double TruncateToInt32(double v);
    // v rounded to the nearest multiple of step (half away from zero, truncated to 32 bits); v itself
    // when snapping is off or the step is not positive.
    static double SnapValue(double v, double step, bool snap);
    static QPointF SnapPoint(const QPointF& p, double step, bool snap);
    // Snaps the corner and, apart, the size.
    static QRectF SnapRect(const QRectF& r, double step, bool snap);
    // move: shifted inside without resizing (left, top, bottom, right in that order, so a rectangle
    // wider than the content ends on its right edge); otherwise clipped to the content.
    static QRectF ConstrainToContent(const QRectF& rect, const QRectF& content, bool move);
    // The tiles of count items over the content, in the items' list order (top item first); gap between
    // tiles, inner edges snapped to the grid while snapping is on.
    static QVector<QRectF> ArrangeItems(const QRectF& content, int count, double gap, double step, bool snap);
    // The panes of a layout moved apart where two abut: a shared horizontal edge leaves rowGap between
    // the two, a shared vertical edge columnGap, each side giving half. Edges that abut no pane stay.
    static QVector<QRectF> SpreadAbuttingPanes(const QVector<QRectF>& panes, double rowGap, double columnGap);
};
