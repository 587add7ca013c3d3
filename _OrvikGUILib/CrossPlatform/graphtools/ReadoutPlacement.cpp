#include "_OrvikGUILib/CrossPlatform/graphtools/ReadoutPlacement.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ReadoutPlacement {

namespace {
constexpr int Readout = 1;
constexpr int YieldingReadout = 2;
constexpr int FollowingReadout = 3;
// The item data of a read-out that the placement moves (one a teacher dragged stays where it was put),
// of the place it was given among the others when the plot had no room for it, and of the read-outs it
// found no such place among.
constexpr int MovedKey = ReadoutKey + 1;
constexpr int GivenPlaceKey = ReadoutKey + 2;
constexpr int NoRoomAmongKey = ReadoutKey + 3;
} // namespace

void MarkAsReadout(QGraphicsItem& box)
{
    box.setData(ReadoutKey, Readout);
}

void MarkAsYieldingReadout(QGraphicsItem& box)
{
    box.setData(ReadoutKey, YieldingReadout);
}

void MarkAsFollowingReadout(QGraphicsItem& box)
{
    box.setData(ReadoutKey, FollowingReadout);
}

bool IsFollowingReadout(const QGraphicsItem& box)
{
    return box.data(ReadoutKey).toInt() == FollowingReadout;
}

QEvent::Type CoveredEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool IsReadout(const QGraphicsItem& box)
{
    return box.data(ReadoutKey).toInt() != 0;
}

bool IsYieldingReadout(const QGraphicsItem& box)
{
    return box.data(ReadoutKey).toInt() == YieldingReadout;
}

