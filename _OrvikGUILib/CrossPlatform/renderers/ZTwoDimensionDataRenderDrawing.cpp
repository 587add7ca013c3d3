#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZColumnMinMaxSummary.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZStopwatch.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QSvgRenderer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int TrailRows = 21;
constexpr double TrailAlphaStep = 255.0 / 21.0;
constexpr double MaximumCapPixels = 15.0;
// A long series is drawn per pixel column when it has more rows than this per column and in all.
constexpr int DecimationRowsPerColumn = 8;
constexpr int DecimationMinimumRows = 100000;
constexpr qint64 SummaryRowsPerStep = 1 << 15;

bool RowSelected(const ZDataValue& x, const ZDataValue& y)
{
    return x.HasFlags(ZData::AttributeSelection) || y.HasFlags(ZData::AttributeSelection);
}

bool RowExcluded(const ZDataValue& x, const ZDataValue& y)
{
    return x.HasFlags(ZData::AttributeExclusion) || y.HasFlags(ZData::AttributeExclusion);
}

// The pixel of a value on an axis; infinities land beyond the matching end of the range.
double AxisPixel(const ZLinearAxis& axis, double value)
{
    if (std::isfinite(value))
        return axis.ValueToPixel(value);
    const double maximum = axis.GetMaximum();
    const double span = std::fabs(axis.GetMaximum() - axis.GetMinimum());
    const double reach = std::max(std::fabs(maximum), span > 0.0 ? span : 1.0);
    return value > 0 ? axis.ValueToPixel(maximum + reach) : axis.ValueToPixel(axis.GetMinimum() - reach);
}

} // namespace

struct ZTwoDimensionDataRender::DrawingResources : public ZEventHandlerHost
{
    explicit DrawingResources(ZTwoDimensionDataRender* renderer)
        : mRenderer(renderer)
    {
        mTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &DrawingResources::OnElapsed));
    }
    void OnElapsed(ZTimer&, ZTimerElapsedEventArgs&) { mRenderer->OnRedrawTick(); }

    ZTwoDimensionDataRender* mRenderer;
    ZTimer mTimer;
    std::unique_ptr<QImage> mCacheImage;
    ZColumnMinMaxSummary mSummary;
    bool mSummaryBuilt = false;
};

void ZTwoDimensionDataRender::DrawingResourcesDeleter::operator()(DrawingResources* resources) const
{
    delete resources;
}

ZTwoDimensionDataRender::DrawingResources& ZTwoDimensionDataRender::Resources()
{
    if (!mDrawing)
        mDrawing.reset(new DrawingResources(this));
    return *mDrawing;
}

// Redraw scheduling

void ZTwoDimensionDataRender::RequestRedraw()
{
    if (!mShowRenderer)
        return;
    mRedrawPaused = false;
    DrawingResources& resources = Resources();
    if (!resources.mTimer.IsActive()) {
        resources.mTimer.SetInterval(mRedrawIntervalMs);
        resources.mTimer.Start();
        mRedrawTimerId = 1;
    }
    ResetDrawing();
}

void ZTwoDimensionDataRender::StopRedraw()
{
    mRedrawPaused = true;
    if (mDrawing && mDrawing->mTimer.IsActive())
        mDrawing->mTimer.Stop();
    mRedrawTimerId = -1;
}

bool ZTwoDimensionDataRender::IsRedrawTimerRunning() const
{
    return mDrawing && mDrawing->mTimer.IsActive();
}

void ZTwoDimensionDataRender::OnRedrawTick()
{
    if (mShowRenderer && isVisible() && !mRedrawPaused) {
        update();
        return;
    }
    mDrawing->mTimer.Stop();
    mRedrawTimerId = -1;
}

void ZTwoDimensionDataRender::SetPointsPerPaint(int count)
{
    mPointsPerPaint = std::max(count, mMinPointsPerPaint);
}

void ZTwoDimensionDataRender::RowsAppended(int lastRow)
{
    if (!mBundle)
        return;
    if (mFirstRow == -1)
        ResetDrawing();
    else
        mLastRow = lastRow;
    update();
}

