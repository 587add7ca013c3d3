/*
 * Derives the whole construction from one row and one slope. ComputeTangent takes the slope from a
 * window of rows and hands over to UpdateGeometry, which clips the tangent to the axes and then
 * has UpdateOppositeTangent find the parallel line, the midline and the crossing. These steps
 * share mSlope, mTangent, mOpposite and mScanSide, so each relies on the one before it having run.
 * Steps that fail mostly leave the earlier line or pixel in place instead of clearing it.
 */
#include "CrossPlatform/graphtools/VNTangentLineTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <cmath>

// The rows of the run, the tangent through them, its opposite parallel, the midline and their
// crossing with the data.

namespace {

bool IsFinitePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Rows are read in blocks: one call per row costs more than the whole construction.
constexpr int TangentReadBlock = 65536;

} // namespace

// Rows

bool VNTangentLineTool::ChooseWindow(int f, int interval, int rowCount, int& left, int& right)
{
    if (f < 0 || f >= rowCount || interval < 1)
        return false;
    // The sums are 64-bit so that a large interval cannot overflow int. With 100 rows and interval
    // 3, row 10 gives 7 and 13, row 1 gives 1 and 4, and row 98 gives 95 and 99. Whenever the
    // result is true, left is smaller than right.
    const qint64 low = qint64(f) - interval;
    const qint64 high = qint64(f) + interval;
    if (low >= 0 && high < rowCount) {
        left = int(low);
        right = int(high);
    } else if (high < rowCount) {
        // At the start of the run the point itself is the window's left end.
        left = f;
        right = int(high);
    } else if (low >= 0) {
        left = int(low);
        right = rowCount - 1;
    } else {
        // The window overhangs both ends, so the whole run serves: row 2 of 5 with interval 10
        // gives 0 and 4. A single row has no second point for a slope.
        if (rowCount < 2)
            return false;
        left = 0;
        right = rowCount - 1;
    }
    return true;
}

bool VNTangentLineTool::ReadRow(ZData::IDataBundle2D* bundle, int row, QPointF& value)
{
    if (!bundle || row < 0 || row >= bundle->GetNumberOfRows())
        return false;
    ZDataValue x;
    ZDataValue y;
    // A non-zero return means the read failed. The caller's value is written only after both
    // coordinates have proved usable.
    if (bundle->GetRawDataAtIndex2D(row, x, y) != 0 || !x.IsUsable() || !y.IsUsable())
        return false;
    value = QPointF(x.GetValue(), y.GetValue());
    return true;
}

bool VNTangentLineTool::RunRows::Read(int row, QPointF& value) const
{
    if (row < 0 || row >= Count() || !mUsable[size_t(row)])
        return false;
    value = mValues[size_t(row)];
    return true;
}

void VNTangentLineTool::ReadRun(RunRows& rows) const
{
    rows.mValues.clear();
    rows.mUsable.clear();
    if (!mBundle)
        return;
    const int n = mBundle->GetNumberOfRows();
    if (n <= 0)
        return;
    // Every row starts as unusable and the lists get their full length at once. If a later block
    // fails, Count() still matches the bundle and the unread rows are refused by Read.
    rows.mValues.assign(size_t(n), QPointF());
    rows.mUsable.assign(size_t(n), 0);
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    for (int first = 0; first < n;) {
        int count = std::min(TangentReadBlock, n - first);
        xs.clear();
        ys.clear();
        if (mBundle->GetRawDataRange2D(first, count, xs, ys) != 0 || count <= 0)
            break;
        // The smallest of the three counts keeps the loop inside both lists. A short block is no
        // error: the next one starts at the first row not yet delivered. A run of 100000 rows
        // normally takes blocks of 65536 and 34464.
        const int delivered = std::min({ count, int(xs.size()), int(ys.size()) });
        for (int index = 0; index < delivered; ++index) {
            const ZDataValue& x = xs.at(index);
            const ZDataValue& y = ys.at(index);
            const size_t row = size_t(first + index);
            rows.mUsable[row] = x.IsUsable() && y.IsUsable();
            rows.mValues[row] = QPointF(x.GetValue(), y.GetValue());
        }
        // Without this exit a block that delivers nothing would be requested again forever.
        if (delivered <= 0)
            break;
        first += delivered;
    }
}

