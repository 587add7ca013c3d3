/*
 * Asks the managed records for their ranges or their nearest point, counts the answers down and
 * hands the combined result to the user at zero. Each kind of request has its own number and
 * count, and a new request resets its results before any record is asked. Answers may come inside
 * the asking call, so numbers and counts are set first and the loops check whether they have been
 * overtaken. Records move between the managed and hidden lists, and one that leaves the managed
 * list is also taken out of the running counts.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"

#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ITwoDimensionDataRenderAggregatorUser.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZManagedDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QGraphicsSceneHoverEvent>

#include <cmath>
#include <limits>

namespace {
// Treats entry 0 as a minimum and entry 1 as a maximum, so a list with fewer than two entries adds
// nothing. Widening {2, 9} by {1, 5} gives {1, 9}; an entry that is not set leaves its side as it
// was.
void WidenRange(QList<ZPhysicalQuantity>& range, const QList<ZPhysicalQuantity>& values)
{
    if (values.size() < 2)
        return;
    while (range.size() < 2)
        range.append(ZPhysicalQuantity());
    const ZPhysicalQuantity& minimum = values.at(0);
    const ZPhysicalQuantity& maximum = values.at(1);
    if (minimum.IsSet() && (!range.at(0).IsSet() || minimum.GetValue() < range.at(0).GetValue()))
        range[0] = minimum;
    if (maximum.IsSet() && (!range.at(1).IsSet() || maximum.GetValue() > range.at(1).GetValue()))
        range[1] = maximum;
}

// Keeps a minimum and a maximum for each position instead of one range: {2, 9} followed by {1, 5}
// gives minima {1, 5} and maxima {2, 9}. The lists grow to the longest input and never shrink
// here.
void WidenPerIndex(QList<ZPhysicalQuantity>& minima, QList<ZPhysicalQuantity>& maxima,
    const QList<ZPhysicalQuantity>& values)
{
    while (minima.size() < values.size())
        minima.append(ZPhysicalQuantity());
    while (maxima.size() < values.size())
        maxima.append(ZPhysicalQuantity());
    for (int index = 0; index < values.size(); ++index) {
        const ZPhysicalQuantity& value = values.at(index);
        if (!value.IsSet())
            continue;
        if (!minima.at(index).IsSet() || value.GetValue() < minima.at(index).GetValue())
            minima[index] = value;
        if (!maxima.at(index).IsSet() || value.GetValue() > maxima.at(index).GetValue())
            maxima[index] = value;
    }
}
} // namespace

ZTwoDimensionDataRenderAggregator::ZTwoDimensionDataRenderAggregator(
    ZRenderSet* renderSet, ITwoDimensionDataRenderAggregatorOwner* owner)
    : mRenderSet(renderSet)
    , mOwner(owner)
{
    if (mOwner)
        mOwner->AddManagedRenderSet(this);
}

void ZTwoDimensionDataRenderAggregator::SetOwner(ITwoDimensionDataRenderAggregatorOwner* owner)
{
    if (owner == mOwner)
        return;
    if (mOwner)
        mOwner->RemoveManagedRenderSet(this);
    // Cleared before the new owner is told, because registering may already set the new user,
    // which a later reset would wipe out.
    mUser = nullptr;
    mOwner = owner;
    if (mOwner)
        mOwner->AddManagedRenderSet(this);
}

ZTwoDimensionDataRenderAggregator::~ZTwoDimensionDataRenderAggregator()
{
    if (mOwner)
        mOwner->RemoveManagedRenderSet(this);
    mUser = nullptr;
    // The render set deletes its renderers first, so normally only hidden records are left.
    qDeleteAll(std::exchange(mHidden, {}));
    qDeleteAll(std::exchange(mManaged, {}));
}

ZManagedDataRenderer* ZTwoDimensionDataRenderAggregator::FindRecord(
    const QList<ZManagedDataRenderer*>& records, ZTwoDimensionDataRender* renderer) const
{
    for (ZManagedDataRenderer* record : records) {
        if (record->GetRenderer() == renderer)
            return record;
    }
    return nullptr;
}

void ZTwoDimensionDataRenderAggregator::AddRenderer(ZTwoDimensionDataRender* renderer)
{
    if (!renderer || !renderer->GetBundle() || FindRecord(mManaged, renderer))
        return;
    // The hidden record is used again rather than a second one made, which keeps one record per
    // renderer over both lists.
    if (ZManagedDataRenderer* hidden = FindRecord(mHidden, renderer)) {
        mHidden.removeOne(hidden);
        mManaged.append(hidden);
        return;
    }
    mManaged.append(new ZManagedDataRenderer(this, renderer));
}

void ZTwoDimensionDataRenderAggregator::RemoveRenderer(ZTwoDimensionDataRender* renderer)
{
    if (!renderer)
        return;
    // Cleared first, since Release below may report the nearest point and must not hand out a
    // renderer that is going away. With no best renderer, the next point found wins whatever its
    // distance.
    if (mBestRenderer == renderer)
        mBestRenderer = nullptr;
    for (QList<ZManagedDataRenderer*>* list : { &mManaged, &mHidden }) {
        while (ZManagedDataRenderer* record = FindRecord(*list, renderer)) {
            // Out of the list before Release, whose report walks mManaged, and deleted only after
            // Release has finished with it.
            list->removeOne(record);
            Release(record);
            delete record;
        }
    }
}

void ZTwoDimensionDataRenderAggregator::HideRenderer(ZTwoDimensionDataRender* renderer)
{
    while (ZManagedDataRenderer* record = FindRecord(mManaged, renderer)) {
        mManaged.removeOne(record);
        mHidden.append(record);
        Release(record);
    }
}

void ZTwoDimensionDataRenderAggregator::Release(ZManagedDataRenderer* record)
{
    // Both flags are read before Abandon, so they tell what the record still owed when it left.
    // Only an answer owed to the current request is made up for; an older one is no longer
    // counted.
    const bool rangeAwaited = record->IsRangePending() && record->GetRangeRequest() == mRangeRequest;
    const bool nearestAwaited = record->IsNearestPending() && record->GetNearestRequest() == mNearestRequest;
    record->Abandon();
    // The request goes on without it rather than wait for an answer that no longer comes.
    if (rangeAwaited)
        RangesAnswered(record);
    if (nearestAwaited)
        NearestAnswered(record, nullptr, 0.0);
}

void ZTwoDimensionDataRenderAggregator::RecomputeRanges(int reason)
{
    mRangeReason = reason;
    ++mRangeRequest;
    mDependentSpans = false;
    mIndependentRange.clear();
    mDependentRange.clear();
    mIndependentMinima.clear();
    mIndependentMaxima.clear();
    mDependentMinima.clear();
    mDependentMaxima.clear();
    // The full count stands before the first record is asked. With three records, one that answers
    // at once brings it to 2, not to 0, so no report goes out early.
    mPendingRanges = mManaged.size();
    if (mManaged.isEmpty()) {
        ReportRanges();
        return;
    }
    const int request = mRangeRequest;
    // A copy, because an answer that comes within the loop can lead to a report whose receiver
    // changes mManaged.
    const QList<ZManagedDataRenderer*> records = mManaged;
    for (ZManagedDataRenderer* record : records) {
        // A report made inside the loop may have started a newer request.
        if (request != mRangeRequest)
            return;
        if (mManaged.contains(record))
            record->StartRangeQuery(request);
    }
}

void ZTwoDimensionDataRenderAggregator::RangesAnswered(ZManagedDataRenderer* record)
{
    // Drops answers to older requests and any beyond the count: while request 5 runs, a record
    // still at request 4 changes nothing.
    if (record->GetRangeRequest() != mRangeRequest || mPendingRanges <= 0)
        return;
    // Merged before the count goes down, so the last answer is part of the report it sets off.
    if (record->HasRanges())
        Merge(record);
    if (--mPendingRanges == 0)
        ReportRanges();
}

void ZTwoDimensionDataRenderAggregator::ValuesArrived(ZManagedDataRenderer* record)
{
    // A request of the person's (a fit asked for) is not made again, unless the values find the axis
    // still at a placeholder range nobody chose; one that follows the data is, unless a newer one runs
    // that will hear of the values itself.
    const bool placeholder = mRenderSet && mRenderSet->StandsAtPlaceholderRange();
    if (mManaged.contains(record) && (mRangeReason == FollowReason || placeholder) && mPendingRanges == 0) {
        // Its answers may come within the call.
        mArrivedValuesRequest = mRangeRequest + 1;
        RecomputeRanges(FollowReason);
    }
}

void ZTwoDimensionDataRenderAggregator::SpreadArrived(ZManagedDataRenderer* record)
{
    // The same conditions as in ValuesArrived, but the new request is left unmarked, so
    // AsksForArrivedValues is false for it.
    const bool placeholder = mRenderSet && mRenderSet->StandsAtPlaceholderRange();
    if (mManaged.contains(record) && (mRangeReason == FollowReason || placeholder) && mPendingRanges == 0)
        RecomputeRanges(FollowReason);
}

void ZTwoDimensionDataRenderAggregator::MissedRowsCounted(ZManagedDataRenderer* record)
{
    // A newer request, or one still waiting, reads the statistics itself.
    if (!mManaged.contains(record) || record->GetRangeRequest() != mRangeRequest || mPendingRanges != 0)
        return;
    // Its answers may come within the call.
    if (mRangeReason != FollowReason || AsksForArrivedValues())
        mArrivedValuesRequest = mRangeRequest + 1;
    RecomputeRanges(FollowReason);
}

void ZTwoDimensionDataRenderAggregator::RecordingValuesCounted(
    ZManagedDataRenderer* record, double minimum, double maximum)
{
    // Goes straight to the render set and leaves the request and its count alone.
    if (mRenderSet && mManaged.contains(record) && record->IsRendererVisible())
        mRenderSet->TakeRecordingValues(minimum, maximum);
}

void ZTwoDimensionDataRenderAggregator::AnswerRangesFromRows()
{
    // A record whose run's values came asks again, and the new request's records are answered in the
    // second pass.
    for (int pass = 0; pass < 2; ++pass) {
        const QList<ZManagedDataRenderer*> records = mManaged;
        for (ZManagedDataRenderer* record : records) {
            if (mManaged.contains(record))
                record->AnswerFromRows();
        }
    }
}

void ZTwoDimensionDataRenderAggregator::Merge(const ZManagedDataRenderer* record)
{
    const QList<ZPhysicalQuantity>& dependent = record->GetDependentValues();
    const QList<ZPhysicalQuantity>& independent = record->GetIndependentValues();
    mDependentSpans = mDependentSpans || record->SpansValues(1);
    WidenRange(mDependentRange, dependent);
    WidenPerIndex(mDependentMinima, mDependentMaxima, dependent);
    WidenRange(mIndependentRange, independent);
    WidenPerIndex(mIndependentMinima, mIndependentMaxima, independent);
}

void ZTwoDimensionDataRenderAggregator::ReportRanges()
{
    // One visible record that took part in this request and has no ranges holds back the whole
    // report, so the user gets no partial extent. Records with another request number, such as one
    // added since, do not hold it back.
    for (const ZManagedDataRenderer* record : qAsConst(mManaged)) {
        if (record->IsRendererVisible() && record->GetRangeRequest() == mRangeRequest && !record->HasRanges())
            return;
    }
    if (mOwner && mUser)
        mUser->RangesReported(mIndependentRange, mDependentRange, mRangeReason);
}

void ZTwoDimensionDataRenderAggregator::FindNearestPoint(QGraphicsSceneHoverEvent* event)
{
    if (event)
        StartNearest(event->scenePos(), nullptr);
}

void ZTwoDimensionDataRenderAggregator::FindNearestPointAt(
    const QPointF& scenePoint, ZTwoDimensionDataRender* renderer)
{
    // A point at (10.6, 3.2) is searched from (11, 3); the hover path above passes its position on
    // unrounded.
    StartNearest(QPointF(std::round(scenePoint.x()), std::round(scenePoint.y())), renderer);
}

void ZTwoDimensionDataRenderAggregator::StartNearest(
    const QPointF& scenePoint, ZTwoDimensionDataRender* renderer)
{
    mRequestPosition = scenePoint;
    mBestRenderer = nullptr;
    mBestDistance = std::numeric_limits<int>::max();
    mBestPoint = ZData::ZFindNearestPointEventArgs();
    const int request = ++mNearestRequest;
    QList<ZManagedDataRenderer*> asked;
    // A given renderer that is not managed leaves the list empty, and the request then reports at
    // once that nothing was found.
    if (!renderer)
        asked = mManaged;
    else if (ZManagedDataRenderer* record = FindRecord(mManaged, renderer))
        asked.append(record);
    mPendingNearest = asked.size();
    if (asked.isEmpty()) {
        ReportNearest();
        return;
    }
    for (ZManagedDataRenderer* record : qAsConst(asked)) {
        if (request != mNearestRequest)
            return;
        if (mManaged.contains(record))
            record->StartNearestSearch(scenePoint, request);
    }
}

void ZTwoDimensionDataRenderAggregator::NearestAnswered(
    ZManagedDataRenderer* record, const ZData::ZFindNearestPointEventArgs* point, double distance)
{
    if (record->GetNearestRequest() != mNearestRequest || mPendingNearest <= 0)
        return;
    if (point) {
        // Distances compare as whole numbers with the fraction cut off: 4.9 and 4.2 both count as
        // 4, and the one answered first stays. A null point only counts as an answer.
        const int whole = int(distance);
        if (!mBestRenderer || whole < mBestDistance) {
            mBestDistance = whole;
            mBestRenderer = record->GetRenderer();
            mBestPoint = *point;
        }
    }
    if (--mPendingNearest == 0)
        ReportNearest();
}

void ZTwoDimensionDataRenderAggregator::ReportNearest()
{
    for (const ZManagedDataRenderer* record : qAsConst(mManaged)) {
        if (record->IsRendererVisible() && record->IsNearestPending()
            && record->GetNearestRequest() == mNearestRequest)
            return;
    }
    // With nothing found the distance goes out as 0, not as the largest int that the search starts
    // from.
    if (mOwner && mUser)
        mUser->NearestPointFound(mBestRenderer, mBestPoint, mBestRenderer ? mBestDistance : 0);
}