void ZTwoDimensionDataRender::ApplyDataChange(const ZData::ZBundleDataChangedEventArgs& args, bool fullRedraw)
{
    ResetAreaTracking();
    if (mOwner && args.mChangeType == ZData::ChangeAttributeExclusion)
        mOwner->OnRendererDataChanged(this, ITwoDimensionDataRendererOwner::DataChangeExclusion);
    if (fullRedraw) {
        DropDecimationSummary();
        RequestRedraw();
        return;
    }
    if (args.mReason != ZData::ReasonMeasurementDataChanged) {
        if (args.mReason == ZData::ReasonUnitChanged
            || args.mReason == ZData::ReasonInputChangedDataConnection
            || args.mReason == ZData::ReasonAdapterChanged) {
            DropDecimationSummary();
            RequestRedraw();
        } else if (args.mReason == ZData::ReasonAlignmentModeChanged) {
            DropDecimationSummary();
        }
        return;
    }
    // The summary knows which rows are selected.
    if (args.mChangeType == ZData::ChangeAttributeSelection)
        DropDecimationSummary();
    switch (args.mChangeType) {
    case ZData::ChangeAppended:
    case ZData::ChangeInserted:
    case ZData::ChangeModified:
    case ZData::ChangeDeleted:
    case ZData::ChangeAttributeExclusion:
    case ZData::ChangeFrameComplete:
        break;
    default:
        return;
    }
    if (args.mFirstRow >= 0 && args.mLastRow >= 0) {
        QPointF minimum, maximum;
        bool xFound = false, yFound = false;
        if (GetRowRangeBounds(minimum, maximum, xFound, yFound, args.mFirstRow, args.mLastRow)
            && mAutoScroll) {
            ScrollAxisToData(mXAxis, minimum.x(), maximum.x(), xFound, true);
            ScrollAxisToData(mYAxis, minimum.y(), maximum.y(), yFound, false);
        }
    }
    if (args.mChangeType == ZData::ChangeAppended) {
        mRefreshDependentStatisticsRange = true;
        mRefreshIndependentStatisticsRange = true;
        RowsAppended(args.mLastRow);
    } else if (args.mChangeType == ZData::ChangeFrameComplete) {
        RowsAppended(args.mLastRow);
    } else {
        DropDecimationSummary();
        RequestRedraw();
    }
}

void ZTwoDimensionDataRender::ScrollAxisToData(
    ZLinearAxis* axis, double minimum, double maximum, bool found, bool horizontal)
{
    if (!axis || !found)
        return;
    const bool translationLocked = axis->IsTranslationLocked();
    const bool scalingLocked = axis->IsScalingLocked();
    if (translationLocked && scalingLocked)
        return;
    if (!translationLocked && !scalingLocked) {
        axis->ScrollToIncludeRange(minimum, maximum);
        QPointF low(minimum, minimum), high(maximum, maximum);
        ExpandByDecorationMargins(low, high);
        axis->ScrollToIncludeRange(horizontal ? low.x() : low.y(), horizontal ? high.x() : high.y());
        return;
    }
    const bool leaves = minimum < axis->GetMinimum() || maximum > axis->GetMaximum();
    if (!leaves)
        return;
    if (!translationLocked) {
        axis->ScrollToIncludeRange(minimum, maximum);
        return;
    }
    // Translation locked: the axis grows on the side where the data left it.
    const double below = minimum < axis->GetMinimum() ? axis->GetMinimum() - minimum : 0.0;
    const double above = maximum > axis->GetMaximum() ? maximum - axis->GetMaximum() : 0.0;
    if (above >= below)
        axis->SetRange(axis->GetMinimum(), maximum);
    else
        axis->SetRange(minimum, axis->GetMaximum());
}

// Reset

bool ZTwoDimensionDataRender::ReadRow(int row, ZDataValue& x, ZDataValue& y) const
{
    return mBundle && row >= 0 && mBundle->GetRawDataAtIndex2D(row, x, y) == 0;
}