// The tangent

bool VNTangentLineTool::ComputeTangent(ZData::IDataBundle2D* bundle, int row, int interval)
{
    if (!bundle)
        return false;
    int left = 0;
    int right = 0;
    if (!ChooseWindow(row, std::max(MinimumInterval, interval), bundle->GetNumberOfRows(), left, right))
        return false;
    QPointF a;
    QPointF b;
    if (!ReadRow(bundle, left, a) || !ReadRow(bundle, right, b))
        return false;
    const double rise = b.y() - a.y();
    const double run = b.x() - a.x();
    const double slope = run != 0 ? rise / run : std::nan("");
    if (!std::isfinite(slope)) {
        // Equal x values in the window: the previous line stays.
        qInfo().noquote() << "VNTangentLineTool: no finite slope at row" << row << "; the line stays";
        return false;
    }
    // Nothing is stored before this point, so every failure above leaves slope, rise, run and row
    // as they were.
    mRise = rise;
    mRun = run;
    mSlope = slope;
    mSlopeValid = true;
    // Only the row is set here. UpdateGeometry draws the line through mTangent.mThrough as it
    // stands, so that point has to be current before the call.
    mTangent.mRow = row;
    UpdateGeometry();
    return true;
}

double VNTangentLineTool::SlopeOn(const RunRows& rows, int row, int interval) const
{
    int left = 0;
    int right = 0;
    if (!ChooseWindow(row, interval, rows.Count(), left, right))
        return 0;
    QPointF a;
    QPointF b;
    if (!rows.Read(left, a) || !rows.Read(right, b))
        return 0;
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    // Equal x values give an infinity or NaN here, which becomes 0. Callers cannot tell such a
    // row, or an unusable one, from a flat stretch.
    return std::isfinite(slope) ? slope : 0;
}

double VNTangentLineTool::SlopeAt(int row, int interval) const
{
    if (!mBundle)
        return 0;
    int left = 0;
    int right = 0;
    // Unlike SlopeOn, which leaves this to its caller, the interval is raised to the minimum here.
    // Only two rows are read, so a single query does not cost a pass over the run.
    if (!ChooseWindow(row, std::max(MinimumInterval, interval), mBundle->GetNumberOfRows(), left, right))
        return 0;
    QPointF a;
    QPointF b;
    if (!ReadRow(mBundle, left, a) || !ReadRow(mBundle, right, b))
        return 0;
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    return std::isfinite(slope) ? slope : 0;
}

bool VNTangentLineTool::ClipLineToAxes(LineRecord& line, double m) const
{
    const ZAttachableAnnotation* main = mMainAnnotation;
    ZLinearAxis* vertical = main ? main->GetAnchorVerticalAxis() : nullptr;
    ZLinearAxis* horizontal = main ? main->GetHorizontalAxis() : nullptr;
    if (!vertical || !horizontal)
        return false;
    // An axis may run from high to low, so its limits are sorted first.
    const double ymin = std::min(vertical->GetMinimum(), vertical->GetMaximum());
    const double ymax = std::max(vertical->GetMinimum(), vertical->GetMaximum());
    double xmin = 0;
    double xmax = 0;
    main->GetHorizontalRange(xmin, xmax);
    if (xmin > xmax)
        std::swap(xmin, xmax);
    const double x0 = line.mThrough.x();
    const double y0 = line.mThrough.y();
    const double c = y0 - m * x0;
    const double xs = xmin + AxisMargin;
    const double xe = xmax - AxisMargin;
    const double ys = ymin + AxisMargin;
    const double ye = ymax - AxisMargin;
    // A horizontal line never meets the lower or upper limit, and the divisions below need a
    // non-zero slope.
    if (m == 0) {
        line.mStart = QPointF(xs, c);
        line.mEnd = QPointF(xe, c);
        return true;
    }
    // These are the x values where the line meets the lower and upper y limits. With both axes 0
    // to 10 and slope 1 through (5, 3), c is -2, xa 2.1 and xb 11.9. The line then starts at (2.1,
    // 0.1) on the lower limit and ends at (9.9, 7.9) on the right one.
    const double xa = (ys - c) / m;
    const double xb = (ye - c) / m;
    line.mStart = xs > xa ? QPointF(xs, m * xs + c) : QPointF(xa, ys);
    line.mEnd = xb > xe ? QPointF(xe, m * xe + c) : QPointF(xb, ye);
    return true;
}

