#include "_OrvikGUILib/CrossPlatform/plot/model/ZReadoutLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using Box = ZReadoutLayout::Box;
using Place = ZReadoutLayout::Place;

// The corner moved just far enough for a box of that size to lie inside the area (its top left corner
// at the area's when it is larger).
QPointF InsideArea(const QRectF& area, const QSizeF& size, const QPointF& corner)
{
    const double x = std::max(area.left(), std::min(corner.x(), area.right() - size.width()));
    const double y = std::max(area.top(), std::min(corner.y(), area.bottom() - size.height()));
    return QPointF(x, y);
}

bool Fits(const QRectF& area, const QSizeF& size)
{
    return size.width() <= area.width() && size.height() <= area.height();
}

// How many of the drawn points a place covers: counted one by one for a graph of few points, by a grid
// of small cells (each holding whether a point reaches into it) for one of many.
class PointCover
{
public:
    PointCover(const QRectF& area, const QVector<QRectF>& points)
        : mArea(area)
        , mPoints(points)
    {
        if (points.size() <= FewPoints || area.isEmpty())
            return;
        mColumns = std::max(1, int(std::ceil(area.width() / Cell)));
        mRows = std::max(1, int(std::ceil(area.height() / Cell)));
        std::vector<int> marked(size_t(mColumns) * size_t(mRows), 0);
        for (const QRectF& point : points) {
            const QRect cells = CellsOf(point);
            for (int row = cells.top(); row <= cells.bottom(); ++row)
                for (int column = cells.left(); column <= cells.right(); ++column)
                    marked[size_t(row) * size_t(mColumns) + size_t(column)] = 1;
        }
        // Sums of the cells above and left of each corner, so that a rectangle of cells costs four reads.
        mSums.assign(size_t(mColumns + 1) * size_t(mRows + 1), 0);
        for (int row = 0; row < mRows; ++row)
            for (int column = 0; column < mColumns; ++column)
                mSums[Index(row + 1, column + 1)] = marked[size_t(row) * size_t(mColumns) + size_t(column)]
                    + mSums[Index(row, column + 1)] + mSums[Index(row + 1, column)]
                    - mSums[Index(row, column)];
    }

    bool IsEmpty() const { return mPoints.isEmpty(); }
    int Count() const { return int(mPoints.size()); }

    int Covered(const QRectF& place) const
    {
        if (mSums.empty()) {
            int covered = 0;
            for (const QRectF& point : mPoints)
                covered += place.intersects(point) ? 1 : 0;
            return covered;
        }
        const QRect cells = CellsOf(place);
        if (cells.isEmpty())
            return 0;
        return mSums[Index(cells.bottom() + 1, cells.right() + 1)]
            - mSums[Index(cells.top(), cells.right() + 1)] - mSums[Index(cells.bottom() + 1, cells.left())]
            + mSums[Index(cells.top(), cells.left())];
    }

private:
    static constexpr int FewPoints = 256;
    static constexpr double Cell = 4.0;

    size_t Index(int row, int column) const { return size_t(row) * size_t(mColumns + 1) + size_t(column); }
    // The cells a rectangle reaches into, clipped to the grid; empty when it lies outside.
    QRect CellsOf(const QRectF& rect) const
    {
        const int left = std::max(0, int(std::floor((rect.left() - mArea.left()) / Cell)));
        const int top = std::max(0, int(std::floor((rect.top() - mArea.top()) / Cell)));
        const int right = std::min(mColumns - 1, int(std::ceil((rect.right() - mArea.left()) / Cell)) - 1);
        const int bottom = std::min(mRows - 1, int(std::ceil((rect.bottom() - mArea.top()) / Cell)) - 1);
        if (left > right || top > bottom)
            return QRect();
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }

    QRectF mArea;
    QVector<QRectF> mPoints;
    int mColumns = 0;
    int mRows = 0;
    std::vector<int> mSums;
};

// What a place costs a box, compared tier by tier: lying on a yielding box, then the points it hides,
// then its distance from the wish; equal places go by reading order.
struct Cost
{
    bool mOnYielding = false;
    int mPoints = 0;
    double mDistance = 0.0;
    double mY = 0.0;
    double mX = 0.0;

    bool IsPerfect() const { return !mOnYielding && mPoints == 0; }
    bool operator<(const Cost& other) const
    {
        if (mOnYielding != other.mOnYielding)
            return !mOnYielding;
        if (mPoints != other.mPoints)
            return mPoints < other.mPoints;
        if (mDistance != other.mDistance)
            return mDistance < other.mDistance;
        if (mY != other.mY)
            return mY < other.mY;
        return mX < other.mX;
    }
};

