#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The geometry of the rows: each row mapped to its pixel and added to the lines, points, marks and error
// bars of the batch being drawn.

namespace {
constexpr double MaximumErrorCapPixels = 15.0;
} // namespace

QVector<QPointF> ZTwoDimensionDataRender::MapPoints() const
{
    QVector<QPointF> points;
    if (!mBundle || !mBundle->AreAllInputsValid())
        return points;
    const int rows = mBundle->GetNumberOfValidRows();
    QVector<QPointF> values;
    values.reserve(rows);
    double xLow = std::numeric_limits<double>::max(), xHigh = std::numeric_limits<double>::lowest();
    double yLow = xLow, yHigh = xHigh;
    for (int row = 0; row < rows; ++row) {
        ZDataValue x, y;
        if (mBundle->GetRawDataAtIndex2D(row, x, y) != 0 || !x.IsSet() || !y.IsSet())
            continue;
        values.append(QPointF(x.GetValue(), y.GetValue()));
        xLow = std::min(xLow, x.GetValue());
        xHigh = std::max(xHigh, x.GetValue());
        yLow = std::min(yLow, y.GetValue());
        yHigh = std::max(yHigh, y.GetValue());
    }
    // Without an axis the data's own extent fills that direction.
    if (mXAxis) {
        xLow = mXAxis->GetMinimum();
        xHigh = mXAxis->GetMaximum();
    }
    if (mYAxis) {
        yLow = mYAxis->GetMinimum();
        yHigh = mYAxis->GetMaximum();
    }
    const double xSpan = xHigh > xLow ? xHigh - xLow : 1.0;
    const double ySpan = yHigh > yLow ? yHigh - yLow : 1.0;
    points.reserve(values.size());
    for (const QPointF& value : values)
        points.append(QPointF(mArea.left() + (value.x() - xLow) / xSpan * mArea.width(),
            mArea.bottom() - (value.y() - yLow) / ySpan * mArea.height()));
    return points;
}

bool ZTwoDimensionDataRender::MapToPixels(const ZDataValue& x, const ZDataValue& y, QPointF& point) const
{
    if (!mXAxis || !mYAxis || !x.IsUsable() || !y.IsUsable())
        return false;
    point = QPointF(AxisPixel(*mXAxis, x.GetValue()), AxisPixel(*mYAxis, y.GetValue()));
    return true;
}

void ZTwoDimensionDataRender::AddValuePoint(int row, const ZDataValue& x, const ZDataValue& y)
{
    QPointF point;
    if (!MapToPixels(x, y, point)) {
        ++mUnmappableCount;
        return;
    }
    if (mHasPreviousPoint && (point - mPreviousPoint).manhattanLength() <= mMinPointDistance) {
        ++mSkippedCount;
        return;
    }
    if (RowExcluded(x, y)) {
        mExcludedPoints.append(point);
        return;
    }
    AddPoint(point, RowSelected(x, y));
    AddErrorBars(row, point);
    ++mDrawnCount;
}

void ZTwoDimensionDataRender::AddPoint(const QPointF& point, bool selected)
{
    mCurrentPoint = point;
    if (selected) {
        if (!mSelectionRunOpen) {
            mSelectionRuns.append(QVector<QLineF>());
            mSelectionRunIndex = mSelectionRuns.size() - 1;
            mSelectionRunOpen = true;
        }
        if (mPreviousSelected && mHasPreviousPoint)
            mSelectionRuns[mSelectionRunIndex].append(QLineF(mPreviousPoint, mCurrentPoint));
        mPreviousSelected = true;
    } else {
        if (mPreviousSelected && mSelectionRunOpen)
            FlushSelectionRun();
        mSelectionRunOpen = false;
        mPreviousSelected = false;
    }

    const ZDataRenderBasicProperties& p = GetBasicProperties();
    if (p.mShowDataPoints || p.mShowConnectingLines || p.mShowAreaUnderCurve)
        mPoints.append(mCurrentPoint);

    if (p.mShowConnectingLines) {
        switch (p.mConnectingLineStyle) {
        case 0:
            if (mHasPreviousPoint)
                mLineSegments.append(QLineF(mPreviousPoint, mCurrentPoint));
            break;
        case 1:
            if (mHasPreviousPoint) {
                const QPointF corner(mPreviousPoint.x(), mCurrentPoint.y());
                mLineSegments.append(QLineF(mPreviousPoint, corner));
                mLineSegments.append(QLineF(corner, mCurrentPoint));
            }
            break;
        case 2:
            if (mHasPreviousPoint) {
                const QPointF corner(mCurrentPoint.x(), mPreviousPoint.y());
                mLineSegments.append(QLineF(mPreviousPoint, corner));
                mLineSegments.append(QLineF(corner, mCurrentPoint));
            }
            break;
        case 3:
        case 4:
            if (!mStepStarted || !mHasPreviousPoint) {
                mStepAnchor = mCurrentPoint;
                mStepStarted = true;
                break;
            }
            mStepMidpoint = QPointF(
                mPreviousPoint.x() + (mCurrentPoint.x() - mPreviousPoint.x()) * 0.5, mPreviousPoint.y());
            mLineSegments.append(QLineF(mStepAnchor, mStepMidpoint));
            if (p.mConnectingLineStyle == 4) {
                mLineSegments.append(QLineF(mStepAnchor, QPointF(mStepAnchor.x(), mBaselineY)));
                mLineSegments.append(QLineF(mStepMidpoint, QPointF(mStepMidpoint.x(), mBaselineY)));
                if (p.mFillDescenderOrRectangle)
                    mFillRects.append(
                        QRectF(mStepAnchor, QPointF(mStepMidpoint.x(), mBaselineY)).normalized());
            }
            mStepAnchor = mStepMidpoint;
            mStepMidpoint.setY(mCurrentPoint.y());
            mLineSegments.append(QLineF(mStepAnchor, mStepMidpoint));
            mStepAnchor = mStepMidpoint;
            break;
        case 5: {
            const double top = std::min(mBaselineY, mCurrentPoint.y());
            const double bottom = std::max(mBaselineY, mCurrentPoint.y());
            const double left = mCurrentPoint.x() - mBarHalfWidth;
            const double right = mCurrentPoint.x() + mBarHalfWidth;
            mLineSegments.append(QLineF(left, top, right, top));
            mLineSegments.append(QLineF(right, top, right, bottom));
            mLineSegments.append(QLineF(right, bottom, left, bottom));
            mLineSegments.append(QLineF(left, bottom, left, top));
            mFillRects.append(QRectF(QPointF(left, top), QPointF(right, bottom)));
            break;
        }
        default:
            break;
        }
    }
    mPreviousPoint = mCurrentPoint;
    mHasPreviousPoint = true;
}

