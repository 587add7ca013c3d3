#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRenderDrawingResources.h"
#include "framework/core/timing/ZStopwatch.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

// When and what a renderer draws: the redraw cycle, the range of rows, the image of the rows drawn so
// far, and the paint that adds the next rows to it.

namespace {
// Rows read at a time by a paint.
constexpr int PaintReadRows = 8192;
} // namespace

bool ZTwoDimensionDataRender::RowSelected(const ZDataValue& x, const ZDataValue& y)
{
    return x.HasFlags(ZData::AttributeSelection) || y.HasFlags(ZData::AttributeSelection);
}

bool ZTwoDimensionDataRender::RowExcluded(const ZDataValue& x, const ZDataValue& y)
{
    return x.HasFlags(ZData::AttributeExclusion) || y.HasFlags(ZData::AttributeExclusion);
}

double ZTwoDimensionDataRender::AxisPixel(const ZLinearAxis& axis, double value)
{
    if (std::isfinite(value))
        return axis.ValueToPixel(value);
    const double maximum = axis.GetMaximum();
    const double span = std::fabs(axis.GetMaximum() - axis.GetMinimum());
    const double reach = std::max(std::fabs(maximum), span > 0.0 ? span : 1.0);
    return value > 0 ? axis.ValueToPixel(maximum + reach) : axis.ValueToPixel(axis.GetMinimum() - reach);
}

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
    if (mBatchDepth > 0) {
        mRedrawAfterBatch = true;
        return;
    }
    mRedrawPaused = false;
    DrawingResources& resources = Resources();
    if (!resources.mTimer.IsActive()) {
        resources.mTimer.SetInterval(mRedrawIntervalMs);
        resources.mTimer.Start();
        mRedrawTimerId = 1;
    }
    ResetDrawing();
}

void ZTwoDimensionDataRender::BeginBatch()
{
    ++mBatchDepth;
}

void ZTwoDimensionDataRender::EndBatch()
{
    if (mBatchDepth == 0 || --mBatchDepth > 0)
        return;
    if (std::exchange(mRedrawAfterBatch, false))
        RequestRedraw();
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
    if (mFirstRow == -1) {
        ResetDrawing();
        return;
    }
    const bool columns = mDrawingColumns;
    const bool markers = MarkersAreFew();
    mLastRow = lastRow;
    UpdateRowDensity();
    // A change of the way of drawing, or rows that no longer fit one paint, start the drawing again:
    // from then on only the new rows are drawn, into the image of those drawn before.
    if (columns != mDrawingColumns || (mShowDataPoints && markers != MarkersAreFew())
        || (!mDrawingColumns && !mUseCacheImage
            && (mLastRow - mFirstRow > mPointsPerPaint || mBundle->IsAnyInputCollecting()))) {
        ResetDrawing();
        return;
    }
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
    // The marks of the rows are read again; the summary of their values holds.
    if (args.mChangeType == ZData::ChangeAttributeSelection) {
        SelectionMarksChanged(QUuid(), -1, -1);
        update();
    }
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
    // The display may follow the rows beyond the axes' growth (a graph that autoscales always).
    if (mOwner && args.mChangeType != ZData::ChangeAttributeExclusion
        && args.mChangeType != ZData::ChangeFrameComplete)
        mOwner->OnRendererDataChanged(this, ITwoDimensionDataRendererOwner::DataChangeRows);
    // The bundle reports the rows it aligns again after an edit of its input (a point marked or its
    // mark undone) as appended: they replace rows drawn already, so the image of those goes too.
    const bool edited = args.mSourceChangeType == ZData::ChangeModified
        || args.mSourceChangeType == ZData::ChangeInserted || args.mSourceChangeType == ZData::ChangeDeleted;
    if (args.mChangeType == ZData::ChangeAppended && !edited) {
        mRefreshDependentStatisticsRange = true;
        mRefreshIndependentStatisticsRange = true;
        RowsAppended(args.mLastRow);
    } else if (args.mChangeType == ZData::ChangeFrameComplete && !edited) {
        RowsAppended(args.mLastRow);
    } else {
        // A Stop's trim or a row written again near the end: the rows before it keep their summary.
        CutDecimationSummary(args.mFirstRow);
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
    }
    UpdateRowDensity();
    mHasAreaSeed = false;
    if (mDrawing) {
        // A selection change starts again with the same view and rows: the line's columns hold.
        if (!mDrawingColumns || !ColumnsKeyHolds(false)) {
            mDrawing->mColumnsThroughRow = -1;
            mDrawing->mColumnsReadRow = -1;
        }
        if (!mDrawingColumns) {
            mDrawing->mColumns.Reset(QSize());
            mDrawing->mSelected.Reset(QSize());
            mDrawing->mSelectedImage = QImage();
            mDrawing->mSelectedPainted = QRect();
        }
    }
    // The rows go into an image, each paint adding the next ones, when they are too many for one
    // paint or still arriving; a handful are drawn straight on every paint.
    SetUseCacheImage(!mDrawingColumns && mBundle && mFirstRow >= 0
        && (mLastRow - mFirstRow > mPointsPerPaint || mBundle->IsAnyInputCollecting()));
    if (mUseCacheImage && mDrawing && mDrawing->mCacheImage)
        mDrawing->mCacheImage->fill(Qt::transparent);
    update();
}