class Arrangement
{
public:
    explicit Arrangement(const ZReadoutLayout::Input& input)
        : mInput(input)
        , mPoints(input.mArea, input.mPoints)
    {
    }

    // Places every box with none larger than the cap, each nearest its wish or, packed, as a page is
    // read; false when one found no free place even at its smallest size (it then lies where it covers
    // the least of the others).
    bool Run(double cap, bool packed, const QVector<int>& order, QVector<Place>& places) const
    {
        places = QVector<Place>(mInput.mBoxes.size());
        QVector<QRectF> taken;
        for (int index = 0; index < mInput.mBoxes.size(); ++index) {
            const Box& box = mInput.mBoxes[index];
            if (!box.mStays)
                continue;
            places[index] = { InsideArea(mInput.mArea, box.mSize, box.mWish), 1.0 };
            taken << QRectF(places[index].mTopLeft, box.mSize);
        }
        bool all = true;
        for (int index : order) {
            const Box& box = mInput.mBoxes[index];
            bool free = false;
            places[index] = PlaceBox(box, cap, packed, taken, free);
            all = all && free;
            taken << QRectF(places[index].mTopLeft, box.mSize * places[index].mScale);
        }
        return all;
    }

private:
    // The sizes the box may take under the cap, largest first; its smallest when none is that small.
    static QVector<double> ScalesUnder(const Box& box, double cap)
    {
        QVector<double> scales;
        for (double scale : box.mScales) {
            if (scale <= cap + 1e-9)
                scales << scale;
        }
        if (scales.isEmpty() && !box.mScales.isEmpty())
            scales << *std::min_element(box.mScales.begin(), box.mScales.end());
        if (scales.isEmpty())
            scales << 1.0;
        std::sort(scales.begin(), scales.end(), std::greater<double>());
        return scales;
    }

    Place PlaceBox(const Box& box, double cap, bool packed, const QVector<QRectF>& taken, bool& free) const
    {
        const QVector<double> scales = ScalesUnder(box, cap);
        for (double scale : scales) {
            const QSizeF size = box.mSize * scale;
            if (!Fits(mInput.mArea, size))
                continue;
            QPointF corner;
            if (Best(box, size, taken, false, packed, corner)) {
                free = true;
                return { corner, scale };
            }
        }
        free = false;
        const double smallest = scales.last();
        const QSizeF size = box.mSize * smallest;
        QPointF corner = InsideArea(mInput.mArea, size, box.mWish);
        if (Fits(mInput.mArea, size))
            Best(box, size, taken, true, packed, corner);
        return { corner, smallest };
    }

    // The corners worth trying for a box of that size: its wish, the area's edges, beside each box and
    // point it must keep clear of, and for a box that keeps off many points a grid over the area.
    QVector<QPointF> Candidates(
        const Box& box, const QSizeF& size, const QVector<QRectF>& taken, bool packed) const
    {
        const QRectF& area = mInput.mArea;
        const double gap = mInput.mGap;
        const QPointF start = InsideArea(area, size, box.mWish);
        QVector<double> xs { start.x(), area.left(), area.right() - size.width() };
        QVector<double> ys { start.y(), area.top(), area.bottom() - size.height() };
        const auto beside = [&](const QRectF& other, bool aligned) {
            xs << std::ceil(other.right() + gap) << std::floor(other.left() - gap - size.width());
            ys << std::ceil(other.bottom() + gap) << std::floor(other.top() - gap - size.height());
            if (aligned) {
                xs << other.left() << other.right() - size.width();
                ys << other.top() << other.bottom() - size.height();
            }
        };
        for (const QRectF& other : taken)
            beside(other, true);
        if (box.mAvoidsYielding) {
            for (const QRectF& other : mInput.mYielding)
                beside(other, true);
        }
        if (!box.mOwnPoint.isEmpty())
            beside(box.mOwnPoint, false);
        if (box.mAvoidsPoints && !mPoints.IsEmpty()) {
            constexpr int FewPoints = 64;
            if (mPoints.Count() <= FewPoints) {
                for (const QRectF& point : mInput.mPoints)
                    beside(point, false);
            }
            const double step = std::max(8.0, std::min(size.width(), size.height()) / 4.0);
            for (double x = area.left(); x <= area.right() - size.width(); x += step)
                xs << x;
            for (double y = area.top(); y <= area.bottom() - size.height(); y += step)
                ys << y;
        }
        const auto tidy = [](QVector<double>& values, double low, double high) {
            QVector<double> kept;
            for (double value : values) {
                if (value >= low - 1e-9 && value <= high + 1e-9)
                    kept << std::max(low, std::min(value, high));
            }
            std::sort(kept.begin(), kept.end());
            kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
            values = kept;
        };
        tidy(xs, area.left(), area.right() - size.width());
        tidy(ys, area.top(), area.bottom() - size.height());
        QVector<QPointF> corners;
        corners.reserve(xs.size() * ys.size());
        for (double y : ys)
            for (double x : xs)
                corners << QPointF(x, y);
        // Nearest first (packed, as read: they are so already): the first place that lies on nothing and
        // hides nothing is the answer.
        if (!packed) {
            std::stable_sort(corners.begin(), corners.end(), [&](const QPointF& a, const QPointF& b) {
                return std::hypot(a.x() - start.x(), a.y() - start.y())
                    < std::hypot(b.x() - start.x(), b.y() - start.y());
            });
        }
        return corners;
    }