bool ZTwoDimensionDataRender::IsRegularlySampled(double& interval, double& firstX) const
{
    if (!mBundle || !mXAxis || !mBundle->HasUniformXSpacing())
        return false;
    interval = mBundle->GetXSpacing();
    ZDataValue x, y;
    if (!std::isfinite(interval) || !(interval > 0.0) || !ReadRow(0, x, y) || !x.IsUsable())
        return false;
    firstX = x.GetValue();
    return std::isfinite(firstX);
}

void ZTwoDimensionDataRender::ClearBatchVectors()
{
    mSelectionRuns.clear();
    mIsolatedSelectedPoints.clear();
    mLineSegments.clear();
    mPoints.clear();
    mExcludedPoints.clear();
    mFillRects.clear();
    mDependentBars.clear();
    mDependentUpperCaps.clear();
    mDependentLowerCaps.clear();
    mIndependentBars.clear();
    mIndependentRightCaps.clear();
    mIndependentLeftCaps.clear();
}

void ZTwoDimensionDataRender::ResetDrawing()
{
    mHasPreviousPoint = false;
    mSelectionRunOpen = false;
    mPreviousSelected = false;
    mSelectionRunIndex = 0;
    mStepStarted = false;
    mSkippedCount = 0;
    mUnmappableCount = 0;
    mDrawnCount = 0;

    mBaselineY = mYAxis ? mYAxis->ValueToPixel(0.0) : 0.0;

    ZDataValue x0, y0, x1, y1;
    if (ReadRow(0, x0, y0) && ReadRow(1, x1, y1) && x0.IsUsable() && x1.IsUsable()) {
        mBarHalfWidthValue = (x1.GetValue() - x0.GetValue()) / 2.3;
    } else if (mXAxis) {
        int minorCount = 0, majorCount = 0, decimals = 0;
        double firstMajor = 0.0, majorSize = 0.0, threePixelSpan = 0.0;
        mXAxis->GetGridInfo(minorCount, majorCount, firstMajor, majorSize, threePixelSpan, decimals);
        mBarHalfWidthValue = minorCount > 0 ? majorSize / minorCount : majorSize;
    }
    mBarHalfWidth = mXAxis ? mXAxis->ValueSpanToPixels(mBarHalfWidthValue) : 0.0;

    ClearBatchVectors();

    if (mBundle) {
        const int rows = mBundle->GetNumberOfValidRows();
        mNextRow = -1;
        mFirstRow = rows > 0 ? 0 : -1;
        mLastRow = rows > 0 ? rows - 1 : -1;
        double interval = 0.0, firstX = 0.0;
        if (rows > 0 && IsRegularlySampled(interval, firstX)) {
            // In double and clamped before converting: far from x0, or left of it, the quotients leave
            // the row range (or the int range) altogether.
            const double low = mXAxis->GetMinimum();
            const double high = mXAxis->GetMaximum();
            const double last = double(rows - 1);
            double firstRow = low <= firstX ? 0.0 : std::floor((low - firstX) / interval);
            double lastRow = std::ceil((high - firstX) / interval) + 1.0;
            if (!(firstRow == firstRow))
                firstRow = 0.0;
            if (!(lastRow == lastRow))
                lastRow = last;
            lastRow = std::min(lastRow, last);
            if (firstRow > last || lastRow < 0.0 || firstRow > lastRow) {
                mFirstRow = -1;
                mLastRow = -1;
            } else {
                mFirstRow = int(std::max(0.0, firstRow));
                mLastRow = int(lastRow);
            }
            mNextRow = mFirstRow;
        }
        SetUseCacheImage(mFirstRow >= 0 && mLastRow - mFirstRow > mPointsPerPaint);
    }

    if (mUseCacheImage && mDrawing && mDrawing->mCacheImage)
        mDrawing->mCacheImage->fill(Qt::transparent);
    update();
}

// Cache image

void ZTwoDimensionDataRender::SetUseCacheImage(bool on)
{
    if (mUseCacheImage == on)
        return;
    mUseCacheImage = on;
    DrawingResources& resources = Resources();
    resources.mCacheImage.reset();
    if (!on)
        return;
    const QSize size = mArea.size().toSize();
    if (size.isEmpty())
        return;
    resources.mCacheImage = std::make_unique<QImage>(size, QImage::Format_ARGB32);
    resources.mCacheImage->fill(Qt::transparent);
}