void ZTwoDimensionDataRender::UpdateRowDensity()
{
    mRowsPerColumn = 0.0;
    ZDataValue x0, y0, x1, y1;
    if (mXAxis && mFirstRow >= 0 && mLastRow > mFirstRow && ReadRow(mFirstRow, x0, y0)
        && ReadRow(mLastRow, x1, y1)) {
        // Steps between rows per column the rows span; rows whose x cannot say spread over the area.
        const double steps = double(mLastRow - mFirstRow);
        double span = std::max(1.0, mArea.width());
        if (x0.IsUsable() && x1.IsUsable() && std::isfinite(x0.GetValue()) && std::isfinite(x1.GetValue()))
            span = std::fabs(mXAxis->ValueToPixel(x1.GetValue()) - mXAxis->ValueToPixel(x0.GetValue()));
        mRowsPerColumn = steps / std::max(1.0, span);
    }
    mDrawingColumns = ShouldDrawColumns();
}

// Cache image

QRect ZTwoDimensionDataRender::CacheRect() const
{
    return mArea.toAlignedRect();
}

void ZTwoDimensionDataRender::SetUseCacheImage(bool on)
{
    if (mUseCacheImage == on)
        return;
    mUseCacheImage = on;
    DrawingResources& resources = Resources();
    resources.mCacheImage.reset();
    if (!on)
        return;
    const QSize size = CacheRect().size();
    if (size.isEmpty())
        return;
    resources.mCacheImage = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
    resources.mCacheImage->fill(Qt::transparent);
}

bool ZTwoDimensionDataRender::ReplaceCacheImageIfResized()
{
    if (!mUseCacheImage)
        return false;
    DrawingResources& resources = Resources();
    const QSize size = CacheRect().size();
    if (resources.mCacheImage && resources.mCacheImage->size() == size)
        return false;
    resources.mCacheImage.reset();
    if (size.isEmpty())
        return false;
    resources.mCacheImage = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
    resources.mCacheImage->fill(Qt::transparent);
    return true;
}

// Paint

void ZTwoDimensionDataRender::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mShowRenderer || !painter)
        return;
    painter->save();
    mDecimatedVertexCount = 0;
    if (mDrawingColumns && PaintColumns(painter)) {
        painter->restore();
        return;
    }
    // An image of another size holds nothing of the rows: all are drawn again.
    if (ReplaceCacheImageIfResized())
        ResetDrawing();

    QImage* image = (mUseCacheImage && mDrawing) ? mDrawing->mCacheImage.get() : nullptr;
    QPainter imagePainter;
    QPainter* target = painter;
    if (image) {
        imagePainter.begin(image);
        imagePainter.translate(-CacheRect().topLeft());
        target = &imagePainter;
        BeginCachedBatch();
    }
    target->setBrush(Qt::NoBrush);
    target->setOpacity(1.0);
    ZStopwatch stopwatch(true, QStringLiteral("AUTOMATIC_CONTROL_OF_DRAWING_POINT_COUNT"), 5.0, false);

    // A sheet is drawn once: while a page prints, the rows go into the image a paint's worth at a time
    // until the last of the range is in.
    for (;;) {
        const int before = mNextRow;
        if (mBundle && mXAxis && mYAxis) {
            if (mFirstRow == -1 || mLastRow == -1 || mNextRow > mLastRow) {
                StopRedraw();
            } else {
                if (mNextRow == -1)
                    mNextRow = mFirstRow;
                // The rows of this paint are read in blocks into one pair of buffers: a buffer of all of
                // them would be as large as the run, taken and given back to the system at every paint.
                const int end = mNextRow + std::min(mLastRow - mNextRow + 1, mPointsPerPaint);
                QVector<ZDataValue> xs, ys;
                while (mNextRow < end) {
                    const int asked = std::min(end - mNextRow, PaintReadRows);
                    int count = asked;
                    if (mBundle->GetRawDataRange2D(mNextRow, count, xs, ys) != 0)
                        break;
                    const int rows = std::min(xs.size(), ys.size());
                    for (int i = 0; i < rows; ++i) {
                        AddValuePoint(mNextRow, xs[i], ys[i]);
                        ++mNextRow;
                    }
                    // A short block is the last the bundle has for now.
                    if (rows < asked)
                        break;
                }
                if (mNextRow > mLastRow) {
                    if (!mBundle->IsAnyInputCollecting())
                        StopRedraw();
                    FlushSelectionRun();
                }
            }
        }

        DrawData(target);
        if (!mPrinting || !image || mNextRow > mLastRow || mNextRow <= before)
            break;
        BeginCachedBatch();
    }
    if (mNextRow > mLastRow)
        mTrackLargestArea = false;
    if (image) {
        imagePainter.end();
        painter->drawImage(CacheRect().topLeft(), *image);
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
    // The paints of a sheet tell nothing of the screen's.
    if (!mPrinting)
        ControlPointCount(stopwatch.ElapsedMs());
    painter->restore();

    if (mBundle && mNextRow >= 0 && mNextRow < mBundle->GetNumberOfValidRows() && mNextRow <= mLastRow)
        update();
}

void ZTwoDimensionDataRender::BeginCachedBatch()
{
    ClearBatchVectors();
    if (mPreviousSelected) {
        mSelectionRuns.append(QVector<QLineF>());
        mSelectionRunIndex = 0;
        mSelectionRunOpen = true;
    }
    // The area under the new rows starts where the last one drawn ended.
    mHasAreaSeed = mHasPreviousPoint;
    mAreaSeed = mPreviousPoint;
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
