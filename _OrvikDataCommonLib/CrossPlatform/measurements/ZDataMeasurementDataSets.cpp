// ZDataMeasurement: putting data sets in, taking them out, the deferred notices and the listings.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

#include <QDebug>

#include <algorithm>

namespace {
int32_t DataSetGroupNumber(const ZDataSet* dataSet)
{
    return static_cast<int32_t>(dataSet->GetDataGroupNumber());
}
} // namespace

// A null pointer is ignored. When another data set holds the id, its removal is announced or
// queued before the new one's addition, so listeners get the two notices in that order.
void ZDataMeasurement::InsertDataSet(ZDataSet* dataSet)
{
    if (!dataSet)
        return;
    const QUuid id = dataSet->GetID();
    // A data set already under that id leaves announced, so that it is neither leaked nor forgotten
    // by the listeners that hold it.
    if (const ZDataSet* old = mDataSets.value(id, nullptr); old && old != dataSet)
        RemoveDataSet(id, false);
    // The data set is in the maps before the notice goes out, so a handler can already look it up
    // by id.
    PutDataSet(id, dataSet);
    AnnounceAdded(dataSet);
}

void ZDataMeasurement::AnnounceAdded(ZDataSet* dataSet)
{
    const QUuid id = dataSet->GetID();
    // A queued notice carries the bare pointer, so the data set has to outlive the queue; that is
    // why Discard postpones the destruction while events are deferred.
    if (mDeferEvents) {
        QueuePendingEvent(std::make_unique<PendingDataSetEvent>(PendingDataSetEvent::Added,
            std::make_unique<ZData::ZDataSetAddedEventArgs>(
                id, dataSet->GetDataGroup(), DataSetGroupNumber(dataSet), dataSet)));
    } else if (AsDataMeasurement()->DataSetAdded.HandlerCount() > 0) {
        ZData::ZDataSetAddedEventArgs args(id, dataSet->GetDataGroup(), DataSetGroupNumber(dataSet), dataSet);
        RaiseDataSetAdded(args);
    }
}

// A live data set is either moved to the deleted list or discarded for good. When no live one has
// the id, a call without keepForUndo purges the one waiting in the deleted list; a call with it
// does nothing, since there is nothing left to move.
void ZDataMeasurement::RemoveDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    if (ZDataSet* dataSet = TakeDataSet(dataSetId)) {
        // Cleared before the data set can be destroyed, so that the collection pointer never
        // outlasts it.
        if (dataSet == mCollectionDataSet)
            mCollectionDataSet = nullptr;
        if (!keepForUndo) {
            Discard(dataSet);
            return;
        }
        // From here the deleted list holds the data set, and it does so before the notice, which
        // marks the deletion as recoverable.
        mDeletedDataSets.append(dataSet);
        if (mDeferEvents) {
            QueuePendingEvent(std::make_unique<PendingDataSetEvent>(PendingDataSetEvent::Deleted,
                std::make_unique<ZData::ZDataSetDeletedEventArgs>(dataSetId, dataSet, true)));
        } else if (AsDataMeasurement()->DataSetDeleted.HandlerCount() > 0) {
            ZData::ZDataSetDeletedEventArgs args(dataSetId, dataSet, true);
            RaiseDataSetDeleted(args);
        }
        return;
    }
    if (keepForUndo)
        return;
    if (ZDataSet* dataSet = TakeDeletedDataSet(dataSetId))
        Discard(dataSet);
}

// The caller must have taken the data set out of the live maps and the deleted list first, because
// it is destroyed here or at the flush and nothing may find it afterwards.
void ZDataMeasurement::Discard(ZDataSet* dataSet)
{
    const QUuid id = dataSet->GetID();
    if (mDeferEvents) {
        // From here the queue is responsible for the data set: EndDeferredEvents deletes it after
        // raising the notice. If a recoverable deletion of the same data set already waits,
        // QueuePendingEvent turns that one final instead of adding a second, so the data set is
        // deleted once.
        QueuePendingEvent(std::make_unique<PendingDataSetEvent>(PendingDataSetEvent::Deleted,
            std::make_unique<ZData::ZDataSetDeletedEventArgs>(id, dataSet, false)));
        return;
    }
    if (AsDataMeasurement()->DataSetDeleted.HandlerCount() > 0) {
        // Raised before the delete below, so handlers can still read the data set through the
        // arguments.
        ZData::ZDataSetDeletedEventArgs args(id, dataSet, false);
        RaiseDataSetDeleted(args);
    }
    delete dataSet;
}