void ZTwoDimensionDataRender::PlacePen(const QPointF& pixel)
{
    mPreviousPoint = pixel;
    mHasPreviousPoint = true;
}

QVector<QLineF> ZTwoDimensionDataRender::TakeLineSegments()
{
    QVector<QLineF> segments;
    segments.swap(mLineSegments);
    ClearBatchVectors();
    return segments;
}

void ZTwoDimensionDataRender::FlushSelectionRun()
{
    if (!mPreviousSelected || !mSelectionRunOpen || mSelectionRunIndex >= mSelectionRuns.size())
        return;
    const QVector<QLineF>& run = mSelectionRuns[mSelectionRunIndex];
    if (run.isEmpty() || run.last().p2() != mPreviousPoint)
        mIsolatedSelectedPoints.append(mPreviousPoint);
}

void ZTwoDimensionDataRender::AddErrorBars(int row, const QPointF& point)
{
    if (!mBundle)
        return;
    // Side 0 of the bundle's errors is the lower one.
    auto capHalfLength = [](const ZLinearAxis& axis, double lower, double upper) {
        double smaller = upper;
        if (upper == 0.0 || (lower != 0.0 && lower <= upper))
            smaller = lower;
        return std::min(std::fabs(axis.ValueSpanToPixels(smaller / 5.0)), MaximumErrorCapPixels);
    };
    const double x = point.x(), y = point.y();
    if (GetShowIndependentUncertainty() && mXAxis) {
        const double lower = mBundle->GetInputErrorAtIndex(0, row, 0);
        const double upper = mBundle->GetInputErrorAtIndex(0, row, 1);
        const double pl = mXAxis->ValueSpanToPixels(lower);
        const double pu = mXAxis->ValueSpanToPixels(upper);
        const double c = capHalfLength(*mXAxis, lower, upper);
        const double cu = upper == 0.0 ? 0.0 : c;
        const double cl = lower == 0.0 ? 0.0 : c;
        mIndependentBars.append(QLineF(x + pu, y, x - pl, y));
        mIndependentRightCaps.append(QLineF(x + pu, y - cu, x + pu, y + cu));
        mIndependentLeftCaps.append(QLineF(x - pl, y - cl, x - pl, y + cl));
    }
    if (GetShowDependentUncertainty() && mXAxis && mYAxis) {
        const double lower = mBundle->GetInputErrorAtIndex(1, row, 0);
        const double upper = mBundle->GetInputErrorAtIndex(1, row, 1);
        const double pl = mYAxis->ValueSpanToPixels(lower);
        const double pu = mYAxis->ValueSpanToPixels(upper);
        const double c = capHalfLength(*mYAxis, lower, upper);
        const double cu = upper == 0.0 ? 0.0 : c;
        const double cl = lower == 0.0 ? 0.0 : c;
        mDependentBars.append(QLineF(x, y - pu, x, y + pl));
        mDependentUpperCaps.append(QLineF(x - cu, y - pu, x + cu, y - pu));
        mDependentLowerCaps.append(QLineF(x - cl, y + pl, x + cl, y + pl));
    }
}

const QVector<QLineF>& ZTwoDimensionDataRender::GetErrorBarLines(int side, int part) const
{
    static const QVector<QLineF> none;
    const QVector<QLineF>* lines[2][3] = { { &mDependentBars, &mDependentUpperCaps, &mDependentLowerCaps },
        { &mIndependentBars, &mIndependentRightCaps, &mIndependentLeftCaps } };
    if (side < 0 || side > 1 || part < 0 || part > 2)
        return none;
    return *lines[side][part];
}