bool VNTangentLineTool::ValueToPixel(const QPointF& value, QPointF& pixel) const
{
    const ZAttachableAnnotation* main = mMainAnnotation;
    ZLinearAxis* horizontal = main ? main->GetHorizontalAxis() : nullptr;
    ZLinearAxis* vertical = main ? main->GetAnchorVerticalAxis() : nullptr;
    if (!horizontal || !vertical || !IsFinitePoint(value))
        return false;
    // The axes' pixels are the data area's coordinates, the tool's parent.
    const QPointF mapped
        = mapFromParent(QPointF(horizontal->ValueToPixel(value.x()), vertical->ValueToPixel(value.y())));
    // On failure the caller's pixel is untouched, which lets callers pass a member directly and
    // keep its last good position.
    if (!IsFinitePoint(mapped))
        return false;
    pixel = mapped;
    return true;
}

void VNTangentLineTool::UpdateGeometry()
{
    ZAttachableAnnotation* main = mMainAnnotation;
    if (!main)
        return;
    if (main->GetHorizontalAxis() && main->GetAnchorVerticalAxis()) {
        // Clipping works on a copy, so the line and its two pixels change together or not at all.
        LineRecord line = mTangent;
        QPointF start;
        QPointF end;
        if (ClipLineToAxes(line, mSlope) && ValueToPixel(line.mStart, start)
            && ValueToPixel(line.mEnd, end)) {
            mTangent = line;
            mTangentStartPixel = start;
            mTangentEndPixel = end;
        }
        mDrawLine = true;
        ZSmartToolBox* anchorBox = main->GetAnchor();
        anchorBox->mSize = QSizeF(20, 20);
        anchorBox->resize(20, 20);
        main->MoveBy(0, QPointF());
        update();
    }
    UpdateOppositeTangent();
}

void VNTangentLineTool::UpdateFreeGeometry()
{
    ZAttachableAnnotation* main = mMainAnnotation;
    if (!main)
        return;
    ZSmartToolBox* anchorBox = main->GetAnchor();
    anchorBox->mSize = QSizeF(80, 40);
    anchorBox->resize(80, 40);
    mSlope = 0;
    // The box geometry is in its parent's coordinates, hence the mapping from the parent item.
    // Truncation puts the line on whole pixels: a left edge of 10.6 and a width of 80 give 10 and
    // 90.
    const QRectF box = mapRectFromItem(anchorBox->parentItem(), anchorBox->geometry());
    const double middle = std::trunc(box.center().y());
    mTangentStartPixel = QPointF(std::trunc(box.left()), middle);
    mTangentEndPixel = QPointF(std::trunc(box.right()), middle);
    mDrawLine = true;
    update();
}

// The opposite tangent, the midline and the crossing

void VNTangentLineTool::FindOppositeTangent()
{
    RunRows rows;
    ReadRun(rows);
    FindOppositeTangentOn(rows);
}