void ZTwoDimensionDataRender::ReplaceCacheImageIfResized()
{
    if (!mUseCacheImage)
        return;
    DrawingResources& resources = Resources();
    const QSize size = mArea.size().toSize();
    if (resources.mCacheImage && resources.mCacheImage->size() == size)
        return;
    resources.mCacheImage.reset();
    if (size.isEmpty())
        return;
    resources.mCacheImage = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
    resources.mCacheImage->fill(Qt::transparent);
}

// Paint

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

void ZTwoDimensionDataRender::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mShowRenderer || !painter)
        return;
    painter->save();
    mDecimatedVertexCount = 0;
    ReplaceCacheImageIfResized();
    const int rangeRows = (mFirstRow >= 0 && mLastRow >= mFirstRow) ? mLastRow - mFirstRow + 1 : 0;
    if (ShouldDecimate(rangeRows) && PaintDecimated(painter)) {
        painter->restore();
        return;
    }

    QImage* image = (mUseCacheImage && mDrawing) ? mDrawing->mCacheImage.get() : nullptr;
    QPainter imagePainter;
    QPainter* target = painter;
    if (image) {
        imagePainter.begin(image);
        target = &imagePainter;
        ClearBatchVectors();
        if (mPreviousSelected) {
            mSelectionRuns.append(QVector<QLineF>());
            mSelectionRunIndex = 0;
            mSelectionRunOpen = true;
        }
        // The first new row joins the last one drawn.
        if (mHasPreviousPoint)
            AddPoint(mPreviousPoint, mPreviousSelected);
    }
    target->setBrush(Qt::NoBrush);
    target->setOpacity(1.0);
    ZStopwatch stopwatch(true, QStringLiteral("AUTOMATIC_CONTROL_OF_DRAWING_POINT_COUNT"), 5.0, false);

    if (mBundle && mXAxis && mYAxis) {
        if (mFirstRow == -1 || mLastRow == -1 || mNextRow > mLastRow) {
            StopRedraw();
        } else {
            if (mNextRow == -1)
                mNextRow = mFirstRow;
            int count = std::min(mLastRow - mNextRow + 1, mPointsPerPaint);
            QVector<ZDataValue> xs, ys;
            if (count > 0 && mBundle->GetRawDataRange2D(mNextRow, count, xs, ys) == 0) {
                const int rows = std::min(xs.size(), ys.size());
                for (int i = 0; i < rows; ++i) {
                    AddValuePoint(mNextRow, xs[i], ys[i]);
                    ++mNextRow;
                }
            }
            if (mNextRow > mLastRow) {
                if (!mBundle->IsAnyInputCollecting())
                    StopRedraw();
                FlushSelectionRun();
            }
        }
    }

    DrawData(target);
    if (mNextRow > mLastRow)
        mTrackLargestArea = false;
    if (image) {
        imagePainter.end();
        painter->drawImage(mArea, *image);
    }

    painter->setBrush(Qt::NoBrush);
    painter->setOpacity(1.0);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setBackgroundMode(Qt::TransparentMode);
    DrawDataSymbols(painter);
    DrawRecentPoints(painter);

    stopwatch.Stop();
    ControlPointCount(stopwatch.ElapsedMs());
    painter->restore();

    if (mBundle && mNextRow >= 0 && mNextRow < mBundle->GetNumberOfValidRows() && mNextRow <= mLastRow)
        update();
}

void ZTwoDimensionDataRender::ControlPointCount(double elapsedMs)
{
    const double n = double(std::max(mLineSegments.size(), mPoints.size())) + mSkippedCount;
    if (n <= mMinPointsPerPaint / 2)
        return;
    // A paint measured as 0 ms gives the floor.
    const double wanted = elapsedMs > 0.0 ? mRedrawIntervalMs * n / elapsedMs : 0.0;
    const int target = int(std::min(wanted, double(INT_MAX)));
    if (std::fabs(double(target) - mPointsPerPaint) > 0.15 * mPointsPerPaint)
        SetPointsPerPaint(target);
}

