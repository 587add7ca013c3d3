#include "_OrvikGUILib/CrossPlatform/plot/ZManagedDataRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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

constexpr int DirectRangeBlock = 1 << 16;

// The rows a pass read, where the statistics tell them (their entry is marked valid at its end).
bool IsCountOfRows(const ZPhysicalQuantity& points)
{
    return points.IsValid() && std::isfinite(points.GetValue());
}

// The statistics count values from a lowest to a higher highest.
bool Spans(const ZStatisticsRecord& record)
{
    const ZPhysicalQuantity minimum = record.mStatistics.value(ZDataStatistics::Minimum);
    const ZPhysicalQuantity maximum = record.mStatistics.value(ZDataStatistics::Maximum);
    return IsValidNumber(minimum) && IsValidNumber(maximum) && minimum.GetValue() < maximum.GetValue();
}

// A value the statistics count: a number, not excluded.
bool Counted(const ZDataValue& value)
{
    return value.IsUsable() && (value.GetAttribute() & ZData::AttributeExclusion) == 0
        && std::isfinite(value.GetValue());
}
// Whether the run the bundle draws is still recording (or being computed); a run not found is taken
// as one.
bool RunStillRecording(ZData::IDataBundle2D& bundle)
{
    const ZDataToken token = bundle.GetInputToken(1);
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* measurement = repository
        ? dynamic_cast<ZData::IDataMeasurement*>(repository->GetDataSource(token.GetEUID()))
        : nullptr;
    ZDataSet* run = measurement ? measurement->GetDataSet(token.GetDataSetID()) : nullptr;
    return !run || run->IsCollecting();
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

bool ZManagedDataRenderer::SpansValues(int input) const
{
    return Spans(input == 0 ? mIndependentStatistics : mDependentStatistics);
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
    mAwaitingSpread[0] = mAwaitingSpread[1] = false;
    mAwaitingRows = false;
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
    mAwaitingSpread[0] = mAwaitingSpread[1] = false;
    mAwaitingRows = false;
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

void ZManagedDataRenderer::TellRecordingValues(const ZStatisticsRecord& record)
{
    if (record.mInputIndex != 1 || record.mComplete || !record.mCollecting)
        return;
    const ZPhysicalQuantity minimum = record.mStatistics.value(ZDataStatistics::Minimum);
    const ZPhysicalQuantity maximum = record.mStatistics.value(ZDataStatistics::Maximum);
    if (IsValidNumber(minimum) && IsValidNumber(maximum) && minimum.GetValue() <= maximum.GetValue())
        mAggregator->RecordingValuesCounted(this, minimum.GetValue(), maximum.GetValue());
}

void ZManagedDataRenderer::OnDataStatsChanged(ZData::IDataBundle&, ZData::ZDataStatsEventArgs& args)
{
    TellRecordingValues(args.mRecord);
    if (mAwaitingValues) {
        (args.mRecord.mInputIndex == 0 ? mIndependentStatistics : mDependentStatistics) = args.mRecord;
        if (!HoldsValues())
            return;
        mAwaitingValues = false;
        Subscribe(true, false);
        mAggregator->ValuesArrived(this);
        return;
    }
    if (IsAwaitingSpread() || mAwaitingRows) {
        const int input = args.mRecord.mInputIndex;
        if (input != 0 && input != 1)
            return;
        (input == 0 ? mIndependentStatistics : mDependentStatistics) = args.mRecord;
        if (!args.mRecord.mComplete)
            return;
        if (mAwaitingRows && FindsValuesOutsideTheAnswer(args.mRecord)) {
            mAwaitingRows = false;
            mAwaitingSpread[0] = mAwaitingSpread[1] = false;
            Subscribe(true, false);
            mAggregator->MissedRowsCounted(this);
            return;
        }
        mAwaitingRows = mAwaitingRows && !(CountsEveryRow(0) && CountsEveryRow(1));
        if (mAwaitingSpread[input] && Spans(args.mRecord)) {
            mAwaitingSpread[0] = mAwaitingSpread[1] = false;
            mAwaitingRows = false;
            Subscribe(true, false);
            mAggregator->SpreadArrived(this);
            return;
        }
        ListenWhileAwaited();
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

bool ZManagedDataRenderer::ReadExtremesOfRows(ZStatisticsRecord& independent, ZStatisticsRecord& dependent)
{
    // The bundle aligns a run's rows in slices on the main thread's timer, and its statistics count as
    // still collecting until the last slice: a run it has not aligned whole yet is aligned at once (a
    // run recording has all but its last slices aligned already). The print then draws every row too.
    bool aligned = mBundle->IsAlignmentComplete();
    if (!aligned) {
        int largest = 0;
        int total = 0;
        mBundle->GetRowBudget(std::numeric_limits<int>::max(), largest, total);
        mBundle->CompleteAlignment(largest, false);
        // A change left in its queue once every row is aligned holds none the sheet needs.
        aligned = mBundle->IsAlignmentComplete() || mBundle->GetNumberOfRows() >= largest;
    }
    ZStatisticsRecord* records[2] = { &independent, &dependent };
    for (int input = 0; input < 2; ++input) {
        *records[input] = mBundle->GetInputStatistics(input);
        if (records[input]->mMonitoring
            || (records[input]->mCollecting && (!aligned || RunStillRecording(*mBundle))))
            return false;
    }
    double minimum[2] = { std::numeric_limits<double>::max(), std::numeric_limits<double>::max() };
    double maximum[2] = { std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest() };
    // The blocks are read into the same two buffers: a stopped run of a lesson holds tens of millions
    // of rows, read as the print draws them.
    QVector<ZDataValue> columns[2];
    for (int first = 0;;) {
        int count = DirectRangeBlock;
        // Reading past the last row ends the pass; any other failure leaves the statistics to answer.
        const int result = mBundle->GetRawDataRange2D(first, count, columns[0], columns[1]);
        if (result == ZData::InvalidIndex)
            break;
        if (result != ZData::NoError || count <= 0)
            return false;
        // A row counts where both of its values do, as the paired statistics count it.
        for (int row = 0; row < count; ++row) {
            const ZDataValue& x = columns[0].at(row);
            const ZDataValue& y = columns[1].at(row);
            if (!Counted(x) || !Counted(y))
                continue;
            minimum[0] = std::min(minimum[0], x.GetValue());
            maximum[0] = std::max(maximum[0], x.GetValue());
            minimum[1] = std::min(minimum[1], y.GetValue());
            maximum[1] = std::max(maximum[1], y.GetValue());
        }
        first += count;
    }
    // Rows without values keep the fresh extremes, the minimum above the maximum, as statistics of no
    // values do.
    for (int input = 0; input < 2; ++input) {
        ZStatisticsRecord& record = *records[input];
        if (record.mStatistics.size() != ZDataStatistics::EntryCount)
            record.mStatistics = ZDataStatistics::InitStatisticsList();
        const int32_t unit = mBundle->GetInputUnit(input);
        record.mStatistics[ZDataStatistics::Minimum] = ZPhysicalQuantity(minimum[input], unit);
        record.mStatistics[ZDataStatistics::Maximum] = ZPhysicalQuantity(maximum[input], unit);
        record.mComplete = true;
        record.mPercent = 100;
        record.mInputIndex = input;
    }
    return true;
}

bool ZManagedDataRenderer::AnswerFromRows()
{
    const bool awaited = mRangePending && mRangeRequest == mAggregator->GetRangeRequest();
    if (!mBundle || !IsRendererVisible() || (!awaited && !mAwaitingValues))
        return false;
    ZStatisticsRecord independent;
    ZStatisticsRecord dependent;
    if (!ReadExtremesOfRows(independent, dependent))
        return false;
    const bool values = std::exchange(mAwaitingValues, false);
    mIndependentStatistics = independent;
    mDependentStatistics = dependent;
    if (values) {
        if (!HoldsValues()) {
            mAwaitingValues = true;
            return false;
        }
        Subscribe(true, false);
        mAggregator->ValuesArrived(this);
        return true;
    }
    mRangePending = false;
    Subscribe(true, false);
    CompleteRanges();
    mAggregator->RangesAnswered(this);
    return true;
}

void ZManagedDataRenderer::CompleteRanges()
{
    // Statistics of no values hold no range: the record gives none and waits for its run's values,
    // whatever the request (the aggregator decides whether they are asked for again).
    if (!HoldsValues()) {
        mIndependentValues.clear();
        mDependentValues.clear();
        mAwaitingValues = true;
        Subscribe(true, true);
        return;
    }
    mIndependentValues = RangeOf(mIndependentStatistics, -1.0);
    mDependentValues = RangeOf(mDependentStatistics, -10.0);
    // A single value gives no range but one made up around it: the record listens until the values
    // spread (the aggregator decides whether they are asked for again).
    mAwaitingSpread[0] = !Spans(mIndependentStatistics);
    mAwaitingSpread[1] = !Spans(mDependentStatistics);
    // A pass that began before the last rows came (typed quickly) answers without them, and the rows'
    // growth of the axes came before this answer: the record listens until they are counted.
    mAwaitingRows = !CountsEveryRow(0) || !CountsEveryRow(1);
    const ZStatisticsRecord* records[2] = { &mIndependentStatistics, &mDependentStatistics };
    for (int input = 0; input < 2; ++input) {
        const QList<ZPhysicalQuantity>& statistics = records[input]->mStatistics;
        mAnsweredRows[input] = statistics.value(ZDataStatistics::NumberOfPoints).GetValue();
        mAnsweredMinimum[input] = statistics.value(ZDataStatistics::Minimum).GetValue();
        mAnsweredMaximum[input] = statistics.value(ZDataStatistics::Maximum).GetValue();
    }
    if (IsAwaitingSpread() || mAwaitingRows)
        Subscribe(true, true);
}

bool ZManagedDataRenderer::CountsEveryRow(int input) const
{
    const ZPhysicalQuantity counted = (input == 0 ? mIndependentStatistics : mDependentStatistics)
                                          .mStatistics.value(ZDataStatistics::NumberOfPoints);
    return !mBundle || !IsCountOfRows(counted) || counted.GetValue() >= double(mBundle->GetNumberOfRows());
}

bool ZManagedDataRenderer::FindsValuesOutsideTheAnswer(const ZStatisticsRecord& record)
{
    const int input = record.mInputIndex;
    const ZPhysicalQuantity counted = record.mStatistics.value(ZDataStatistics::NumberOfPoints);
    if ((input != 0 && input != 1) || !IsCountOfRows(counted) || !(counted.GetValue() > mAnsweredRows[input]))
        return false;
    const ZPhysicalQuantity minimum = record.mStatistics.value(ZDataStatistics::Minimum);
    const ZPhysicalQuantity maximum = record.mStatistics.value(ZDataStatistics::Maximum);
    const bool outside = (IsValidNumber(minimum) && minimum.GetValue() < mAnsweredMinimum[input])
        || (IsValidNumber(maximum) && maximum.GetValue() > mAnsweredMaximum[input]);
    if (!outside) {
        mAnsweredRows[input] = counted.GetValue();
        return false;
    }
    return true;
}

void ZManagedDataRenderer::ListenWhileAwaited()
{
    if (!IsAwaitingSpread() && !mAwaitingRows)
        Subscribe(true, false);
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
