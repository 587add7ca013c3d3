#pragma once
#include <QEvent>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QGraphicsItem;

// Where a tool's read-out box goes when it is first shown: inside the plot's data area and clear of the
// read-outs already shown there, so that a teacher can read every one.
namespace ReadoutPlacement {

// The key of the item data that marks a box as a read-out.
constexpr int ReadoutKey = 0x52454144;

// Marks the box as a read-out that later ones keep clear of.
void MarkAsReadout(QGraphicsItem& box);
// Marks a box (a range drawn over the data) that later read-outs keep clear of while the area has
// room for that, and cover rather than a read-out proper when it has not.
void MarkAsYieldingReadout(QGraphicsItem& box);
// Marks a box that follows a value (a statistic at its line): a read-out that finds no room at all may
// take its place, and it then moves to another.
void MarkAsFollowingReadout(QGraphicsItem& box);
// Marks a read-out a teacher put where it is: the placement no longer moves it to make room for others.
void MarkAsStaying(QGraphicsItem& box);
bool IsReadout(const QGraphicsItem& box);
bool IsYieldingReadout(const QGraphicsItem& box);
bool IsFollowingReadout(const QGraphicsItem& box);
// The event a read-out is sent when another now lies on it: its owner places it again.
QEvent::Type CoveredEvent();
// Sends the covered event to each read-out under the scope, and beside it in the scope's parent, that the
// box lies on.
void TellCovered(const QGraphicsItem& box, const QGraphicsItem& scope);
// The rectangles, in the area's coordinates, of the read-outs shown under the area, but the one left
// out (and anything under it).
QList<QRectF> ShownReadouts(const QGraphicsItem& area, const QGraphicsItem* leftOut);
// Those of the shown read-outs that yield.
QList<QRectF> ShownYieldingReadouts(const QGraphicsItem& area, const QGraphicsItem* leftOut);
// The top left corner, inside the area, of a box of that size that covers none of the taken rectangles
// (kept a gap apart), the nearest such corner to the preferred one; the preferred corner moved inside
// the area when there is no such place.
QPointF FreePlace(const QRectF& area, const QSizeF& size, const QPointF& preferred,
    const QList<QRectF>& taken, double gap = 4.0);
// The box moved, within the area (in its parent's coordinates), to its free place among the read-outs
// shown under the scope (the plot's data area, which a tool's own item may stand between) and those
// marked beside it in the scope's parent (the plot's legend), or among those that do not yield when there
// is no such place; where neither has room at its size, the box is made smaller (down to half) until it
// finds one, and back to its size once there is room. Where there is none even so, it takes the place of
// following read-outs, which are told to move; where that leaves them no room, the plot's read-outs that
// the placement moves are arranged again at one smaller size, and told to take their places. Its position
// unchanged without a parent. Returns the new position in the parent's coordinates. Rectangles in the
// box's parent's coordinates that it must leave free too (the point it reads out).
QPointF PlaceClear(QGraphicsItem& box, const QRectF& parentArea, const QGraphicsItem& scope,
    const QList<QRectF>& alsoTaken = QList<QRectF>());

// Where a box that follows a value (a statistic at its line) goes, in its parent's coordinates: at the
// place it prefers when that is free, else where it is (had) when that is still free, so that two boxes do
// not trade places as their values move; else where PlaceClear would put it. The box is not moved. With
// a scale to fill in, a box that finds no room at its size may take a smaller one there, as PlaceClear
// makes it, and the plot's read-outs may be arranged again for it; the scale it has counts for where it
// is.
QPointF ClearPlaceOrStay(QGraphicsItem& box, const QRectF& parentArea, const QGraphicsItem& scope,
    const QPointF& preferred, const QPointF& had, double* scale = nullptr);

} // namespace ReadoutPlacement