void VNTangentLineTool::FindOppositeTangentOn(const RunRows& rows)
{
    const int n = rows.Count();
    const int i0 = mTangent.mRow;
    const double m = mSlope;
    const int k = std::max(MinimumInterval, mInterval);
    // Both passes start one row after the tangent, or six rows before the end when the tangent is
    // too close to it: with 100 rows, row 50 gives 51 and row 96 gives 94. Below six rows the
    // start is negative, the left pass does nothing and ChooseWindow refuses the negative rows.
    int a = i0 + 1;
    if (qint64(i0) + 6 > n)
        a = n - 6;

    // The left pass raises max and counts each new record, while the right pass counts rows above
    // the final max without raising it. With m = 1, left slopes 2, 5, 3, 6 count 3 and leave max
    // at 6; right slopes 7, 4, 8 count 2.
    double max = m;
    int countLeft = 0;
    for (qint64 r = a; r > 0; r -= k) {
        const double s = SlopeOn(rows, int(r), k);
        if (s > max) {
            max = s;
            ++countLeft;
            mScanSide = true;
        }
    }
    int countRight = 0;
    int steps = 0;
    for (qint64 r = a; r < n && steps < RightPassSteps; r += k, ++steps) {
        if (SlopeOn(rows, int(r), k) > max) {
            ++countRight;
            mScanSide = false;
        }
    }
    // True means the opposite row is sought before the tangent's row, false after it. A tie,
    // including no steeper row at all, goes to the rows before.
    mScanSide = countLeft >= countRight;

    const double x0 = mTangent.mThrough.x();
    const auto wrongSide = [&] {
        if (x0 > mOpposite.mEnd.x())
            qDebug().noquote() << "opposite line is on the wrong side: pick a different spot";
        return x0 > mOpposite.mEnd.x();
    };
    if (mScanSide) {
        // From the run's start, the row whose slope is closest to m is kept until a row reaches
        // max. With m = 1, max = 6 and slopes 0.2, 0.9, 3, 6, row 1 is kept and row 3 ends the
        // scan. On equal distance the later row wins.
        double best = max;
        for (int r = 0; r < i0 && r < n; ++r) {
            const double s = SlopeOn(rows, r, k);
            if (s < max) {
                const double d = std::fabs(s - m);
                if (d <= best) {
                    mOpposite.mRow = r;
                    best = d;
                }
                continue;
            }
            if (ComputeOppositeLineOn(rows) && wrongSide()) {
                // The tangent point lies beyond the end of the line found, so the search resumes
                // after that row. This time only slopes below m qualify, and the first row back at
                // m or above ends it.
                best = max;
                for (int again = mOpposite.mRow + 1; again < n && again < i0; ++again) {
                    const double t = SlopeOn(rows, again, k);
                    if (t < m) {
                        const double d = std::fabs(t - m);
                        if (d <= best) {
                            mOpposite.mRow = again;
                            best = d;
                        }
                        continue;
                    }
                    ComputeOppositeLineOn(rows);
                    break;
                }
            }
            break;
        }
        return;
    }
    double best = max;
    // The mirrored scan runs from the last row back towards the tangent, so equal distances favour
    // the row nearer to it.
    for (int r = n - 1; r > i0; --r) {
        const double s = SlopeOn(rows, r, k);
        if (s < max) {
            const double d = std::fabs(s - m);
            if (d <= best) {
                mOpposite.mRow = r;
                best = d;
            }
            continue;
        }
        // The check is called only for its log message; on this side there is no second search.
        if (ComputeOppositeLineOn(rows))
            wrongSide();
        break;
    }
}

bool VNTangentLineTool::ComputeOppositeLineOn(const RunRows& rows)
{
    QPointF point;
    if (!rows.Read(mOpposite.mRow, point))
        return false;
    // The slope is the tangent's, which makes the line parallel. The copy keeps the previous line
    // if clipping fails.
    LineRecord line = mOpposite;
    line.mThrough = point;
    if (!ClipLineToAxes(line, mSlope))
        return false;
    mOpposite = line;
    return true;
}

bool VNTangentLineTool::ComputeOppositeLine()
{
    RunRows rows;
    ReadRun(rows);
    return ComputeOppositeLineOn(rows);
}

