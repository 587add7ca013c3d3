/*
 * Fans one question out to the listed render sets and folds their answers into one reply. A Begin
 * call resets the combined result, flags all entries as pending and then asks them; answers come
 * back through NearestPointFound or RangesReported on the entry, which pass them to
 * NearestAnswered or RangesAnswered. The reply goes out once no entry's flag is left, whether the
 * last one was cleared by an answer or went away with a removed entry. Both kinds of request share
 * one receiver, which may be null by then.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"

#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZManagedDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"

#include <algorithm>
#include <utility>

namespace {
// Entry 0 takes a smaller reported minimum, entry 1 a larger reported maximum; unset reports are
// no values.
void CombineRange(QList<ZPhysicalQuantity>& range, const QList<ZPhysicalQuantity>& reported)
{
    // Pads to two entries so that both ends can be indexed below. Example: a range of 2 to 8
    // combined with a report of 1 to 5 becomes 1 to 8; an empty report leaves it as it was.
    while (range.size() < 2)
        range.append(ZPhysicalQuantity());
    if (!reported.isEmpty() && reported[0].IsSet()
        && (!range[0].IsSet() || reported[0].GetValue() < range[0].GetValue()))
        range[0] = reported[0];
    if (reported.size() > 1 && reported[1].IsSet()
        && (!range[1].IsSet() || reported[1].GetValue() > range[1].GetValue()))
        range[1] = reported[1];
}
} // namespace

ZRenderSetAggregator::ZManagedRenderSet::ZManagedRenderSet(
    ZRenderSetAggregator* aggregator, ZTwoDimensionDataRenderAggregator* managed)
    : mAggregator(aggregator)
    , mManaged(managed)
{
}

ZRenderSetAggregator::ZManagedRenderSet::~ZManagedRenderSet()
{
    // Another entry may have been registered for the same object since, and its registration must
    // survive this one's end.
    if (mManaged && mManaged->GetUser() == this)
        mManaged->SetUser(nullptr);
}

void ZRenderSetAggregator::ZManagedRenderSet::NearestPointFound(
    ZTwoDimensionDataRender* item, const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    // The last answer is stored even when no request waits for it; NearestAnswered decides by the
    // pending flag whether it counts.
    mLastItem = item;
    mLastPoint = point;
    mLastDistance = distance;
    mAggregator->NearestAnswered(this, item, point, distance);
}

void ZRenderSetAggregator::ZManagedRenderSet::RangesReported(
    const QList<ZPhysicalQuantity>& independent, const QList<ZPhysicalQuantity>& dependent, int reason)
{
    mLastIndependent = independent;
    mLastDependent = dependent;
    // The render set's own request after its data changed: its scales alone follow.
    if (reason == 2) {
        // Read before the call below, so the decision rests on the state at the time of the report
        // and not on what restoring the scales sets off.
        const bool awaited = mRangePending;
        if (ZRenderSet* renderSet = mManaged ? mManaged->GetRenderSet() : nullptr)
            renderSet->RestoreScalesAfterChange(independent, dependent);
        // It replaced the answer this collection waited for, which will not come any more.
        if (awaited)
            mAggregator->RangesAnswered(this, independent, dependent);
        return;
    }
    // A report that nobody waits for is only stored. Passing it on would lower the count for an
    // entry that has already answered.
    if (mRangePending)
        mAggregator->RangesAnswered(this, independent, dependent);
}

ZRenderSetAggregator::ZRenderSetAggregator(IRenderSetAggregatorOwner* owner)
    : mOwner(owner)
{
}

ZRenderSetAggregator::~ZRenderSetAggregator()
{
    // A render set kept by an undo step outlives the aggregator: it must not report back here.
    const QList<ZManagedRenderSet*> entries = std::exchange(mManaged, {});
    // mManaged is already empty here, so a call back into the aggregator during the loop finds no
    // entry. An object that has been given another owner meanwhile keeps it.
    for (ZManagedRenderSet* entry : entries) {
        if (entry->mManaged && entry->mManaged->GetOwner() == this)
            entry->mManaged->SetOwner(nullptr);
    }
    // Each entry's destructor also withdraws it as the user of its object, so this has to come
    // after the loop that still reads the entries.
    qDeleteAll(entries);
}

void ZRenderSetAggregator::AddManagedRenderSet(ZTwoDimensionDataRenderAggregator* managed)
{
    auto* entry = new ZManagedRenderSet(this, managed);
    if (managed)
        managed->SetUser(entry);
    // The newest entry is asked first: adding A and then B gives the order B, A.
    mManaged.prepend(entry);
}

void ZRenderSetAggregator::RemoveManagedRenderSet(ZTwoDimensionDataRenderAggregator* managed)
{
    bool nearestAwaited = false;
    bool rangeAwaited = false;
    // Runs backwards so that removeAt does not shift entries still to be visited, and goes on
    // after a match because the same object may have been added twice.
    for (int index = mManaged.size() - 1; index >= 0; --index) {
        ZManagedRenderSet* entry = mManaged.at(index);
        if (entry->mManaged != managed)
            continue;
        // Taken off the list before it is deleted: the pending checks below walk the list and must
        // not meet a deleted entry.
        mManaged.removeAt(index);
        nearestAwaited = nearestAwaited || entry->mNearestPending;
        rangeAwaited = rangeAwaited || entry->mRangePending;
        delete entry;
    }
    // The request goes on without it rather than wait for an answer that no longer comes.
    if (nearestAwaited) {
        mPendingNearest = std::max(0, mPendingNearest - 1);
        // With two entries of which one has answered, removing the other delivers the first one's
        // answer at once.
        if (!AnyNearestPending())
            DeliverNearest();
    }
    if (rangeAwaited) {
        mPendingRanges = std::max(0, mPendingRanges - 1);
        // An entry still pending has added nothing to the ranges, so what the others reported can
        // go out unchanged.
        if (!AnyRangePending() && mReceiver)
            mReceiver->RangesCollected(this, mIndependentRange, mDependentRange, true, mRangeReason);
    }
}

// Ranges

void ZRenderSetAggregator::BeginCollectDataRanges(int reason, IRenderSetAggregatorOwner* receiver)
{
    mRangeReason = reason;
    mReceiver = receiver;
    // CombineRange only ever widens, so extents left from an earlier request would stay in the
    // result.
    mIndependentRange.clear();
    mDependentRange.clear();
    mPendingRanges = mManaged.size();
    const QList<ZManagedRenderSet*> entries = mManaged;
    for (ZManagedRenderSet* entry : entries)
        entry->mRangePending = true;
    for (ZManagedRenderSet* entry : entries) {
        // The order of the tests matters: entries is a copy, so a pointer in it may have been
        // deleted by an earlier answer, and contains compares it without reading through it.
        if (mManaged.contains(entry) && entry->mRangePending && entry->mManaged)
            entry->mManaged->RecomputeRanges(reason);
    }
}

void ZRenderSetAggregator::RangesAnswered(ZManagedRenderSet* entry,
    const QList<ZPhysicalQuantity>& independent, const QList<ZPhysicalQuantity>& dependent)
{
    // Cleared before AnyRangePending is asked, or this entry would hold up its own reply.
    entry->mRangePending = false;
    CombineRange(mDependentRange, dependent);
    CombineRange(mIndependentRange, independent);
    // Three entries count 3, 2, 1, 0, and only the last answer gets past this line. The flags are
    // checked as well, so no reply leaves while an entry is still awaited.
    if (--mPendingRanges > 0 || AnyRangePending())
        return;
    mPendingRanges = 0;
    if (mReceiver)
        mReceiver->RangesCollected(this, mIndependentRange, mDependentRange, true, mRangeReason);
}

bool ZRenderSetAggregator::AnyRangePending() const
{
    // False for an empty list, which lets the removal of the last awaited entry complete the
    // request.
    return std::any_of(mManaged.cbegin(), mManaged.cend(),
        [](const ZManagedRenderSet* entry) { return entry->mRangePending; });
}

// Nearest point

template <typename Ask> void ZRenderSetAggregator::BeginNearest(IRenderSetAggregatorOwner* receiver, Ask ask)
{
    mReceiver = receiver;
    mPendingNearest = mManaged.size();
    // With no best item the first answer is taken whatever its distance, so the 0 set here never
    // competes.
    mBestItem = nullptr;
    mBestDistance = 0;
    mBestPoint = ZData::ZFindNearestPointEventArgs();
    // All flags first: a render set without renderers answers inside the loop.
    const QList<ZManagedRenderSet*> entries = mManaged;
    for (ZManagedRenderSet* entry : entries)
        entry->mNearestPending = true;
    for (ZManagedRenderSet* entry : entries) {
        if (mManaged.contains(entry) && entry->mNearestPending && entry->mManaged)
            ask(*entry->mManaged);
    }
}

void ZRenderSetAggregator::BeginFindNearestToHover(
    QGraphicsSceneHoverEvent* event, IRenderSetAggregatorOwner* receiver)
{
    BeginNearest(
        receiver, [event](ZTwoDimensionDataRenderAggregator& managed) { managed.FindNearestPoint(event); });
}

void ZRenderSetAggregator::BeginFindNearestAt(
    const QPointF& scenePosition, IRenderSetAggregatorOwner* receiver, ZTwoDimensionDataRender* renderer)
{
    // Capturing by reference works because ask is called only inside BeginNearest and is not
    // stored.
    BeginNearest(receiver, [&](ZTwoDimensionDataRenderAggregator& managed) {
        managed.FindNearestPointAt(scenePosition, renderer);
    });
}

void ZRenderSetAggregator::NearestAnswered(ZManagedRenderSet* entry, ZTwoDimensionDataRender* item,
    const ZData::ZFindNearestPointEventArgs& point, int distance)
{
    // An entry counts once per request; a second or unasked answer would otherwise lower the count
    // again.
    if (!entry->mNearestPending)
        return;
    entry->mNearestPending = false;
    // Equally near answers keep the earlier one. A render set without a point answers with no item
    // and distance 0: that must not beat a point found by another.
    if (!mBestItem || (item && distance < mBestDistance)) {
        // Answers of 12, then no item with 0, then 7 leave a best of 12, 12 and 7. If the answer
        // without an item comes first, it is stored and the next answer replaces it.
        mBestDistance = distance;
        mBestItem = item;
        mBestPoint = point;
    }
    --mPendingNearest;
    if (!AnyNearestPending())
        DeliverNearest();
}

bool ZRenderSetAggregator::AnyNearestPending() const
{
    return std::any_of(mManaged.cbegin(), mManaged.cend(),
        [](const ZManagedRenderSet* entry) { return entry->mNearestPending; });
}

bool ZRenderSetAggregator::IsStillManaged(const ZTwoDimensionDataRender* item) const
{
    // The item is only compared as a pointer and never read through, since it may already be
    // deleted. Hidden records count too, so a renderer hidden during the search is still accepted.
    for (const ZManagedRenderSet* entry : mManaged) {
        if (!entry->mManaged)
            continue;
        for (const auto* records :
            { &entry->mManaged->GetManagedRecords(), &entry->mManaged->GetHiddenRecords() }) {
            for (const ZManagedDataRenderer* record : *records) {
                if (record->GetRenderer() == item)
                    return true;
            }
        }
    }
    return false;
}

void ZRenderSetAggregator::DeliverNearest()
{
    mPendingNearest = 0;
    // Only the item is reset; point and distance go out as they were. A null item, not the
    // distance, tells the receiver that there is nothing to show.
    if (mBestItem && !IsStillManaged(mBestItem))
        mBestItem = nullptr;
    if (mReceiver)
        mReceiver->NearestPointFound(this, mBestItem, mBestPoint, mBestDistance);
}