// Line builder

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
        return std::min(std::fabs(axis.ValueSpanToPixels(smaller / 5.0)), MaximumCapPixels);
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

// Drawing the collected geometry

void ZTwoDimensionDataRender::DrawData(QPainter* painter)
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    const QColor color = p.GetRenderColor();
    const bool marked = p.mActive || p.mColorChoiceStrategy != 1;
    painter->setRenderHint(QPainter::Antialiasing, p.mAntialiasedDrawing);

    if (p.mShowAreaUnderCurve && marked) {
        if (mSelectionRuns.isEmpty()) {
            if (!mBundle || (!mBundle->HasInputSelectedData(1) && !mBundle->HasInputSelectedData(0))) {
                QVector<QPointF> points = mPoints;
                DrawAreaUnderCurve(painter, points);
            }
        } else {
            for (const QVector<QLineF>& run : qAsConst(mSelectionRuns)) {
                if (run.isEmpty())
                    continue;
                QVector<QPointF> points;
                for (const QLineF& segment : run)
                    points.append(segment.p1());
                points.append(run.last().p2());
                DrawAreaUnderCurve(painter, points);
            }
        }
    }

    if (p.mShowDataPoints && !mExcludedPoints.isEmpty())
        DrawExcludedPoints(painter, mExcludedPoints);

    if (marked) {
        const double runWidth
            = std::max(3.0 * p.mLineThicknessSetting, p.mShowDataPoints ? 2.0 * p.mDataPointSize : 0.0);
        QColor runColor(Qt::yellow);
        runColor.setAlpha(color.alpha());
        painter->setPen(QPen(runColor, runWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter->setBrush(runColor);
        for (const QVector<QLineF>& run : qAsConst(mSelectionRuns)) {
            if (!run.isEmpty())
                painter->drawLines(run);
        }
        const double w
            = std::max(4.0 * p.mLineThicknessSetting, p.mShowDataPoints ? 2.0 * p.mDataPointSize : 0.0);
        painter->setPen(QPen(QColor(Qt::yellow), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        for (const QPointF& point : qAsConst(mIsolatedSelectedPoints))
            painter->drawLine(QLineF(point.x() - w / 2, point.y(), point.x() + w / 2, point.y()));
    }

    if (p.mFillDescenderOrRectangle && !mFillRects.isEmpty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawRects(mFillRects);
    }

    if (p.mShowConnectingLines) {
        QColor lineColor = color;
        if (p.mUseBlackForConnectingLine) {
            if (p.mActive || p.mColorChoiceStrategy == 0)
                lineColor = Qt::black;
            else if (p.mColorChoiceStrategy == 1 && p.mFillDescenderOrRectangle)
                lineColor = p.mInactiveLineColor;
        }
        lineColor.setAlpha(color.alpha());
        const Qt::PenStyle style = p.mUseSolidLine ? Qt::SolidLine : Qt::PenStyle(p.mLineStyle);
        painter->setPen(QPen(lineColor, p.mLineThicknessSetting, style, Qt::FlatCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawLines(mLineSegments);
    }

    if (p.mShowDataPoints && !mPoints.isEmpty())
        DrawPoints(painter, mPoints, color);

    const bool dependent = p.GetShowDependentUncertainty();
    const bool independent = p.GetShowIndependentUncertainty();
    if (dependent || independent) {
        for (int i = 0; i < mPoints.size(); ++i) {
            if (dependent && i < mDependentBars.size() && i < mDependentUpperCaps.size()
                && i < mDependentLowerCaps.size()) {
                painter->drawLine(mDependentBars[i]);
                painter->drawLine(mDependentUpperCaps[i]);
                painter->drawLine(mDependentLowerCaps[i]);
            }
            if (independent && i < mIndependentBars.size() && i < mIndependentRightCaps.size()
                && i < mIndependentLeftCaps.size()) {
                painter->drawLine(mIndependentBars[i]);
                painter->drawLine(mIndependentRightCaps[i]);
                painter->drawLine(mIndependentLeftCaps[i]);
            }
        }
    }
}

void ZTwoDimensionDataRender::DrawAreaUnderCurve(QPainter* painter, QVector<QPointF>& points)
{
    if (points.isEmpty())
        return;
    const double y0 = mYAxis ? mYAxis->ValueToPixel(0.0) : mBaselineY;
    points.append(QPointF(points.last().x(), y0));
    points.append(QPointF(points.first().x(), y0));
    QColor fill = GetRenderColor();
    fill.setAlpha(32);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    const QPolygonF polygon(points);
    painter->drawPolygon(polygon, Qt::OddEvenFill);
    const QRectF bounds = polygon.boundingRect();
    if (mTrackLargestArea && bounds.width() * bounds.height() > mLargestArea) {
        mLargestAreaRect = bounds;
        mLargestArea = bounds.width() * bounds.height();
        mLargestAreaMidpoint = points[points.size() / 2];
        UpdateLabelAnchor();
    }
    points.resize(points.size() - 2);
}

void ZTwoDimensionDataRender::DrawExcludedPoints(QPainter* painter, const QVector<QPointF>& points)
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    if (p.mShowDataPoints)
        DrawPoints(painter, points, p.mInactiveColor);
    QColor cross(Qt::black);
    if (p.mColorChoiceStrategy == 1 && !p.mActive) {
        cross = p.mInactiveColor;
        if (p.mApplyMasterOpacity)
            cross.setAlpha(int(p.mMasterOpacity));
    }
    if (p.mApplyMasterOpacity)
        cross.setAlpha(int(p.mMasterOpacity));
    painter->setPen(QPen(cross, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const double d = p.mDataPointSize;
    QVector<QLineF> lines;
    lines.reserve(points.size() * 2);
    for (const QPointF& point : points) {
        lines.append(QLineF(point.x() - d, point.y() - d, point.x() + d, point.y() + d));
        lines.append(QLineF(point.x() + d, point.y() - d, point.x() - d, point.y() + d));
    }
    painter->drawLines(lines);
}

void ZTwoDimensionDataRender::DrawPoints(
    QPainter* painter, const QVector<QPointF>& points, const QColor& color)
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    painter->setPen(QPen(color, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const double d = p.mDataPointSize;
    switch (p.mDataPointAppearance) {
    case 0:
    case 1:
        if (p.mDataPointAppearance == 0)
            painter->setBrush(color);
        else
            painter->setBrush(Qt::NoBrush);
        for (const QPointF& point : points)
            painter->drawEllipse(QRectF(point.x() - d / 2, point.y() - d / 2, d, d).toRect());
        break;
    case 2: {
        QVector<QLineF> lines;
        lines.reserve(points.size() * 2);
        for (const QPointF& point : points) {
            lines.append(QLineF(point.x() - d, point.y(), point.x() + d, point.y()));
            lines.append(QLineF(point.x(), point.y() - d, point.x(), point.y() + d));
        }
        painter->drawLines(lines);
        break;
    }
    default:
        break;
    }
}

void ZTwoDimensionDataRender::DrawDataSymbols(QPainter* painter)
{
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    if (!p.mShowDataSymbol || mFirstRow < 0 || mLastRow < 0 || mNextRow < 0)
        return;
    ZDataSymbolRenderer symbols(p.mDataSymbolRenderer);
    symbols.Symbol().SetColor(p.GetRenderColor().rgb() & 0xFFFFFFu);
    symbols.MarkDirty();
    QSvgRenderer* picture = symbols.GetRenderer();
    if (!picture)
        return;
    const int step = std::max(1, int((mNextRow - mFirstRow + 1) / 5.0));
    const double side = p.mDataSymbolSize;
    for (qint64 row = qint64(mFirstRow) + step; row <= mNextRow; row += step) {
        ZDataValue x, y;
        QPointF point;
        if (!ReadRow(int(row), x, y) || RowExcluded(x, y) || !MapToPixels(x, y, point))
            continue;
        picture->render(painter, QRectF(point.x() - side / 2, point.y() - side / 2, side, side));
    }
}

void ZTwoDimensionDataRender::DrawSymbolAt(
    QPainter* painter, const QPointF& point, double width, double height)
{
    ZDataSymbolRenderer symbols(mDataSymbolRenderer);
    symbols.Symbol().SetColor(GetRenderColor().rgb() & 0xFFFFFFu);
    symbols.MarkDirty();
    if (QSvgRenderer* picture = symbols.GetRenderer())
        picture->render(painter, QRectF(point.x() - width / 2, point.y() - height / 2, width, height));
}

void ZTwoDimensionDataRender::DrawRecentPoints(QPainter* painter)
{
    if (!mShowHeadOfDataWhenRecording || !mBundle || !mBundle->IsAnyInputCollecting())
        return;
    const int rows = mBundle->GetNumberOfValidRows();
    const int s = mDataPointSize;
    double alpha = 255.0;
    for (int row = rows - 1; row >= std::max(0, rows - TrailRows); --row) {
        ZDataValue x, y;
        QPointF point;
        if (!ReadRow(row, x, y) || !MapToPixels(x, y, point))
            continue;
        QColor color("darkorange");
        color.setAlpha(int(alpha));
        painter->setPen(QPen(color, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(color);
        painter->drawEllipse(QRect(int(point.x()) - s / 2, int(point.y()) - s / 2, s, s));
        alpha = std::max(0.0, alpha - TrailAlphaStep);
    }
}

// Long series per pixel column

bool ZTwoDimensionDataRender::ShouldDecimate(int rows) const
{
    // Areas and error bars need every drawn row.
    const ZDataRenderBasicProperties& p = GetBasicProperties();
    if (p.mShowAreaUnderCurve || p.GetShowDependentUncertainty() || p.GetShowIndependentUncertainty())
        return false;
    return mBundle && mXAxis && mYAxis && rows > DecimationMinimumRows
        && double(rows) > DecimationRowsPerColumn * std::max(1.0, mArea.width());
}

void ZTwoDimensionDataRender::DropDecimationSummary()
{
    if (!mDrawing)
        return;
    mDrawing->mSummary.Clear();
    mDrawing->mSummaryBuilt = false;
}

bool ZTwoDimensionDataRender::PaintDecimated(QPainter* painter)
{
    DrawingResources& resources = Resources();
    ZData::IDataBundle2D* bundle = mBundle;
    // One pair of buffers for every read of this paint: the reduction reads a block at every column
    // edge, and a fresh pair each time would cost more than the values.
    QVector<ZDataValue> xs, ys;
    const ZColumnMinMaxSummary::RowReader read
        = [bundle, &xs, &ys](qint64 first, int count, double* x, double* y, quint8* marks) {
              int wanted = count;
              if (first > INT_MAX || bundle->GetRawDataRange2D(int(first), wanted, xs, ys) != 0)
                  return 0;
              const int rows = std::min({ count, int(xs.size()), int(ys.size()) });
              const double nan = std::numeric_limits<double>::quiet_NaN();
              for (int i = 0; i < rows; ++i) {
                  x[i] = xs[i].IsUsable() ? xs[i].GetValue() : nan;
                  y[i] = ys[i].IsUsable() ? ys[i].GetValue() : nan;
                  if (marks)
                      marks[i] = RowSelected(xs[i], ys[i]) || RowExcluded(xs[i], ys[i]) ? 1 : 0;
              }
              return rows;
          };
    ZColumnMinMaxSummary& summary = resources.mSummary;
    if (!summary.IsNonDecreasing())
        return false;
    // The summary grows for about half a redraw interval per paint; until it covers every row, each
    // paint draws what it covers.
    const qint64 rows = mBundle->GetNumberOfValidRows();
    ZStopwatch building(true, QString(), 0.0, false);
    while (summary.GetRowCount() < rows) {
        if (!summary.Extend(std::min(rows, summary.GetRowCount() + SummaryRowsPerStep), read)
            || building.ElapsedMs() > mRedrawIntervalMs / 2.0)
            break;
    }
    resources.mSummaryBuilt = summary.GetRowCount() >= rows;
    if (!summary.IsNonDecreasing())
        return false;

    ZColumnMinMaxSummary::ColumnMapping mapping;
    mapping.mMinimum = mXAxis->GetMinimum();
    mapping.mLeft = mXAxis->ValueToPixel(mapping.mMinimum);
    mapping.mPixelsPerUnit = mXAxis->GetPixelsPerUnit();
    mapping.mFirstColumn = int(std::floor(mArea.left()));
    mapping.mColumns = int(std::ceil(mArea.right())) - mapping.mFirstColumn;
    std::vector<ZColumnMinMaxSummary::Vertex> vertices;
    vertices.reserve(size_t(std::max(0, mapping.mColumns)) * 4 + 2);
    summary.Reduce(mFirstRow, mLastRow, mapping, read, vertices);

    QVector<QPointF> polyline;
    polyline.reserve(int(vertices.size()));
    for (const ZColumnMinMaxSummary::Vertex& vertex : vertices) {
        QPointF point;
        if (MapToPixels(ZDataValue::MakeSet(vertex.mX), ZDataValue::MakeSet(vertex.mY), point))
            polyline.append(point);
    }
    mDecimatedVertexCount = polyline.size();

    const ZDataRenderBasicProperties& p = GetBasicProperties();
    const QColor color = p.GetRenderColor();
    // The line is exact to the pixel column already: smoothing it would only cost time (about ten times
    // as much for the default pen).
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setOpacity(1.0);
    if (p.mShowConnectingLines && !polyline.isEmpty()) {
        const Qt::PenStyle style = p.mUseSolidLine ? Qt::SolidLine : Qt::PenStyle(p.mLineStyle);
        QPen pen(color, p.mLineThicknessSetting, style, Qt::FlatCap, Qt::BevelJoin);
        pen.setCosmetic(true);
        painter->setPen(pen);
        // One line list, as the batches draw: a wide pen strokes separate segments far faster than a
        // polyline that turns back at every column.
        QVector<QLineF> lines;
        lines.reserve(polyline.size());
        for (int i = 1; i < polyline.size(); ++i)
            lines.append(QLineF(polyline[i - 1], polyline[i]));
        painter->drawLines(lines);
    }
    if (p.mShowDataPoints) {
        // Points keep the thinning and the smoothing of the row path.
        painter->setRenderHint(QPainter::Antialiasing, p.mAntialiasedDrawing);
        QVector<QPointF> points;
        for (const QPointF& point : qAsConst(polyline)) {
            if (points.isEmpty() || (point - points.last()).manhattanLength() > mMinPointDistance)
                points.append(point);
        }
        DrawPoints(painter, points, color);
    }
    // Selected and excluded rows are drawn one by one over the line, with their marks.
    const std::vector<std::pair<qint64, qint64>> runs = summary.MarkedRuns(mFirstRow, mLastRow);
    if (!runs.empty()) {
        ClearBatchVectors();
        for (const std::pair<qint64, qint64>& run : runs) {
            mHasPreviousPoint = false;
            mSelectionRunOpen = false;
            mPreviousSelected = false;
            mStepStarted = false;
            for (qint64 row = run.first; row <= run.second;) {
                int count = int(std::min<qint64>(run.second - row + 1, mPointsPerPaint));
                QVector<ZDataValue> xs, ys;
                if (mBundle->GetRawDataRange2D(int(row), count, xs, ys) != 0 || count < 1)
                    break;
                for (int i = 0; i < count && i < xs.size() && i < ys.size(); ++i)
                    AddValuePoint(int(row) + i, xs[i], ys[i]);
                row += count;
            }
            FlushSelectionRun();
        }
        DrawData(painter);
        ClearBatchVectors();
    }
    if (resources.mSummaryBuilt) {
        mNextRow = mLastRow + 1;
        if (!mBundle->IsAnyInputCollecting())
            StopRedraw();
    } else {
        update();
    }
    DrawDataSymbols(painter);
    DrawRecentPoints(painter);
    return true;
}
