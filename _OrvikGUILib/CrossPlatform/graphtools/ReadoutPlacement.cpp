#include "_OrvikGUILib/CrossPlatform/graphtools/ReadoutPlacement.h"

#include <QGraphicsItem>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace ReadoutPlacement {

namespace {
constexpr int Readout = 1;
constexpr int YieldingReadout = 2;
} // namespace

void MarkAsReadout(QGraphicsItem& box)
{
    box.setData(ReadoutKey, Readout);
}

void MarkAsYieldingReadout(QGraphicsItem& box)
{
    box.setData(ReadoutKey, YieldingReadout);
}

bool IsReadout(const QGraphicsItem& box)
{
    return box.data(ReadoutKey).toInt() != 0;
}

bool IsYieldingReadout(const QGraphicsItem& box)
{
    return box.data(ReadoutKey).toInt() == YieldingReadout;
}

namespace {
void Collect(const QGraphicsItem& area, const QGraphicsItem& item, const QGraphicsItem* leftOut,
    bool onlyYielding, QList<QRectF>& found)
{
    for (const QGraphicsItem* child : item.childItems()) {
        if (child == leftOut || !child->isVisible())
            continue;
        if (IsReadout(*child)) {
            if (!onlyYielding || IsYieldingReadout(*child))
                found << area.mapRectFromItem(child, child->boundingRect());
            continue;
        }
        Collect(area, *child, leftOut, onlyYielding, found);
    }
}

bool Clear(const QRectF& box, const QList<QRectF>& taken, double gap)
{
    const QRectF grown = box.adjusted(-gap, -gap, gap, gap);
    return std::none_of(
        taken.begin(), taken.end(), [&](const QRectF& other) { return grown.intersects(other); });
}

QPointF Inside(const QRectF& area, const QSizeF& size, const QPointF& corner)
{
    const double x = std::max(area.left(), std::min(corner.x(), area.right() - size.width()));
    const double y = std::max(area.top(), std::min(corner.y(), area.bottom() - size.height()));
    return QPointF(x, y);
}
} // namespace

QList<QRectF> ShownReadouts(const QGraphicsItem& area, const QGraphicsItem* leftOut)
{
    QList<QRectF> found;
    Collect(area, area, leftOut, false, found);
    return found;
}

QList<QRectF> ShownYieldingReadouts(const QGraphicsItem& area, const QGraphicsItem* leftOut)
{
    QList<QRectF> found;
    Collect(area, area, leftOut, true, found);
    return found;
}

namespace {
// The free corner nearest to the preferred one; false when there is none.
bool FindFreePlace(const QRectF& area, const QSizeF& size, const QPointF& preferred,
    const QList<QRectF>& taken, double gap, QPointF& best)
{
    const QPointF start = Inside(area, size, preferred);
    // The corners worth trying: the preferred one, the area's corners, and beside, above and below each
    // taken rectangle, at its edges' lines.
    QVector<double> xs { start.x(), area.left() + gap, area.right() - size.width() - gap };
    QVector<double> ys { start.y(), area.top() + gap, area.bottom() - size.height() - gap };
    for (const QRectF& other : taken) {
        xs << other.right() + gap + 1 << other.left() - gap - 1 - size.width() << other.left()
           << other.right() - size.width();
        ys << other.bottom() + gap + 1 << other.top() - gap - 1 - size.height() << other.top()
           << other.bottom() - size.height();
    }
    bool found = false;
    best = start;
    double bestDistance = 0;
    for (double x : xs) {
        for (double y : ys) {
            const QRectF box(QPointF(x, y), size);
            if (!area.contains(box) || !Clear(box, taken, gap))
                continue;
            const double distance = std::hypot(x - start.x(), y - start.y());
            if (!found || distance < bestDistance) {
                found = true;
                best = box.topLeft();
                bestDistance = distance;
            }
        }
    }
    return found;
}
} // namespace

QPointF FreePlace(
    const QRectF& area, const QSizeF& size, const QPointF& preferred, const QList<QRectF>& taken, double gap)
{
    QPointF place;
    FindFreePlace(area, size, preferred, taken, gap, place);
    return place;
}

namespace {
// The rectangles, in the box's parent's coordinates, that the box keeps clear of: every shown read-out
// (taken), and of those the ones that do not yield (proper).
void TakenPlaces(const QGraphicsItem& box, const QGraphicsItem& parent, const QGraphicsItem& scope,
    const QList<QRectF>& alsoTaken, QList<QRectF>& taken, QList<QRectF>& proper)
{
    taken = alsoTaken;
    proper = alsoTaken;
    const QList<QRectF> yielding = ShownYieldingReadouts(scope, &box);
    for (const QRectF& shown : ShownReadouts(scope, &box)) {
        taken << parent.mapRectFromItem(&scope, shown);
        if (!yielding.contains(shown))
            proper << taken.last();
    }
    // The plot's own read-outs beside the scope (its legend) are kept clear of too.
    if (const QGraphicsItem* plot = scope.parentItem()) {
        for (const QGraphicsItem* sibling : plot->childItems()) {
            if (sibling == &scope || sibling == &box || !sibling->isVisible() || !IsReadout(*sibling))
                continue;
            taken << parent.mapRectFromItem(sibling, sibling->boundingRect());
            if (!IsYieldingReadout(*sibling))
                proper << taken.last();
        }
    }
}
} // namespace

QPointF PlaceClear(
    QGraphicsItem& box, const QRectF& parentArea, const QGraphicsItem& scope, const QList<QRectF>& alsoTaken)
{
    QGraphicsItem* parent = box.parentItem();
    if (!parent)
        return box.pos();
    QList<QRectF> taken;
    QList<QRectF> proper;
    TakenPlaces(box, *parent, scope, alsoTaken, taken, proper);
    const QRectF own = box.boundingRect();
    const QPointF corner = box.pos() + own.topLeft();
    constexpr double gap = 4.0;
    QPointF place;
    if (!FindFreePlace(parentArea, own.size(), corner, taken, gap, place))
        place = FreePlace(parentArea, own.size(), corner, proper, gap);
    box.setPos(place - own.topLeft());
    return box.pos();
}

QPointF ClearPlaceOrStay(const QGraphicsItem& box, const QRectF& parentArea, const QGraphicsItem& scope,
    const QPointF& preferred, const QPointF& had)
{
    const QGraphicsItem* parent = box.parentItem();
    if (!parent)
        return preferred;
    QList<QRectF> taken;
    QList<QRectF> proper;
    TakenPlaces(box, *parent, scope, QList<QRectF>(), taken, proper);
    const QRectF own = box.boundingRect();
    constexpr double gap = 4.0;
    const auto freeAt = [&](const QPointF& corner) {
        const QRectF placed(corner, own.size());
        return parentArea.contains(placed) && Clear(placed, taken, gap);
    };
    const QPointF wanted = preferred + own.topLeft();
    const QPointF kept = had + own.topLeft();
    QPointF place;
    if (freeAt(wanted))
        place = wanted;
    else if (freeAt(kept))
        place = kept;
    else if (!FindFreePlace(parentArea, own.size(), wanted, taken, gap, place))
        place = FreePlace(parentArea, own.size(), wanted, proper, gap);
    return place - own.topLeft();
}

} // namespace ReadoutPlacement
