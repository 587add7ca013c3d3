/*
 * Answers questions about a drawn series from the bundle's rows, the two axes and the row range
 * that ResetDrawing and RowsAppended maintain. Rows are read through ReadRow or in blocks, mapped
 * to pixels where a position matters, and then compared with the view or the mouse. The label
 * anchor is kept in axis values, while hit tests work in item pixels and squared distances.
 * NextPoint moves the same row cursor as paint, so the two share one position in the series.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

// What the plot area asks of a drawn series: its extents and margins, where its label goes, which row
// lies under the mouse, and the rows one by one.

namespace {

// The point of the segment a-b nearest to p, and whether it lies inside the segment.
QPointF NearestOnSegment(const QPointF& a, const QPointF& b, const QPointF& p, bool& inside)
{
    const QPointF d = b - a;
    // Narrowing to float can turn a very tiny squared length into zero. Such a segment counts as a
    // single point, which also keeps the division below from dividing by zero.
    const float lengthSquared = float(d.x() * d.x() + d.y() * d.y());
    if (lengthSquared == 0.0f) {
        inside = true;
        return a;
    }
    // With a = (0,0), b = (10,0) and p = (4,3), t is 40 / 100 = 0.4 and the result is (4,0),
    // inside. With p = (12,3), t is 1.2, so the result is clamped to b and reported as outside.
    // The end b itself is outside too, while a is inside.
    const float t = float((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / lengthSquared;
    inside = t >= 0.0f && t < 1.0f;
    const double clamped = std::min(1.0, std::max(0.0, double(t)));
    return a + d * clamped;
}

// Kept squared to spare the square root, so limits compared with it must be squared pixels as
// well.
double SquaredDistance(const QPointF& a, const QPointF& b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

// The rows of one of the label anchor's reads.
constexpr int LabelAnchorBlockRows = 1024;

// Whether a point in pixels lies in the area (at its whole pixel), and whether its column does.
bool Shows(const QRectF& area, const QPointF& point)
{
    return area.contains(QPointF(int(point.x()), int(point.y())));
}

bool ShowsColumn(const QRectF& area, const QPointF& point)
{
    // The height is taken from the area's own centre, so only the column decides: a point far
    // above or below the view still passes if its x lies within it.
    return area.contains(QPointF(int(point.x()), area.center().y()));
}

QPointF AnchorValues(const ZDataValue& x, const ZDataValue& y)
{
    // NaN marks a coordinate whose value is imaginary, so the anchor can hold a usable x beside a
    // y that has none, or the reverse.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return QPointF(x.IsImaginary() ? nan : x.GetValue(), y.IsImaginary() ? nan : y.GetValue());
}
} // namespace

// Extents, margins and the label anchor

void ZTwoDimensionDataRender::ResetAreaTracking()
{
    // A negative area means that none has been recorded, so UpdateLabelAnchor goes by the rows
    // until one is. The paint that gets past the last row turns the tracking off again, and
    // ApplyDataChange calls this to start it anew.
    mLargestArea = -1.0;
    mLargestAreaRect = QRectF();
    mTrackLargestArea = true;
}

// Tries places in order: the middle of the largest selected area, the middle row, the row at the
// centre of the view, and the nearest row found in view. If the search finds none, the anchor
// stays at the middle row, even though that lies outside the view.
void ZTwoDimensionDataRender::UpdateLabelAnchor()
{
    // Rows 100 to 201 give 100 + 101 / 2 = 150. With no rows both ends are -1, so the middle is -1
    // as well; ReadRow refuses it and the centre of the plot area is used at the end.
    const int middle = mFirstRow + int((unsigned(mLastRow) - unsigned(mFirstRow)) / 2u);
    if (mShowAreaUnderCurve && mBundle && mBundle->HasSelection() && mLargestArea > 0.0 && mXAxis && mYAxis) {
        mLabelAnchor = QPointF(
            mXAxis->PixelToValue(mLargestAreaMidpoint.x()), mYAxis->PixelToValue(mLargestAreaMidpoint.y()));
        return;
    }
    ZDataValue x, y;
    if (ReadRow(middle, x, y)) {
        mLabelAnchor = AnchorValues(x, y);
        QPointF point;
        if (!MapToPixels(x, y, point) || Shows(boundingRect(), point))
            return;
        // Left or right of the view (an unevenly sampled run draws all of its rows), the search starts at
        // the row in the middle of the view, found by halving rather than by a walk of the run.
        int from = middle;
        if (!ShowsColumn(boundingRect(), point) && mXAxis) {
            const int reaching = DrawnRowReaching(mXAxis->PixelToValue(mArea.center().x()));
            ZDataValue rx, ry;
            if (reaching >= 0 && ReadRow(reaching, rx, ry)) {
                from = reaching;
                if (MapToPixels(rx, ry, point) && Shows(boundingRect(), point)) {
                    mLabelAnchor = AnchorValues(rx, ry);
                    return;
                }
            }
        }
        QPointF found;
        if (FindShownRowNear(from, found))
            mLabelAnchor = found;
        return;
    }
    // Reached when the middle row cannot be read, as with an empty range. Without both axes the
    // former anchor stays.
    if (mXAxis && mYAxis)
        mLabelAnchor
            = QPointF(mXAxis->PixelToValue(mArea.center().x()), mYAxis->PixelToValue(mArea.center().y()));
}

// Finds the first row whose x is no longer before the given one, in the direction the values run.
// It counts on x being ordered over the range. Returns -1 if the range is empty or a row it needs
// is unreadable or unusable, and the last row if the whole range comes before x.
int ZTwoDimensionDataRender::DrawnRowReaching(double x) const
{
    int low = mFirstRow;
    int high = mLastRow;
    ZDataValue lowX, highX, y;
    if (low < 0 || high < low || !std::isfinite(x) || !ReadRow(low, lowX, y) || !ReadRow(high, highX, y)
        || !lowX.IsUsable() || !highX.IsUsable())
        return -1;
    // The two end rows alone settle the direction, so a falling series is searched with the
    // comparison turned round.
    const bool rising = lowX.GetValue() <= highX.GetValue();
    const auto before = [&](double value) { return rising ? value < x : value > x; };
    if (!before(lowX.GetValue()))
        return low;
    if (before(highX.GetValue()))
        return high;
    // Invariant: the row low comes before x, the row high does not.
    while (high - low > 1) {
        // For x values 0, 1, 4, 9, 16 and a target of 5, the first probe is row 2 (4, before) and
        // the next is row 3 (9, not before). Low and high are then neighbours and row 3 is
        // returned.
        const int probe = low + (high - low) / 2;
        ZDataValue probeX;
        if (!ReadRow(probe, probeX, y) || !probeX.IsUsable())
            return -1;
        (before(probeX.GetValue()) ? low : high) = probe;
    }
    return high;
}

// The starting row itself is not tested, because UpdateLabelAnchor has already found it not
// showing.
bool ZTwoDimensionDataRender::FindShownRowNear(int from, QPointF& anchor) const
{
    if (!mBundle || mFirstRow < 0 || mLastRow < mFirstRow)
        return false;
    // A block of rows on each side of the row, the nearest first, then blocks at doubling distances: on
    // a run of any length the anchor is found in a few reads, or left where it was.
    QVector<ZDataValue> xs, ys;
    // Clamps the block to the drawn range and walks it from the end nearest the starting row, so
    // the first hit is the closest in that block. A failed read counts as nothing shown, and the
    // search goes on.
    const auto shownIn = [&](qint64 first, qint64 last, bool downwards) {
        first = std::max<qint64>(first, mFirstRow);
        last = std::min<qint64>(last, mLastRow);
        int count = int(last - first + 1);
        if (count < 1 || mBundle->GetRawDataRange2D(int(first), count, xs, ys) != 0)
            return false;
        const int rows = std::min({ count, int(xs.size()), int(ys.size()) });
        for (int k = 0; k < rows; ++k) {
            const int i = downwards ? rows - 1 - k : k;
            QPointF point;
            if (MapToPixels(xs[i], ys[i], point) && Shows(boundingRect(), point)) {
                anchor = AnchorValues(xs[i], ys[i]);
                return true;
            }
        }
        return false;
    };
    // Distances run 0, 1024, 2048, 4096. Above the starting row that reads offsets 1 to 1024, 1025
    // to 2048, 2049 to 3072 and then 4097 to 5120, so rows between the later blocks are passed
    // over. The 64-bit type lets the distance double past the int range before both sides run out.
    for (qint64 distance = 0;; distance = distance == 0 ? LabelAnchorBlockRows : 2 * distance) {
        const qint64 before = qint64(from) - 1 - distance;
        const qint64 after = qint64(from) + 1 + distance;
        if (before < mFirstRow && after > mLastRow)
            return false;
        if (before >= mFirstRow && shownIn(before - LabelAnchorBlockRows + 1, before, true))
            return true;
        if (after <= mLastRow && shownIn(after, after + LabelAnchorBlockRows - 1, false))
            return true;
    }
}

bool ZTwoDimensionDataRender::GetRowRangeBounds(
    QPointF& minimum, QPointF& maximum, bool& xFound, bool& yFound, int first, int last)
{
    // Both corners start inside out so that the first usable value replaces them. A direction
    // without usable values keeps these extremes, so a caller must look at xFound and yFound
    // before using its bounds.
    const double largest = std::numeric_limits<double>::max();
    minimum = QPointF(largest, largest);
    maximum = QPointF(-largest, -largest);
    xFound = false;
    yFound = false;
    if (!mBundle || first < 0 || last < first)
        return false;
    // Caps the work for a large change by keeping the newest rows. With 2000 points per paint,
    // rows 0 to 9999 shrink to 7999 to 9999, and the bounds cover those alone.
    if (qint64(last) - first > mPointsPerPaint)
        first = last - mPointsPerPaint;
    const auto widen = [&](const ZDataValue& x, const ZDataValue& y) {
        if (x.IsUsable()) {
            minimum.setX(std::min(minimum.x(), x.GetValue()));
            maximum.setX(std::max(maximum.x(), x.GetValue()));
            xFound = true;
        }
        if (y.IsUsable()) {
            minimum.setY(std::min(minimum.y(), y.GetValue()));
            maximum.setY(std::max(maximum.y(), y.GetValue()));
            yFound = true;
        }
    };
    // The rows of a live run arrive in blocks: one block read takes the bundle's locks once where a
    // read per row takes them for every row. Rows the block does not give are read one by one.
    int row = first;
    int count = last - first + 1;
    QVector<ZDataValue> xs, ys;
    if (mBundle->GetRawDataRange2D(first, count, xs, ys) == 0) {
        const int rows = std::min({ count, int(xs.size()), int(ys.size()) });
        for (int i = 0; i < rows; ++i)
            widen(xs[i], ys[i]);
        // Moves past what the block supplied, so the loop below reads just the remainder, or every
        // row if the block read failed.
        row += rows;
    }
    for (; row <= last; ++row) {
        ZDataValue x, y;
        if (ReadRow(row, x, y))
            widen(x, y);
    }
    return xFound || yFound;
}

// Leaves NaN in a direction whose uncertainty is not shown or whose statistics are missing.
// Without a bundle the arguments are not touched at all.
void ZTwoDimensionDataRender::GetUncertaintyExtents(QPointF& minimum, QPointF& maximum)
{
    if (!mBundle)
        return;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    minimum = QPointF(nan, nan);
    maximum = QPointF(nan, nan);
    // Side 0 of the bundle's error amounts is the lower one.
    auto widen = [this](int input, double& low, double& high) {
        const ZStatisticsRecord record = mBundle->GetInputStatistics(input);
        if (record.mStatistics.size() <= ZDataStatistics::Maximum)
            return;
        const bool percent = mBundle->GetInputAccuracyType(input) == 1;
        const double lower = mBundle->GetInputErrorAmount(input, 0);
        const double upper = mBundle->GetInputErrorAmount(input, 1);
        // Both statistics are tried for both ends because percentages grow with magnitude. With a
        // lower error of 200 percent, a minimum of 10 reaches down to -10 but a maximum of 100
        // reaches down to -100.
        for (int index : { int(ZDataStatistics::Minimum), int(ZDataStatistics::Maximum) }) {
            const ZPhysicalQuantity& quantity = record.mStatistics[index];
            if (!quantity.IsValid())
                continue;
            const double v = quantity.GetValue();
            // The absolute value keeps the amount positive for negative readings: at v = -200 with
            // 5 percent below and 10 above, the extent runs from -210 to -180.
            const double below = percent ? lower * 0.01 * std::fabs(v) : std::fabs(lower);
            const double above = percent ? upper * 0.01 * std::fabs(v) : std::fabs(upper);
            if (std::isnan(low) || v - below < low)
                low = v - below;
            if (std::isnan(high) || v + above > high)
                high = v + above;
        }
    };
    if (GetShowDependentUncertainty())
        widen(1, minimum.ry(), maximum.ry());
    if (GetShowIndependentUncertainty())
        widen(0, minimum.rx(), maximum.rx());
}

// Margins are in pixels, each side taking the largest need among the decorations shown. The result
// says whether any decoration is on, even if its margins are zero.
bool ZTwoDimensionDataRender::GetDecorationMargins(
    double& left, double& right, double& bottom, double& top) const
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    left = right = bottom = top = 0.0;
    if (p.mShowDataPoints)
        left = right = bottom = top = std::max(0, p.mDataPointSize);
    if (p.mShowDataSymbol) {
        left = std::max(left, double(p.mDataSymbolSize));
        right = std::max(right, double(p.mDataSymbolSize));
        bottom = std::max(bottom, double(p.mDataSymbolSize));
        top = std::max(top, double(p.mDataSymbolSize));
    }
    const bool statistics = p.mShowSelectedStatistics && !p.mShowTabularStatistics;
    if (statistics) {
        if (p.mShowMaximumStatistic)
            top = std::max(25.0, top);
        if (p.mShowMinimumStatistic)
            bottom = std::max(25.0, bottom);
    }
    return p.mShowDataPoints || p.mShowDataSymbol || statistics;
}

// Pixel margins become value spans through the axes as they stand at the call; ScrollAxisToData
// calls it after scrolling to the bare data. A missing axis leaves its direction unchanged.
bool ZTwoDimensionDataRender::ExpandByDecorationMargins(QPointF& minimum, QPointF& maximum)
{
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    if (!GetDecorationMargins(left, right, bottom, top))
        return false;
    if (mXAxis) {
        minimum.rx() -= mXAxis->PixelsToValueSpan(int(left));
        maximum.rx() += mXAxis->PixelsToValueSpan(int(right));
    }
    if (mYAxis) {
        minimum.ry() -= mYAxis->PixelsToValueSpan(int(bottom));
        maximum.ry() += mYAxis->PixelsToValueSpan(int(top));
    }
    return true;
}

// Hit tests

int ZTwoDimensionDataRender::PointNearRow(int row, const QPointF& scenePoint, double maximum, QPointF& point)
{
    // The limit is a squared pixel distance. The point is filled in as soon as the row maps, even
    // when it proves too far away and 0 is returned.
    if (!mBundle || !mXAxis || !mYAxis || row < 0)
        return 0;
    ZDataValue x, y;
    if (!ReadRow(row, x, y) || !MapToPixels(x, y, point))
        return 0;
    return SquaredDistance(point, mapFromScene(scenePoint)) < maximum ? 1 : 0;
}

// Returns 0 for no hit, 1 for the row's own point, 2 for the segment to the previous row and 3 for
// the one to the next. The nearest points may be written without a hit, so the flags decide which
// one counts.
int ZTwoDimensionDataRender::HitTestRow(int row, const QPointF& scenePoint, double maximum, bool withRowPoint,
    bool withSegments, QPointF& rowPoint, bool& previousHit, QPointF& previousNearest, bool& nextHit,
    QPointF& nextNearest)
{
    previousHit = false;
    nextHit = false;
    if (!mBundle || !mXAxis || !mYAxis || row < 0)
        return 0;
    ZDataValue x, y;
    if (!ReadRow(row, x, y) || !MapToPixels(x, y, rowPoint))
        return 0;
    const QPointF p = mapFromScene(scenePoint);
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    if (withRowPoint) {
        best = 1;
        bestDistance = SquaredDistance(rowPoint, p);
    }
    if (withSegments) {
        ZDataValue nx, ny;
        QPointF neighbour;
        if (ReadRow(row + 1, nx, ny) && MapToPixels(nx, ny, neighbour)) {
            bool inside = false;
            nextNearest = NearestOnSegment(rowPoint, neighbour, p, inside);
            const double distance = SquaredDistance(nextNearest, p);
            // The strict comparison lets the row's point win a tie, as when the nearest place on
            // the segment is the row itself. For the same reason the next segment, tested first,
            // wins over the previous one.
            if (inside && distance < bestDistance) {
                best = 3;
                bestDistance = distance;
            }
        }
        if (row > 0 && ReadRow(row - 1, nx, ny) && MapToPixels(nx, ny, neighbour)) {
            bool inside = false;
            previousNearest = NearestOnSegment(rowPoint, neighbour, p, inside);
            const double distance = SquaredDistance(previousNearest, p);
            if (inside && distance < bestDistance) {
                best = 2;
                bestDistance = distance;
            }
        }
    }
    // Written as a negation so that a distance that is NaN is refused too.
    if (best == 0 || !(bestDistance < maximum))
        return 0;
    previousHit = best == 2;
    nextHit = best == 3;
    return best;
}

// Considers the segments alone, so the code is 0, 2 or 3, and the point is left as it was on 0.
int ZTwoDimensionDataRender::NearestPointOnRow(
    int row, const QPointF& scenePoint, double maximum, QPointF& point)
{
    QPointF rowPoint, previousNearest, nextNearest;
    bool previousHit = false, nextHit = false;
    const int code = HitTestRow(
        row, scenePoint, maximum, false, true, rowPoint, previousHit, previousNearest, nextHit, nextNearest);
    if (previousHit)
        point = previousNearest;
    else if (nextHit)
        point = nextNearest;
    return code;
}

// Returns 1 with a row, 2 when the range is empty or used up, and 0 when something is missing or
// the row cannot be read. On 0 for an unreadable row the cursor stays, so the next call tries the
// same row.
int ZTwoDimensionDataRender::NextPoint(ZDataValue& x, ZDataValue& y)
{
    if (!mBundle || !mXAxis || !mYAxis)
        return 0;
    if (mNextRow == -1)
        mNextRow = mFirstRow;
    if (mNextRow < 0 || mNextRow > mLastRow)
        return 2;
    if (!ReadRow(mNextRow, x, y))
        return 0;
    ++mNextRow;
    return 1;
}

int ZTwoDimensionDataRender::HitTestHover(int row, const QPointF& scenePoint, bool wide)
{
    QPointF point;
    // The limits are squared: 500 is a reach of about 22 pixels to the row's point, and 50000
    // about 224 pixels to the point or its segments.
    if (!wide)
        return PointNearRow(row, scenePoint, 500.0, point);
    QPointF previousNearest, nextNearest;
    bool previousHit = false, nextHit = false;
    return HitTestRow(
        row, scenePoint, 50000.0, true, true, point, previousHit, previousNearest, nextHit, nextNearest);
}

bool ZTwoDimensionDataRender::SetHoverMarker(int state, const QPointF& position)
{
    // Qt compares points approximately, so a minute movement counts as no change and causes no
    // repaint.
    if (state == mHoverState && position == mHoverPosition)
        return false;
    mHoverState = state;
    mHoverPosition = position;
    update();
    return true;
}