    // The best free corner for the box at that size; with overlap allowed, the one that covers the
    // least of the others. False when none is free.
    bool Best(const Box& box, const QSizeF& size, const QVector<QRectF>& taken, bool allowOverlap,
        bool packed, QPointF& corner) const
    {
        const QPointF start = InsideArea(mInput.mArea, size, box.mWish);
        bool found = false;
        double leastOverlap = 0.0;
        Cost best;
        for (const QPointF& at : Candidates(box, size, taken, packed)) {
            const QRectF place(at, size);
            const QRectF grown = place.adjusted(-mInput.mGap, -mInput.mGap, mInput.mGap, mInput.mGap);
            double overlap = 0.0;
            for (const QRectF& other : taken) {
                if (grown.intersects(other)) {
                    const QRectF shared = place.intersected(other);
                    overlap += std::max(1.0, shared.width() * shared.height());
                }
            }
            if (!box.mOwnPoint.isEmpty() && place.intersects(box.mOwnPoint))
                overlap += 1.0;
            if (overlap > 0.0 && !allowOverlap)
                continue;
            Cost cost;
            if (box.mAvoidsYielding) {
                cost.mOnYielding = std::any_of(mInput.mYielding.begin(), mInput.mYielding.end(),
                    [&](const QRectF& other) { return place.intersects(other); });
            }
            cost.mPoints = box.mAvoidsPoints ? mPoints.Covered(place) : 0;
            cost.mDistance = packed ? 0.0 : std::hypot(at.x() - start.x(), at.y() - start.y());
            cost.mY = at.y();
            cost.mX = at.x();
            const bool better = !found || overlap < leastOverlap || (overlap == leastOverlap && cost < best);
            if (better) {
                found = true;
                leastOverlap = overlap;
                best = cost;
                corner = at;
                if (!allowOverlap && cost.IsPerfect())
                    break;
            }
        }
        return found;
    }

    const ZReadoutLayout::Input& mInput;
    PointCover mPoints;
};

// The movable boxes in the order they take their places: by kind, then from the top down as they wish
// (so that boxes wishing a column stack in it), then by key and size, so that the order they were listed
// in does not count.
QVector<int> PlacingOrder(const QVector<Box>& boxes)
{
    QVector<int> order;
    for (int index = 0; index < boxes.size(); ++index) {
        if (!boxes[index].mStays)
            order << index;
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Box& one = boxes[a];
        const Box& other = boxes[b];
        if (one.mKind != other.mKind)
            return one.mKind < other.mKind;
        if (one.mWish.y() != other.mWish.y())
            return one.mWish.y() < other.mWish.y();
        if (one.mWish.x() != other.mWish.x())
            return one.mWish.x() < other.mWish.x();
        if (one.mKey != other.mKey)
            return one.mKey < other.mKey;
        if (one.mSize.height() != other.mSize.height())
            return one.mSize.height() > other.mSize.height();
        return one.mSize.width() > other.mSize.width();
    });
    return order;
}

} // namespace

QVector<ZReadoutLayout::Place> ZReadoutLayout::Compute(const Input& input)
{
    const QVector<int> order = PlacingOrder(input.mBoxes);
    // Caps on every box's size, largest first: where one box has no room at any size under a cap, all of
    // them are placed again, packed as a page is read, and then under the next cap, so that a crowded
    // plot shows each apart at the largest size it can rather than the last ones on the others.
    QVector<double> caps;
    for (int index : order)
        caps << input.mBoxes[index].mScales;
    std::sort(caps.begin(), caps.end(), std::greater<double>());
    caps.erase(std::unique(caps.begin(), caps.end()), caps.end());
    if (caps.isEmpty())
        caps << 1.0;
    const Arrangement arrangement(input);
    QVector<Place> places;
    for (double cap : caps) {
        for (bool packed : { false, true }) {
            if (arrangement.Run(cap, packed, order, places))
                return places;
        }
    }
    return places;
}
