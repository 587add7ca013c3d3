/*
 * Snaps, confines and tiles rectangles by plain arithmetic, with no state kept between calls.
 * Snapping builds up from TruncateToInt32 through SnapValue to points and rectangles, and
 * ArrangeItems uses it for the inner edges of its tiles. ConstrainToContent and
 * SpreadAbuttingPanes work without the grid.
 */
#include "CrossPlatform/workbook/WorkbookSceneGeometry.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

double WorkbookSceneGeometry::TruncateToInt32(double v)
{
    if (!std::isfinite(v))
        return 0.0;
    // The bounds are applied before the cast, because converting a double that does not fit into a
    // qint32 is undefined in C++. Infinities have already become 0 above.
    const double low = std::numeric_limits<qint32>::min();
    const double high = std::numeric_limits<qint32>::max();
    return static_cast<double>(static_cast<qint32>(qBound(low, v, high)));
}

double WorkbookSceneGeometry::SnapValue(double v, double step, bool snap)
{
    // Written as a negation so that a NaN step also returns v unchanged; a zero step would
    // otherwise divide by zero.
    if (!snap || !(step > 0))
        return v;
    // With a step of 10, 14 gives 19 / 10, cut to 1, so 10; 15 gives 20 / 10, so 20.
    return TruncateToInt32((v + step / 2) / step) * step;
}

QPointF WorkbookSceneGeometry::SnapPoint(const QPointF& p, double step, bool snap)
{
    return QPointF(SnapValue(p.x(), step, snap), SnapValue(p.y(), step, snap));
}

QRectF WorkbookSceneGeometry::SnapRect(const QRectF& r, double step, bool snap)
{
    // The right edge follows from the two snapped parts: with step 10, x 14 and width 14 become 10
    // and 10, so the edge lands on 20, although 28 alone would snap to 30.
    return QRectF(SnapPoint(r.topLeft(), step, snap),
        QSizeF(SnapValue(r.width(), step, snap), SnapValue(r.height(), step, snap)));
}

QRectF WorkbookSceneGeometry::ConstrainToContent(const QRectF& rect, const QRectF& content, bool move)
{
    QRectF r = rect;
    if (move) {
        if (r.left() < content.left())
            r.moveLeft(content.left());
        if (r.top() < content.top())
            r.moveTop(content.top());
        if (r.bottom() > content.bottom())
            r.moveBottom(content.bottom());
        if (r.right() > content.right())
            r.moveRight(content.right());
        return r;
    }
    // setLeft and setTop move one edge and keep the opposite one: against content starting at 0, a
    // left of -20 with width 50 becomes left 0 with width 30.
    if (r.left() < content.left())
        r.setLeft(content.left());
    if (r.top() < content.top())
        r.setTop(content.top());
    if (r.width() > content.width())
        r.setWidth(content.width());
    if (r.height() > content.height())
        r.setHeight(content.height());
    if (r.bottom() > content.bottom())
        r.setBottom(content.bottom());
    if (r.right() > content.right())
        r.setRight(content.right());
    return r;
}

QVector<QRectF> WorkbookSceneGeometry::ArrangeItems(
    const QRectF& content, int count, double gap, double step, bool snap)
{
    // A count of 0 or less gives an empty list.
    QVector<QRectF> tiles(qMax(count, 0));
    const double L = content.left();
    const double T = content.top();
    const double W = content.width();
    const double H = content.height();
    if (count == 1) {
        tiles[0] = content;
    } else if (count == 2) {
        // The second item takes the left half, the first the right. For content 800 wide from 0,
        // with gap 10 and step 10, the left width of 395 snaps to 400 and the right tile starts at
        // 410.
        const QRectF lower = SnapRect(QRectF(L, T, W / 2 - gap / 2, H), step, snap);
        tiles[1] = lower;
        QRectF upper = content;
        upper.setLeft(lower.right() + gap);
        tiles[0] = upper;
    } else if (count >= 3) {
        // The upper row gets the larger half: five items make three above and two below.
        const int f = (count + 1) / 2;
        const double w = W / f - gap / 2;
        const double h = H / 2 - gap / 2;
        double x = TruncateToInt32(L);
        for (int i = 0; i < count; ++i) {
            const bool top = i < f;
            QRectF r(x, top ? T : T + H / 2 + gap / 2, w, h);
            // The last tile above is stretched to the content's right edge, and so is the last one
            // below when the rows are equally long. With five items the fifth keeps the plain
            // width w, while the others have their right edges snapped.
            const bool lastOfTop = i == f - 1;
            const bool last = i == count - 1;
            if (top ? lastOfTop : (last && count == 2 * f))
                r.setRight(content.right());
            else if (!(last && !top))
                r.setRight(SnapPoint(r.topRight(), step, snap).x());
            // Filled from the back, so the tile at the upper left goes to the last item of the
            // list.
            tiles[count - 1 - i] = r;
            x = lastOfTop ? TruncateToInt32(L) : TruncateToInt32(r.right() + gap);
        }
    }
    return tiles;
}

QVector<QRectF> WorkbookSceneGeometry::SpreadAbuttingPanes(
    const QVector<QRectF>& panes, double rowGap, double columnGap)
{
    // Fractions of a page scaled to it meet only within rounding.
    constexpr double Touching = 0.5;
    const auto overlap
        = [](double a0, double a1, double b0, double b1) { return qMin(a1, b1) - qMax(a0, b0); };
    // Moves go into a copy while the tests read the original panes; otherwise a pane already moved
    // would no longer touch its neighbour.
    QVector<QRectF> spread = panes;
    for (int i = 0; i < panes.size(); ++i) {
        const QRectF& a = panes[i];
        bool top = false;
        bool bottom = false;
        bool left = false;
        bool right = false;
        for (int j = 0; j < panes.size(); ++j) {
            const QRectF& b = panes[j];
            if (j == i)
                continue;
            // Panes that meet only at a corner do not count as abutting, as they share no length
            // of edge.
            if (overlap(a.left(), a.right(), b.left(), b.right()) > Touching) {
                top = top || qAbs(a.top() - b.bottom()) <= Touching;
                bottom = bottom || qAbs(a.bottom() - b.top()) <= Touching;
            }
            if (overlap(a.top(), a.bottom(), b.top(), b.bottom()) > Touching) {
                left = left || qAbs(a.left() - b.right()) <= Touching;
                right = right || qAbs(a.right() - b.left()) <= Touching;
            }
        }
        QRectF& r = spread[i];
        // With a rowGap of 8, two panes meeting at 300 end at 296 and start at 304.
        r.adjust(left ? columnGap / 2 : 0.0, top ? rowGap / 2 : 0.0, right ? -columnGap / 2 : 0.0,
            bottom ? -rowGap / 2 : 0.0);
    }
    return spread;
}