void VNTangentLineTool::UpdateOppositeTangent()
{
    if (!mBundle)
        return;
    // The run is read once and shared by the search and the crossing loop.
    RunRows rows;
    ReadRun(rows);
    FindOppositeTangentOn(rows);
    const int n = rows.Count();
    const double m = mSlope;

    ValueToPixel(mOpposite.mStart, mOppositeStartPixel);
    ValueToPixel(mOpposite.mEnd, mOppositeEndPixel);
    ValueToPixel(mOpposite.mThrough, mOppositePointPixel);

    const double x0 = mTangent.mThrough.x();
    const double y0 = mTangent.mThrough.y();
    const double xB = mOpposite.mThrough.x();
    const double yB = mOpposite.mThrough.y();
    double xF = xB;
    double yF = y0;
    if (m != 0) {
        // Foot of the perpendicular, in data units, from the opposite point to the tangent. With m
        // = 1, a tangent through (0, 0) and the point (2, 4), it is (3, 3). A flat tangent has no
        // finite 1 / m, so its foot is simply (xB, y0).
        xF = (m * x0 + xB / m + yB - y0) / (m + 1 / m);
        yF = (xF - x0) * m + y0;
    }
    ValueToPixel(QPointF(xF, yF), mFootPixel);

    LineRecord midline = mMidline;
    // Halfway along that perpendicular, here (2.5, 3.5), so the midline is equally far from both
    // lines.
    midline.mThrough = QPointF((xF + xB) / 2, (yF + yB) / 2);
    if (IsFinitePoint(midline.mThrough) && ClipLineToAxes(midline, m)) {
        QPointF start;
        QPointF end;
        if (ValueToPixel(midline.mStart, start) && ValueToPixel(midline.mEnd, end)) {
            mMidlineStartPixel = start;
            mMidlineEndPixel = end;
        }
        mMidline = midline;
    }

    const double xC = mMidline.mThrough.x();
    const double yC = mMidline.mThrough.y();
    // Walks from the opposite row in the scan's direction, one pair of neighbouring rows at a
    // time. Index n and a neighbour outside the run are harmless because Read refuses them.
    for (qint64 i = mOpposite.mRow; i >= 0 && i <= n; i += mScanSide ? 1 : -1) {
        const qint64 j = mScanSide ? i + 1 : i - 1;
        QPointF pi;
        QPointF pj;
        if (!rows.Read(int(i), pi) || !rows.Read(int(j), pj))
            continue;
        const double o = (pj.y() - pi.y()) / (pj.x() - pi.x());
        // Intersects the midline with the segment between the two rows. For the midline through
        // (2.5, 3.5) with slope 1 and rows (3, 3) and (4, 7), o is 4 and the crossing is about
        // (3.33, 4.33).
        const double xX = (m * xC - o * pi.x() + pi.y() - yC) / (m - o);
        const double yX = (xX - xC) * m + yC;
        // The crossing must lie strictly between the two rows, with y rising with the row number
        // in either direction of travel. A segment parallel to the midline yields no finite point
        // and is passed over.
        const bool inside = mScanSide ? (pi.y() < yX && yX < pj.y()) : (pj.y() < yX && yX < pi.y());
        if (inside && std::isfinite(xX) && std::isfinite(yX)) {
            mCrossingPoint = QPointF(xX, yX);
            ValueToPixel(mCrossingPoint, mCrossingPixel);
            break;
        }
    }

    if (ZAttachableAnnotation* result = mResultAnnotation) {
        ZSmartToolBox* anchor = result->GetAnchor();
        // The anchor is placed in its parent's coordinates, while the crossing pixel is in the
        // tool's. If no segment matched, this is the previous crossing.
        result->CenterAnchorBoxOn(mapToItem(anchor->parentItem(), mCrossingPixel));
        result->MoveBy(0, QPointF());
    }
    UpdateTexts();
    // The box is shown only after its position and texts are updated; the guarded pointer is read
    // again because UpdateTexts ran in between.
    if (ZAttachableAnnotation* result = mResultAnnotation) {
        result->GetBox()->SetShow(true);
        result->GetBox()->update();
    }
    update();
}