// While events are deferred, a deletion and its restoration cancel out: the waiting Deleted notice
// is withdrawn and listeners hear of neither. Otherwise the data set comes back from the deleted
// list and an Undeleted notice is raised or queued.
void ZDataMeasurement::RestoreDataSet(const QUuid& dataSetId)
{
    // A live data set keeps its place; the deleted one stays recoverable.
    if (mDataSets.contains(dataSetId)) {
        qWarning() << "ZDataMeasurement::RestoreDataSet : a live data set holds" << dataSetId;
        return;
    }
    for (auto it = mPendingEvents.begin(); it != mPendingEvents.end(); ++it) {
        if ((*it)->GetKind() != PendingDataSetEvent::Deleted)
            continue;
        auto* args = static_cast<ZData::ZDataSetDeletedEventArgs*>((*it)->GetArgs());
        // Final deletions are passed over: their data set is no longer in the deleted list and is
        // due to be destroyed at the flush.
        if (!args->mRecoverable || !args->mDataSet || args->mDataSet->GetID() != dataSetId)
            continue;
        // Its deletion was never announced, so its return is not either.
        ZDataSet* dataSet = args->mDataSet;
        // The pointer was copied out first because erasing invalidates the iterator, which is also
        // why the function returns from inside the loop.
        mPendingEvents.erase(it);
        mDeletedDataSets.removeOne(dataSet);
        PutDataSet(dataSetId, dataSet);
        return;
    }
    ZDataSet* dataSet = TakeDeletedDataSet(dataSetId);
    if (!dataSet)
        return;
    PutDataSet(dataSetId, dataSet);
    if (mDeferEvents) {
        QueuePendingEvent(std::make_unique<PendingDataSetEvent>(PendingDataSetEvent::Undeleted,
            std::make_unique<ZData::ZDataSetUndeletedEventArgs>(dataSetId, dataSet)));
    } else if (AsDataMeasurement()->DataSetUndeleted.HandlerCount() > 0) {
        ZData::ZDataSetUndeletedEventArgs args(dataSetId, dataSet);
        RaiseDataSetUndeleted(args);
    }
}

ZDataSet* ZDataMeasurement::ReviveDeletedDataSet(const QUuid& dataSetId)
{
    // With a live data set under the id the answer is null as well, and the deleted one stays in
    // its list.
    if (mDataSets.contains(dataSetId))
        return nullptr;
    ZDataSet* dataSet = TakeDeletedDataSet(dataSetId);
    if (dataSet)
        PutDataSet(dataSetId, dataSet);
    return dataSet;
}

ZDataSet* ZDataMeasurement::TakeDeletedDataSet(const QUuid& dataSetId)
{
    const int32_t index = FindDeletedIndex(dataSetId);
    return index < 0 ? nullptr : mDeletedDataSets.takeAt(index);
}

int32_t ZDataMeasurement::FindDeletedIndex(const QUuid& dataSetId) const
{
    // Searched from the end, so the latest deletion wins. If a data set is deleted for undo,
    // another is inserted under the same id and deleted too, the second is found first.
    for (int i = mDeletedDataSets.size() - 1; i >= 0; --i) {
        if (mDeletedDataSets.at(i)->GetID() == dataSetId)
            return i;
    }
    return -1;
}

// Discarding takes each data set off the deleted list before its notice is raised. The live ones
// are walked in the separate list that OrderedDataSets returns, since RemoveDataSet changes the
// maps during the loop.
void ZDataMeasurement::DeleteAllDataSets()
{
    while (!mDeletedDataSets.isEmpty())
        Discard(mDeletedDataSets.takeLast());
    // Every data set, also one that shares its data group and number with another, which the
    // listing by number would pass over.
    for (ZDataSet* dataSet : OrderedDataSets(ZData::IDataMeasurement::SelectAll))
        RemoveDataSet(dataSet->GetID(), false);
}

// Deferred notices

void ZDataMeasurement::BeginDeferredEvents()
{
    // A plain flag, not a counter: after two calls, a single EndDeferredEvents ends the deferral.
    mDeferEvents = true;
}

