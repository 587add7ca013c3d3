#include "_OrvikGUILib/CrossPlatform/plot/ZManagedDataRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <cmath>

namespace {
bool IsValidNumber(const ZPhysicalQuantity& value)
{
    return value.IsUsable() && std::isfinite(value.GetValue());
}

// Minimum and maximum of one input's statistics, a value that is not a number replaced by a default
// so that an axis never gets an empty or unusable range.
QList<ZPhysicalQuantity> RangeOf(const ZStatisticsRecord& record, double defaultMinimum)
{
    ZPhysicalQuantity minimum = record.mStatistics.value(ZDataStatistics::Minimum);
    ZPhysicalQuantity maximum = record.mStatistics.value(ZDataStatistics::Maximum);
    if (minimum.IsSet() && !IsValidNumber(minimum))
        minimum = ZPhysicalQuantity(defaultMinimum, minimum.GetUnit());
    if (maximum.IsSet()
        && (!IsValidNumber(maximum) || (minimum.IsSet() && maximum.GetValue() == minimum.GetValue())))
        maximum = ZPhysicalQuantity(minimum.GetValue() + 10.0, maximum.GetUnit());
    return { minimum, maximum };
}
} // namespace

ZManagedDataRenderer::ZManagedDataRenderer(
    ZTwoDimensionDataRenderAggregator* aggregator, ZTwoDimensionDataRender* renderer)
    : mAggregator(aggregator)
    , mRenderer(renderer)
    , mBundle(renderer ? renderer->GetBundle() : nullptr)
{
    // The bundle may go before the renderer tells the aggregator; the record must not keep it.
    if (mBundle)
        mBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZManagedDataRenderer::OnBundleDeleted));
}

ZManagedDataRenderer::~ZManagedDataRenderer()
{
    Abandon();
}

bool ZManagedDataRenderer::IsRendererVisible() const
{
    return mRenderer && mRenderer->GetBasicProperties().mShowRenderer;
}

bool ZManagedDataRenderer::HasRanges() const
{
    return mIndependentStatistics.mComplete && mDependentStatistics.mComplete;
}

bool ZManagedDataRenderer::HoldsValues() const
{
    // Statistics of no values keep their fresh extremes, the minimum above the maximum; values that
    // are not numbers are values, which the defaults stand in for.
    const auto empty = [](const ZStatisticsRecord& record) {
        const ZPhysicalQuantity minimum = record.mStatistics.value(ZDataStatistics::Minimum);
        const ZPhysicalQuantity maximum = record.mStatistics.value(ZDataStatistics::Maximum);
        return minimum.IsSet() && maximum.IsSet() && minimum.GetValue() > maximum.GetValue();
    };
    return HasRanges() && !empty(mIndependentStatistics) && !empty(mDependentStatistics);
}

void ZManagedDataRenderer::Subscribe(bool stats, bool on)
{
    if (!mBundle)
        return;
    if (stats) {
        const auto handler = ZTwoArgDelegate(this, &ZManagedDataRenderer::OnDataStatsChanged);
        on ? mBundle->DataStatsChanged.AddHandler(handler) : mBundle->DataStatsChanged.RemoveHandler(handler);
    } else {
        const auto handler = ZTwoArgDelegate(this, &ZManagedDataRenderer::OnNearestPointFound);
        on ? mBundle->NearestPointFound.AddHandler(handler)
           : mBundle->NearestPointFound.RemoveHandler(handler);
    }
}

void ZManagedDataRenderer::Abandon()
{
    Subscribe(true, false);
    Subscribe(false, false);
    mAwaitingValues = false;
    // Nobody will hear the search any more.
    if (mNearestPending && mBundle)
        mBundle->CancelFindNearestPoint();
    mNearestPending = false;
    mRangePending = false;
}

void ZManagedDataRenderer::StartRangeQuery(int request)
{
    mRangeRequest = request;
    mAwaitingValues = false;
    mIndependentStatistics = ZStatisticsRecord();
    mDependentStatistics = ZStatisticsRecord();
    mIndependentValues.clear();
    mDependentValues.clear();
    if (!IsRendererVisible() || !mBundle) {
        mRangePending = false;
        Subscribe(true, false);
        mAggregator->RangesAnswered(this);
        return;
    }
    mIndependentStatistics = mBundle->GetInputStatistics(0);
    mDependentStatistics = mBundle->GetInputStatistics(1);
    if (HasRanges()) {
        mRangePending = false;
        Subscribe(true, false);
        CompleteRanges();
        mAggregator->RangesAnswered(this);
        return;
    }
    mRangePending = true;
    Subscribe(true, true);
    // Statistics finished between the read above and the subscription announce nothing more.
    mIndependentStatistics = mBundle->GetInputStatistics(0);
    mDependentStatistics = mBundle->GetInputStatistics(1);
    if (HasRanges()) {
        mRangePending = false;
        Subscribe(true, false);
        CompleteRanges();
        mAggregator->RangesAnswered(this);
    }
}