void MarkAsStaying(QGraphicsItem& box)
{
    box.setData(MovedKey, QVariant());
    box.setData(GivenPlaceKey, QVariant());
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

void CollectItems(const QGraphicsItem& item, const QGraphicsItem* leftOut, QList<QGraphicsItem*>& found)
{
    for (QGraphicsItem* child : item.childItems()) {
        if (child == leftOut || !child->isVisible())
            continue;
        if (IsReadout(*child))
            found << child;
        else
            CollectItems(*child, leftOut, found);
    }
}

// The shown read-outs under the scope and beside it in its parent (the plot's legend), but the box.
QList<QGraphicsItem*> ShownItems(const QGraphicsItem& box, const QGraphicsItem& scope)
{
    QList<QGraphicsItem*> shown;
    CollectItems(scope, &box, shown);
    if (const QGraphicsItem* plot = scope.parentItem()) {
        for (QGraphicsItem* sibling : plot->childItems()) {
            if (sibling != &scope && sibling != &box && sibling->isVisible() && IsReadout(*sibling))
                shown << sibling;
        }
    }
    return shown;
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
// Up to that many free corners, nearest to the preferred one first, or the topmost first and of those the
// leftmost, as a page is read.
QList<QPointF> FreeCorners(const QRectF& area, const QSizeF& size, const QPointF& preferred,
    const QList<QRectF>& taken, double gap, int most, bool readingOrder = false)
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
    QList<QPair<double, QPointF>> found;
    for (double x : xs) {
        for (double y : ys) {
            const QRectF box(QPointF(x, y), size);
            if (area.contains(box) && Clear(box, taken, gap))
                found.append(
                    { readingOrder ? y * 1e6 + x : std::hypot(x - start.x(), y - start.y()), box.topLeft() });
        }
    }
    std::stable_sort(found.begin(), found.end(),
        [](const QPair<double, QPointF>& a, const QPair<double, QPointF>& b) { return a.first < b.first; });
    QList<QPointF> corners;
    for (int i = 0; i < found.size() && corners.size() < most; ++i) {
        if (!corners.contains(found[i].second))
            corners << found[i].second;
    }
    return corners;
}

// The free corner nearest to the preferred one; false when there is none.
bool FindFreePlace(const QRectF& area, const QSizeF& size, const QPointF& preferred,
    const QList<QRectF>& taken, double gap, QPointF& best)
{
    const QList<QPointF> corners = FreeCorners(area, size, preferred, taken, gap, 1);
    best = corners.isEmpty() ? Inside(area, size, preferred) : corners.first();
    return !corners.isEmpty();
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
// (taken), of those the ones that do not yield (proper), and of those the ones that do not follow a value
// either (fixed).
void TakenPlaces(const QGraphicsItem& box, const QGraphicsItem& parent, const QGraphicsItem& scope,
    const QList<QRectF>& alsoTaken, QList<QRectF>& taken, QList<QRectF>& proper,
    QList<QRectF>* fixed = nullptr)
{
    taken = alsoTaken;
    proper = alsoTaken;
    if (fixed)
        *fixed = alsoTaken;
    for (const QGraphicsItem* item : ShownItems(box, scope)) {
        const QRectF place = parent.mapRectFromItem(item, item->boundingRect());
        taken << place;
        if (IsYieldingReadout(*item))
            continue;
        proper << place;
        if (fixed && !IsFollowingReadout(*item))
            *fixed << place;
    }
}
} // namespace

namespace {
// The sizes a read-out tries, largest first: its own, then smaller ones down to half, so that a plot too
// small for every read-out at its size still shows each apart from the others.
constexpr double Scales[] = { 1.0, 0.9, 0.8, 0.7, 0.6, 0.5 };
constexpr double Gap = 4.0;

// The free corner and the scale of a box of that (unscaled) size nearest to the corner: clear of every
// taken rectangle at the largest scale that has room, else clear of those that do not yield; 0 when
// there is no such place at all, the corner then moved inside the area at the smallest scale.
double FindScaledPlace(const QRectF& area, const QSizeF& size, const QPointF& corner,
    const QList<QRectF>& taken, const QList<QRectF>& proper, QPointF& place)
{
    for (double scale : Scales) {
        if (FindFreePlace(area, size * scale, corner, taken, Gap, place)
            || FindFreePlace(area, size * scale, corner, proper, Gap, place))
            return scale;
    }
    place = Inside(area, size * Scales[std::size(Scales) - 1], corner);
    return 0.0;
}
} // namespace

namespace {
// Sends the covered event to the read-outs the box lies on, or only to those that follow a value.
void TellCoveredOnes(const QGraphicsItem& box, const QGraphicsItem& scope, bool onlyFollowing);
} // namespace

namespace {
// Whether the boxes that follow a value, those the box would lie on, each still find a place (at half their
// size at the least) clear of the others and of it.
bool LeavesRoom(const QRectF& area, const QRectF& placed, QList<QRectF> taken, const QList<QRectF>& following)
{
    taken << placed;
    QList<QRectF> moving;
    for (const QRectF& other : following)
        (other.intersects(placed) ? moving : taken) << other;
    for (const QRectF& other : moving) {
        bool found = false;
        for (double scale : Scales) {
            QPointF corner;
            if (FindFreePlace(area, other.size() * scale, other.topLeft(), taken, Gap, corner)) {
                taken << QRectF(corner, other.size() * scale);
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// The scale and place of a box with no room among all the read-outs: among those that stand where they
// are, where those it covers that follow a value find room again; 0 when there is no such place.
double PlaceAmongFixed(const QGraphicsItem& box, const QGraphicsItem& parent, const QGraphicsItem& scope,
    const QRectF& area, const QSizeF& size, const QPointF& corner, const QList<QRectF>& fixed, QPointF& place)
{
    QList<QRectF> following;
    for (const QGraphicsItem* item : ShownItems(box, scope)) {
        if (IsFollowingReadout(*item))
            following << parent.mapRectFromItem(item, item->boundingRect());
    }
    // A few of the nearest places at each size are enough: the read-outs of a plot are few.
    constexpr int Tried = 8;
    for (double scale : Scales) {
        for (const QPointF& free : FreeCorners(area, size * scale, corner, fixed, Gap, Tried)) {
            if (LeavesRoom(area, QRectF(free, size * scale), fixed, following)) {
                place = free;
                return scale;
            }
        }
    }
    return 0.0;
}
} // namespace

namespace {
// A read-out of the plot as the arrangement sees it, in the placed box's parent's coordinates.
struct Piece
{
    QGraphicsItem* mItem = nullptr;
    // Its own rectangle, unscaled, and where it stands (or wants to).
    QRectF mOwn;
    QRectF mAt;
    bool mMoves = false;
};

// Every moving piece at one scale, the largest that lets each stand apart inside the area: the tallest
// first, each at the free corner nearest to where it stands, or else, where that leaves no room for a
// later one, as a page is read. The scale, 0 when even half their size leaves one without room.
double Arrange(const QRectF& area, QList<Piece>& pieces, const QList<QRectF>& fixed)
{
    QList<int> order;
    QList<QRectF> standing = fixed;
    for (int i = 0; i < pieces.size(); ++i)
        pieces[i].mMoves ? order.append(i) : standing.append(pieces[i].mAt);
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return pieces[a].mOwn.height() > pieces[b].mOwn.height(); });
    for (double scale : Scales) {
        for (bool readingOrder : { false, true }) {
            QList<QRectF> taken = standing;
            QList<QRectF> places;
            for (int i : order) {
                const QSizeF size = pieces[i].mOwn.size() * scale;
                const QList<QPointF> free
                    = FreeCorners(area, size, pieces[i].mAt.topLeft(), taken, Gap, 1, readingOrder);
                if (free.isEmpty())
                    break;
                places << QRectF(free.first(), size);
                taken << places.last();
            }
            if (places.size() < order.size())
                continue;
            for (int k = 0; k < order.size(); ++k)
                pieces[order[k]].mAt = places[k];
            return scale;
        }
    }
    return 0.0;
}

// What the arrangement was asked for, so that a plot with no room for its read-outs is not searched again
// at each of their events.
QString Signature(const QRectF& area, const QList<Piece>& pieces, const QList<QRectF>& fixed)
{
    QString text;
    QDebug(&text) << area << fixed;
    for (const Piece& piece : pieces)
        QDebug(&text) << piece.mOwn.size() << piece.mMoves << (piece.mMoves ? QRectF() : piece.mAt);
    return text;
}

// The place a box was given, taken once: its corner and scale while its size is what it was given for and
// the place is still free of the read-outs that are not about to take theirs (one may have moved since).
bool TakeGivenPlace(
    QGraphicsItem& box, const QRectF& area, const QGraphicsItem& scope, QPointF& corner, double& scale)
{
    const QVariantList given = box.data(GivenPlaceKey).toList();
    if (given.isEmpty())
        return false;
    box.setData(GivenPlaceKey, QVariant());
    const QGraphicsItem* parent = box.parentItem();
    if (!parent || given.size() != 3 || given[2].toSizeF() != box.boundingRect().size())
        return false;
    const QRectF place(given[0].toPointF(), given[2].toSizeF() * given[1].toDouble());
    if (!area.contains(place))
        return false;
    for (const QGraphicsItem* item : ShownItems(box, scope)) {
        if (!IsYieldingReadout(*item) && !item->data(GivenPlaceKey).isValid()
            && place.intersects(parent->mapRectFromItem(item, item->boundingRect())))
            return false;
    }
    corner = place.topLeft();
    scale = given[1].toDouble();
    return true;
}

// Where no place is free for the box even at half its size, every read-out of the plot that the placement
// moves (the statistics, and the boxes placed clear of the others that no teacher dragged) is arranged
// again at one smaller size around those that stay (the legend, a dragged box), so that each stands
// apart inside the plot. The box takes its place at once, and each of the others from the event loop,
// all in one turn. False, and nothing moved, where even so there is no room.
bool ArrangeAll(QGraphicsItem& box, const QRectF& area, const QGraphicsItem& scope, const QPointF& corner,
    const QList<QRectF>& alsoTaken, QPointF& place, double& scale)
{
    QGraphicsItem* parent = box.parentItem();
    if (!parent)
        return false;
    const QRectF own = box.boundingRect();
    QList<Piece> pieces { { &box, own, QRectF(corner, own.size()), true } };
    const QList<QGraphicsItem*> shown = ShownItems(box, scope);
    // A plot's read-outs are few; so many that they have no room at half their size are left as they are
    // rather than searched among at each of their events.
    constexpr int Most = 16;
    if (shown.size() >= Most)
        return false;
    for (QGraphicsItem* item : shown) {
        if (IsYieldingReadout(*item))
            continue;
        const bool inScope = scope.isAncestorOf(item);
        const bool moves = inScope && item->toGraphicsObject()
            && (IsFollowingReadout(*item) || item->data(MovedKey).toBool());
        pieces.append(
            { item, item->boundingRect(), parent->mapRectFromItem(item, item->boundingRect()), moves });
    }
    const QString asked = Signature(area, pieces, alsoTaken);
    if (box.data(NoRoomAmongKey).toString() == asked)
        return false;
    const double arranged = Arrange(area, pieces, alsoTaken);
    if (arranged == 0.0) {
        box.setData(NoRoomAmongKey, asked);
        return false;
    }
    box.setData(NoRoomAmongKey, QVariant());
    place = pieces.first().mAt.topLeft();
    scale = arranged;
    QList<QPointer<QGraphicsObject>> told;
    for (int i = 1; i < pieces.size(); ++i) {
        if (!pieces[i].mMoves)
            continue;
        QGraphicsItem* item = pieces[i].mItem;
        const QPointF at = item->parentItem()->mapFromItem(parent, pieces[i].mAt.topLeft());
        item->setData(GivenPlaceKey, QVariantList { at, arranged, pieces[i].mOwn.size() });
        told << item->toGraphicsObject();
    }
    // Told from the event loop, all in one go, so that no paint comes between them: the one placed may be
    // in the middle of its own placing. Only one that still has a given place is told, so that one given a
    // place again is not placed twice.
    QTimer::singleShot(0, QCoreApplication::instance(), [told] {
        for (const QPointer<QGraphicsObject>& other : told) {
            if (!other || !other->data(GivenPlaceKey).isValid())
                continue;
            QEvent covered(CoveredEvent());
            QCoreApplication::sendEvent(other, &covered);
            // One that did not take it (hidden meanwhile) searches afresh when it is placed next.
            if (other)
                other->setData(GivenPlaceKey, QVariant());
        }
    });
    return true;
}
} // namespace

QPointF PlaceClear(
    QGraphicsItem& box, const QRectF& parentArea, const QGraphicsItem& scope, const QList<QRectF>& alsoTaken)
{
    QGraphicsItem* parent = box.parentItem();
    if (!parent)
        return box.pos();
    box.setData(MovedKey, true);
    const QRectF own = box.boundingRect();
    QPointF place;
    double scale = 0.0;
    bool covers = false;
    if (!TakeGivenPlace(box, parentArea, scope, place, scale)) {
        QList<QRectF> taken;
        QList<QRectF> proper;
        QList<QRectF> fixed;
        TakenPlaces(box, *parent, scope, alsoTaken, taken, proper, &fixed);
        const QPointF corner = box.pos() + own.topLeft() * box.scale();
        for (double at : Scales) {
            if (FindFreePlace(parentArea, own.size() * at, corner, taken, Gap, place)
                || FindFreePlace(parentArea, own.size() * at, corner, proper, Gap, place)) {
                scale = at;
                break;
            }
        }
        // No room even so: among the boxes that stand where they are, and those that follow a value move;
        // else all of the plot's read-outs are arranged again; else it lies among the fixed ones.
        if (scale == 0.0) {
            scale = PlaceAmongFixed(box, *parent, scope, parentArea, own.size(), corner, fixed, place);
            covers = scale != 0.0;
        }
        if (scale == 0.0 && !ArrangeAll(box, parentArea, scope, corner, alsoTaken, place, scale)) {
            covers = true;
            scale = FindScaledPlace(parentArea, own.size(), corner, fixed, fixed, place);
            if (scale == 0.0)
                scale = Scales[std::size(Scales) - 1];
        }
    }
    // Scaled about its own origin, as the places are worked out; set only when it changes.
    if (box.transformOriginPoint() != QPointF())
        box.setTransformOriginPoint(QPointF());
    if (box.scale() != scale)
        box.setScale(scale);
    box.setPos(place - own.topLeft() * scale);
    if (covers)
        TellCoveredOnes(box, scope, true);
    return box.pos();
}

void TellCovered(const QGraphicsItem& box, const QGraphicsItem& scope)
{
    TellCoveredOnes(box, scope, false);
}

namespace {
void TellCoveredOnes(const QGraphicsItem& box, const QGraphicsItem& scope, bool onlyFollowing)
{
    const QRectF place = box.sceneBoundingRect();
    for (QGraphicsItem* item : ShownItems(box, scope)) {
        const QRectF shared = place.intersected(item->sceneBoundingRect());
        QGraphicsObject* other = item->toGraphicsObject();
        if (!other || shared.width() <= 0.5 || shared.height() <= 0.5
            || (onlyFollowing && !IsFollowingReadout(*item)))
            continue;
        // Told from the event loop: the one that lies on it may be in the middle of its own placing.
        QTimer::singleShot(0, other, [other] {
            QEvent covered(CoveredEvent());
            QCoreApplication::sendEvent(other, &covered);
        });
    }
}
} // namespace

QPointF ClearPlaceOrStay(QGraphicsItem& box, const QRectF& parentArea, const QGraphicsItem& scope,
    const QPointF& preferred, const QPointF& had, double* scale)
{
    const QGraphicsItem* parent = box.parentItem();
    if (!parent)
        return preferred;
    const QRectF own = box.boundingRect();
    QPointF place;
    if (scale && TakeGivenPlace(box, parentArea, scope, place, *scale))
        return place - own.topLeft() * *scale;
    QList<QRectF> taken;
    QList<QRectF> proper;
    TakenPlaces(box, *parent, scope, QList<QRectF>(), taken, proper);
    const double shown = scale ? box.scale() : 1.0;
    const auto freeAt = [&](const QPointF& corner, double at) {
        const QRectF placed(corner, own.size() * at);
        return parentArea.contains(placed) && Clear(placed, taken, Gap);
    };
    // Where it prefers, else where it is, at its full size.
    place = preferred + own.topLeft();
    bool found = freeAt(place, 1.0);
    if (!found && freeAt(had + own.topLeft(), 1.0)) {
        place = had + own.topLeft();
        found = true;
    }
    // Made smaller, it stays so where it is until one of those places has room for it at its size:
    // statistics come many times a second, and a search of the whole plot at each would cost every
    // box of a crowded plot a search per event.
    if (!found && scale && shown < 1.0 && freeAt(had + own.topLeft() * shown, shown)) {
        *scale = shown;
        return had;
    }
    // Else the nearest place free at its size.
    found = found || FindFreePlace(parentArea, own.size(), preferred + own.topLeft(), taken, Gap, place);
    if (found) {
        if (scale)
            *scale = 1.0;
        return place - own.topLeft();
    }
    if (!scale)
        return FreePlace(parentArea, own.size(), preferred + own.topLeft(), proper, Gap) - own.topLeft();
    // Else smaller; else with the plot's other read-outs arranged again; else inside the plot, on others.
    const QPointF corner = preferred + own.topLeft();
    *scale = FindScaledPlace(parentArea, own.size(), corner, taken, proper, place);
    if (*scale == 0.0 && !ArrangeAll(box, parentArea, scope, corner, QList<QRectF>(), place, *scale))
        *scale = Scales[std::size(Scales) - 1];
    return place - own.topLeft() * *scale;
}

} // namespace ReadoutPlacement