void ZDataMeasurement::EndDeferredEvents()
{
    // Cleared before the flush, so a change that a handler makes meanwhile is announced at once,
    // ahead of the notices still waiting.
    mDeferEvents = false;
    while (!mPendingEvents.empty()) {
        // Each event leaves the queue before it is raised, and no iterator is kept, because
        // handlers may change the queue. An action appended during the flush is still handled by
        // this loop.
        std::unique_ptr<PendingDataSetEvent> event = std::move(mPendingEvents.front());
        mPendingEvents.erase(mPendingEvents.begin());
        switch (event->GetKind()) {
        case PendingDataSetEvent::Added:
            RaiseDataSetAdded(*static_cast<ZData::ZDataSetAddedEventArgs*>(event->GetArgs()));
            OnPendingEventRaised(PendingDataSetEvent::Added);
            break;
        case PendingDataSetEvent::Deleted: {
            auto* args = static_cast<ZData::ZDataSetDeletedEventArgs*>(event->GetArgs());
            RaiseDataSetDeleted(*args);
            // A recoverable data set remains in the deleted list; a final one has no other holder
            // left and goes once its listeners have run.
            if (!args->mRecoverable)
                delete args->mDataSet;
            OnPendingEventRaised(PendingDataSetEvent::Deleted);
            break;
        }
        case PendingDataSetEvent::Undeleted:
            RaiseDataSetUndeleted(*static_cast<ZData::ZDataSetUndeletedEventArgs*>(event->GetArgs()));
            OnPendingEventRaised(PendingDataSetEvent::Undeleted);
            break;
        default:
            // Kinds other than the three notices are actions queued through AppendPendingAction,
            // which the derived measurement carries out.
            RaisePendingAction(*event);
            break;
        }
    }
}

void ZDataMeasurement::QueuePendingEvent(std::unique_ptr<PendingDataSetEvent> event)
{
    for (const std::unique_ptr<PendingDataSetEvent>& queued : mPendingEvents) {
        if (!IsSamePendingEvent(queued.get(), event.get()))
            continue;
        // A data set deleted for undo and then for good is destroyed at the flush.
        if (event->GetKind() == PendingDataSetEvent::Deleted
            && !static_cast<ZData::ZDataSetDeletedEventArgs*>(event->GetArgs())->mRecoverable)
            static_cast<ZData::ZDataSetDeletedEventArgs*>(queued->GetArgs())->mRecoverable = false;
        // The new notice is dropped and the queued one keeps its place in the order.
        return;
    }
    mPendingEvents.push_back(std::move(event));
}

void ZDataMeasurement::AppendPendingAction(std::unique_ptr<PendingDataSetEvent> event)
{
    if (event)
        mPendingEvents.push_back(std::move(event));
}

bool ZDataMeasurement::IsSamePendingEvent(
    const PendingDataSetEvent* queued, const PendingDataSetEvent* added) const
{
    // Notices about two data sets that had the same id one after the other both count.
    return queued && added && queued->GetKind() == added->GetKind() && queued->IsNotice()
        && queued->GetDataSetId() == added->GetDataSetId() && queued->GetDataSet() == added->GetDataSet();
}

// The flush destroys the event soon after this returns, so an override must not keep the
// reference.
void ZDataMeasurement::RaisePendingAction(PendingDataSetEvent&)
{
}

void ZDataMeasurement::OnPendingEventRaised(int32_t)
{
}

// Listings

bool ZDataMeasurement::IsRecorded(const ZDataSet* dataSet) const
{
    // Only the fixed id decides; a run numbered PreviewRunNumber under another id counts as
    // recorded.
    return dataSet->GetID() != PreviewDataSetId();
}

// The preview run is left out only when both the caller and the flags ask for it. With
// SelectRecorded and SkipPreviewRun set, a recorded data set of group 1 and number -4 is refused
// if skipPreviewRun is true and selected if it is false.
bool ZDataMeasurement::IsSelected(const ZDataSet* dataSet, int32_t flags, bool skipPreviewRun) const
{
    if ((flags & ZData::IDataMeasurement::SelectRecorded) && IsRecorded(dataSet)) {
        return !(skipPreviewRun && (flags & ZData::IDataMeasurement::SkipPreviewRun)
            && dataSet->GetDataGroup() == DataGroupRun && DataSetGroupNumber(dataSet) == PreviewRunNumber);
    }
    return (flags & ZData::IDataMeasurement::SelectPreview) && !IsRecorded(dataSet);
}