void ZManagedDataRenderer::OnDataStatsChanged(ZData::IDataBundle&, ZData::ZDataStatsEventArgs& args)
{
    if (mAwaitingValues) {
        (args.mRecord.mInputIndex == 0 ? mIndependentStatistics : mDependentStatistics) = args.mRecord;
        if (!HoldsValues())
            return;
        mAwaitingValues = false;
        Subscribe(true, false);
        mAggregator->ValuesArrived(this);
        return;
    }
    if (!mRangePending || mRangeRequest != mAggregator->GetRangeRequest()) {
        mRangePending = false;
        Subscribe(true, false);
        return;
    }
    if (args.mRecord.mInputIndex == 0)
        mIndependentStatistics = args.mRecord;
    else if (args.mRecord.mInputIndex == 1)
        mDependentStatistics = args.mRecord;
    // The other input's statistics may have been announced before this record subscribed, or be of
    // the measurement it read before it was given another (a new horizontal column): read again.
    if (mBundle) {
        const auto refresh = [this](int input, ZStatisticsRecord& held) {
            const ZStatisticsRecord current = mBundle->GetInputStatistics(input);
            if (!held.mComplete || current.mDataSetId != held.mDataSetId)
                held = current;
        };
        if (args.mRecord.mInputIndex != 0)
            refresh(0, mIndependentStatistics);
        if (args.mRecord.mInputIndex != 1)
            refresh(1, mDependentStatistics);
    }
    if (!HasRanges())
        return;
    mRangePending = false;
    Subscribe(true, false);
    CompleteRanges();
    mAggregator->RangesAnswered(this);
}

void ZManagedDataRenderer::CompleteRanges()
{
    // Statistics of no values hold no range: the record gives none and waits for its run's values.
    if (!HoldsValues()) {
        mIndependentValues.clear();
        mDependentValues.clear();
        if (mAggregator->FollowsShownData()) {
            mAwaitingValues = true;
            Subscribe(true, true);
        }
        return;
    }
    mIndependentValues = RangeOf(mIndependentStatistics, -1.0);
    mDependentValues = RangeOf(mDependentStatistics, -10.0);
}

void ZManagedDataRenderer::StartNearestSearch(const QPointF& scenePosition, int request)
{
    // A search still running would answer first and be taken for this one.
    if (mNearestPending && mBundle)
        mBundle->CancelFindNearestPoint();
    mNearestRequest = request;
    mNearestPending = true;
    if (!mBundle || !mRenderer) {
        mNearestPending = false;
        mAggregator->NearestAnswered(this, nullptr, 0.0);
        return;
    }
    mLocalPosition = mRenderer->mapFromScene(scenePosition);
    Subscribe(false, true);
    const ZLinearAxis* xAxis = mRenderer->GetIndependentAxis();
    const ZLinearAxis* yAxis = mRenderer->GetDependentAxis();
    mRequestIndependent = xAxis ? xAxis->PixelToValue(mLocalPosition.x()) : mLocalPosition.x();
    mRequestDependent = yAxis ? yAxis->PixelToValue(mLocalPosition.y()) : mLocalPosition.y();
    const double xScale = xAxis ? xAxis->GetPixelsPerUnit() : 1.0;
    const double yScale = yAxis ? yAxis->GetPixelsPerUnit() : 1.0;
    mScaleRatio = xScale != 0.0 ? yScale / xScale : 1.0;
    mBundle->FindNearestPoint(mRequestIndependent, mRequestDependent, 1.0, mScaleRatio, false);
}

double ZManagedDataRenderer::Distance(const ZData::ZFindNearestPointEventArgs& args, bool& found) const
{
    // The point as the search compared it: a bar's shown y may differ from its count.
    found = args.mFound && args.mRow >= 0;
    if (!found)
        return 0.0;
    const ZLinearAxis* xAxis = mRenderer->GetIndependentAxis();
    const ZLinearAxis* yAxis = mRenderer->GetDependentAxis();
    const double x = xAxis ? xAxis->ValueToPixel(args.mPointX) : args.mPointX;
    const double y = yAxis ? yAxis->ValueToPixel(args.mPointY) : args.mPointY;
    const double distance = std::fabs(mLocalPosition.x() - x) + std::fabs(mLocalPosition.y() - y);
    found = std::isfinite(distance);
    return distance;
}

void ZManagedDataRenderer::OnNearestPointFound(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs& args)
{
    Subscribe(false, false);
    if (!mNearestPending || mNearestRequest != mAggregator->GetNearestRequest()) {
        mNearestPending = false;
        return;
    }
    mNearestPending = false;
    bool found = false;
    const double distance = Distance(args, found);
    mAggregator->NearestAnswered(this, found ? &args : nullptr, distance);
}

void ZManagedDataRenderer::OnBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    const bool rangeAwaited = mRangePending && mRangeRequest == mAggregator->GetRangeRequest();
    const bool nearestAwaited = mNearestPending && mNearestRequest == mAggregator->GetNearestRequest();
    Subscribe(true, false);
    Subscribe(false, false);
    mBundle = nullptr;
    mRangePending = false;
    mNearestPending = false;
    // Its answers will never come; the request must not wait for them.
    if (rangeAwaited)
        mAggregator->RangesAnswered(this);
    if (nearestAwaited)
        mAggregator->NearestAnswered(this, nullptr, 0.0);
}