QList<ZDataSet*> ZDataMeasurement::OrderedDataSets(int32_t flags) const
{
    QList<ZDataSet*> dataSets;
    for (ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (IsSelected(dataSet, flags, false))
            dataSets.append(dataSet);
    }
    // The map gives id order, which stays for data sets of one data group and number.
    std::stable_sort(dataSets.begin(), dataSets.end(), [](const ZDataSet* a, const ZDataSet* b) {
        // The group decides before the number: group 1, number 5 comes before group 8, number 1.
        if (a->GetDataGroup() != b->GetDataGroup())
            return a->GetDataGroup() < b->GetDataGroup();
        return DataSetGroupNumber(a) < DataSetGroupNumber(b);
    });
    return dataSets;
}

void ZDataMeasurement::GetDataSetIdsByNumber(QMap<int32_t, QUuid>& ids, int32_t dataGroup, int32_t flags)
{
    ids.clear();
    for (const ZDataSet* dataSet : qAsConst(mDataSets)) {
        // Inserting replaces an earlier entry, so of several data sets with one number the last in
        // id order is listed.
        if (dataSet->GetDataGroup() == dataGroup && IsSelected(dataSet, flags, true))
            ids.insert(DataSetGroupNumber(dataSet), dataSet->GetID());
    }
}

void ZDataMeasurement::GetDataSetIdsByGroup(QMap<int32_t, QMap<int32_t, QUuid>>& ids, int32_t flags)
{
    ids.clear();
    for (const ZDataSet* dataSet : qAsConst(mDataSets)) {
        // SkipPreviewRun has no effect here, nor in GetDataSetIds, because the last argument is
        // false.
        if (IsSelected(dataSet, flags, false))
            ids[dataSet->GetDataGroup()].insert(DataSetGroupNumber(dataSet), dataSet->GetID());
    }
}

void ZDataMeasurement::GetDataSetIds(QList<QUuid>& ids, int32_t flags)
{
    QMap<int32_t, QMap<int32_t, QUuid>> byGroup;
    GetDataSetIdsByGroup(byGroup, flags);
    ids.clear();
    for (const QMap<int32_t, QUuid>& group : qAsConst(byGroup))
        ids.append(group.values());
}

void ZDataMeasurement::GetDataSets(QList<ZDataSet*>& dataSets, int32_t flags)
{
    // The order of GetDataSetIds without its maps: of data sets of one group and number only the
    // last in id order.
    const QList<ZDataSet*> ordered = OrderedDataSets(flags);
    dataSets.clear();
    dataSets.reserve(ordered.size());
    for (int i = 0; i < ordered.size(); ++i) {
        const ZDataSet* dataSet = ordered[i];
        // For groups and numbers (1,2), (1,2), (1,3) the first entry is skipped because its
        // successor matches, and the other two are kept.
        if (i + 1 < ordered.size() && ordered[i + 1]->GetDataGroup() == dataSet->GetDataGroup()
            && DataSetGroupNumber(ordered[i + 1]) == DataSetGroupNumber(dataSet))
            continue;
        dataSets.append(ordered[i]);
    }
}

void ZDataMeasurement::GetDataSetIdsOfGroup(QList<QUuid>& ids, int32_t dataGroup, int32_t flags)
{
    QMap<int32_t, QUuid> byNumber;
    GetDataSetIdsByNumber(byNumber, dataGroup, flags);
    ids = byNumber.values();
}

// Adds to the given list without clearing it, in id order rather than by number, so one list can
// gather the runs of several measurements.
void ZDataMeasurement::CollectRunNumbers(QVector<int32_t>& runNumbers, int32_t flags)
{
    // Settled before the loop, since the list stops being empty at the first append. A list that
    // comes in empty takes every number unchecked; one that holds 3 and 1 and meets 1 and 4 gains
    // only 4.
    const bool appendEvery = runNumbers.isEmpty();
    for (const ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (dataSet->GetDataGroup() != DataGroupRun || !IsSelected(dataSet, flags, true))
            continue;
        const int32_t number = DataSetGroupNumber(dataSet);
        if (appendEvery || !runNumbers.contains(number))
            runNumbers.append(number);
    }
}
