// ZIndependentMeasurement: what the followed measurements report, collections, undelete and the
// actions held back with the data-set notices.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndependentMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZPendingCreateAndFillDataSetAction.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"

namespace {
// Does nothing without a row for the preview run, so the row has to exist before a collection
// starts for the mode to be recorded.
void SetPreviewRecordingMode(int32_t mode)
{
    ZDataParameterManager* manager = ZDataParameterManager::Instance();
    if (manager && manager->HasRunRow(ZDataMeasurement::PreviewDataSetId()))
        manager->SetRunRowValue(ZDataMeasurement::PreviewDataSetId(),
            BuiltInParameterIds[RecordingModeParameter], mode, true, false);
}
} // namespace

ZIndependentMeasurement::Targets ZIndependentMeasurement::TargetsOf(
    ZDataAssociation& association, const ZDataSet& source)
{
    // The answer depends on the source's id, the followed id, the data sets and the current id only.
    const QUuid sourceId = source.GetID();
    // Lists our data sets that a change in this source concerns, at most two. For a source run R
    // they are our own R and, in a follower whose association names R, the current data set, in
    // that order.
    const QUuid followedId = association.GetDataSetID();
    TargetsMemo& memo = mTargetsMemo;
    // Only the last answer is kept, which suits a run reporting again and again. The memo holds
    // plain pointers, so the two counters must move whenever the data sets or the current id
    // change; otherwise a hit returns stale ones.
    if (memo.mKept && memo.mDataSetsChanges == DataSetsChangeCount() && memo.mFollowChanges == mFollowChanges
        && memo.mSourceId == sourceId && memo.mFollowedId == followedId)
        return memo.mTargets;
    Targets targets;
    if (ZDataSet* own = LookupDataSet(sourceId))
        targets.mItems[targets.mCount++] = own;
    if (mIsFollower && !mCurrentDataSetId.isNull() && followedId == sourceId) {
        ZDataSet* current = CurrentDataSet();
        // If the current data set is the one already found, adding it again would apply each
        // change twice.
        if (current && (targets.mCount == 0 || targets.mItems[0] != current))
            targets.mItems[targets.mCount++] = current;
    }
    memo.mKept = true;
    memo.mDataSetsChanges = DataSetsChangeCount();
    memo.mFollowChanges = mFollowChanges;
    memo.mSourceId = sourceId;
    memo.mFollowedId = followedId;
    memo.mTargets = targets;
    return targets;
}

// An evenly spaced target has no place for values that do not fit its interval. Once the source is
// uneven, the target is switched to stored values before rows are inserted, changed or deleted.
// The cache is dropped first because the storage under it changes.
void ZIndependentMeasurement::MaterializeFor(ZDataSet* target, ZDataSet& source)
{
    if (target->IsIndependentEvenlySpaced() && !source.IsIndependentEvenlySpaced()) {
        DropCache(target->GetID());
        target->MaterializeIntervalStorages();
    }
}

// Association reports

void ZIndependentMeasurement::OnDataSetAdded(ZDataAssociation&, ZData::ZDataSetAddedEventArgs& args)
{
    // Runs wait for their data; snapshots and numbered data sets come complete.
    if (!IsSnapshotDataGroupExtended(args.mDataGroup))
        return;
    // Without a data set in the report the name is empty, and CreateOrReuseDataSet then leaves the
    // new data set's own name alone.
    const QString name = args.mDataSet ? args.mDataSet->GetName() : QString();
    CreateOrReuseDataSet(args.mDataSetID, args.mDataGroup, args.mDataGroupNumber, name, false);
    // The step before supplies only the storage; the values come with this call.
    RefillDataSet(args.mDataSetID);
}

void ZIndependentMeasurement::OnDataSetDeleted(
    ZDataAssociation& association, ZData::ZDataSetDeletedEventArgs& args)
{
    const QUuid id = args.mDataSetID;
    // The cached state goes in either case, as the data set is refilled or removed next.
    DropCache(id);
    // Another followed measurement may still hold a data set of that id: it keeps the values alive.
    bool stillFollowed = false;
    // The reporting association is left out, since its source may still answer for the id.
    // SourceFor also compares the variable type, so a data set of another type under that id does
    // not count.
    for (const std::unique_ptr<ZDataAssociation>& other : mAssociations) {
        if (other.get() != &association && SourceFor(*other, id))
            stillFollowed = true;
    }
    // While suspended, the id is queued once for ResumeUpdates: if three of five sources leave,
    // one refill follows instead of three.
    if (stillFollowed && LookupDataSet(id)) {
        // Many sources leaving at once (a closed analysis) would refill it after each.
        if (!mSuspended)
            RefillDataSet(id);
        else if (!mRefillPending.contains(id))
            mRefillPending.append(id);
    } else
        RemoveDataSet(id, args.mRecoverable);
    // The current data set has its own id, so the steps above did not reach it when the run behind
    // it went. It is set up again from whatever the associations still offer; ApplyUndelete is the
    // counterpart that brings the values back.
    if (!mCurrentDataSetId.isNull() && association.GetDataSetID() == id) {
        CreateOrReuseDataSet(mCurrentDataSetId, DataGroupRun, mCurrentNumber, QString(), false);
        RefillDataSet(mCurrentDataSetId);
    }
}

void ZIndependentMeasurement::OnSourceDeleted(
    ZDataAssociation& association, ZData::ZDataSourceDeletedEventArgs&)
{
    // Runs backwards so that an erase does not shift entries still to be checked. The removal
    // destroys the association that reported, so after it only the address of the reference may be
    // used, as the comparison does.
    for (int i = CountAssociations() - 1; i >= 0; --i) {
        if (mAssociations.at(size_t(i)).get() == &association)
            RemoveAssociationAt(i, false);
    }
}

void ZIndependentMeasurement::OnDataSetChanged(
    ZDataAssociation& association, ZDataSet& dataSet, ZData::ZDataChangedEventArgs& args)
{
    // Replays move only a limit, and changes of dependent values leave the independent ones as they were.
    if (mDetached || args.mFromReplay || args.mDependentOnly)
        return;
    // Held by value: a nested call may rewrite the memo while the loop below is still walking the
    // list.
    const Targets targets = TargetsOf(association, dataSet);
    // Stays set for the whole handling, and FollowDeletion reads it to refuse cuts during a
    // collection. Returns inside the lambda leave only the lambda, so the reset at the end is
    // always reached.
    SetCollectionChanging(args.mCollecting);
    // A column that holds its one source's times loses the same rows, instead of being copied again
    // from the first of them on: a deletion costs a cut, not a rewrite of the rest. Anything else, or
    // a column whose rows around the cut do not match the source's, is filled again as before.
    const auto FollowDeletion = [&](ZDataSet& target) {
        // The first index must be at least 1 because the row before the cut is compared below. The
        // order of the two indexes is checked here so that the unsigned count further down cannot
        // wrap.
        if (args.mFirstIndex <= 0 || args.mLastIndex < args.mFirstIndex || IsChangingCollection()
            || IsReplayAttached() || (IsMaster() && IsCurrentDataSet(&target))
            || target.IsIndependentEvenlySpaced() || target.GetRecordingMode() == ManualMode
            || target.GetDataGroup() == DataGroupNumbered || dataSet.GetRecordingMode() == ManualMode)
            return false;
        // With two sources the column is a merge of both, and row numbers from one of them would
        // cut the wrong rows.
        const QList<ZDataSet*> sources = SourcesFor(target);
        if (sources.size() != 1 || sources.first() != &dataSet)
            return false;
        const uint32_t first = uint32_t(args.mFirstIndex);
        const uint32_t last = uint32_t(args.mLastIndex);
        // The source has already lost its rows when the report arrives, while the target still has
        // them. If rows 10 to 14 went from 100, the source has 95, lost is 5, and the target must
        // have exactly 100. The sum is made in 64 bits so that it cannot wrap.
        const uint32_t remaining = dataSet.GetFullCount();
        const uint64_t lost = args.mRanges ? ZIndexRangeList::TotalCount(*args.mRanges) : last - first + 1;
        if (uint64_t(target.GetFullCount()) != uint64_t(remaining) + lost)
            return false;
        // Compared without tolerance, since the target's values are copies of the source's. A row
        // that cannot be read counts as a mismatch.
        const auto sameAt = [&](uint32_t index) {
            ZDataValue own;
            ZDataValue theirs;
            return target.GetIndependentValueFull(index, own) == ZData::NoError
                && dataSet.GetIndependentValueFull(index, theirs) == ZData::NoError
                && own.GetRealValue() == theirs.GetRealValue();
        };
        if (!sameAt(first - 1))
            return false;
        QUuid none;
        // The monitoring mark is held only for the cut and cleared before the result is tested, so
        // a failed cut does not leave it on.
        target.SetMonitoring(true);
        const uint32_t cut = args.mRanges ? target.DeleteRanges(none, *args.mRanges, false)
                                          : target.DeleteData(none, first, last, false);
        target.SetMonitoring(false);
        // After rows 10 to 14 are cut, row 10 on both sides must be the former row 15. If rows 95
        // to 99 of 100 were cut, first equals remaining and there is no row left to compare.
        if (cut != ZData::NoError)
            return false;
        // A mismatch after the cut is mended by the refill that follows.
        return first >= remaining || sameAt(first);
    };
    for (ZDataSet* target : targets) {
        // The storage is set up anew and filled before the change itself is applied. The flag is
        // cleared only after the loop, so that a second target is rebuilt as well.
        if (mRefillOnNextData) {
            CreateOrReuseDataSet(target->GetID(), target->GetDataGroup(),
                int32_t(target->GetDataGroupNumber()), QString(), false);
            RefillDataSet(target->GetID());
        }
        switch (args.mChangeType) {
        case ZData::ChangeAppended:
            // The usual path during a recording: the new rows are added at the end, and the cache
            // is not dropped, as no earlier row moves.
            UpdateDataSet(target, &dataSet, uint32_t(args.mFirstIndex), uint32_t(args.mLastIndex), &args);
            break;
        case ZData::ChangeInserted:
            if (!args.mRanges) {
                // Must come before the merge, because inserted rows need not lie on the target's
                // interval.
                MaterializeFor(target, dataSet);
                UpdateDataSet(target, &dataSet, uint32_t(args.mFirstIndex), uint32_t(args.mLastIndex));
                break;
            }
            // Rows back in many places: copied again from the first of them on, in one pass, rather
            // than merged in one by one.
            [[fallthrough]];
        case ZData::ChangeModified:
        case ZData::ChangeDeleted: {
            MaterializeFor(target, dataSet);
            // Dropped before the rows move, whether by a cut or by a refill.
            DropCache(target->GetID());
            // The change type is tested again because insertions with ranges fall through to this
            // point. After a successful cut there is nothing to copy; if it fails, even halfway,
            // the refill below rewrites the rows.
            if (args.mChangeType == ZData::ChangeDeleted && FollowDeletion(*target)) {
                ResetCache(target->GetID());
                break;
            }
            // The refill takes a value to start after, not a row number, because the target may
            // also hold rows of other sources. For a change from row 10 on, it is the source's
            // value in row 9. If row 0 is affected, the target is emptied and the value stays
            // unset.
            ZDataValue before;
            if (args.mFirstIndex <= 0)
                target->Clear();
            else
                dataSet.GetIndependentValueFull(uint32_t(args.mFirstIndex - 1), before);
            FillDataSet(target, before);
            break;
        }
        case ZData::ChangeAttributePreview:
            // Only the segment numbers are renewed here; the values and the cache stay.
            target->RenumberSegments();
            break;
        default:
            break;
        }
    }
    SetCollectionChanging(false);
    mRefillOnNextData = false;
}

void ZIndependentMeasurement::OnDataSetCleared(
    ZDataAssociation& association, ZDataSet& dataSet, ZData::ZDataChangedEventArgs& args)
{
    if (args.mFromReplay || args.mDependentOnly)
        return;
    for (ZDataSet* target : TargetsOf(association, dataSet)) {
        // An unset start value means filling from the beginning, so values of other followed
        // sources come back while those of the cleared one are gone.
        ZDataValue start;
        FillDataSet(target, start);
    }
}

void ZIndependentMeasurement::OnDataSetFrameStarted(ZDataAssociation& association, ZDataSet& dataSet)
{
    if (mDetached || !LookupDataSet(dataSet.GetID()))
        return;
    for (ZDataSet* target : TargetsOf(association, dataSet)) {
        // With several sources the first to start a frame opens it. A later start must not drop
        // the values already gathered in it.
        if (target->IsFrameInProgress())
            continue;
        DropCache(target->GetID());
        target->StartFrame();
        // Called with keepStorage, so stored values are not thrown away at each frame; the sources
        // are still examined again, and a changed interval gives new storage.
        CreateOrReuseDataSet(
            target->GetID(), target->GetDataGroup(), int32_t(target->GetDataGroupNumber()), QString(), true);
    }
}

void ZIndependentMeasurement::OnDataSetFrameCompleted(ZDataAssociation& association, ZDataSet& dataSet)
{
    // With two sources the first completion stops here, because the other frame is still open, and
    // the second one completes the targets.
    if (mDetached || !AreAssociationsReady() || !LookupDataSet(dataSet.GetID()))
        return;
    for (ZDataSet* target : TargetsOf(association, dataSet)) {
        // A target that never started a frame is left alone, so a completion without a start has
        // no effect.
        if (target->IsFrameInProgress())
            target->CompleteFrame();
    }
}

// Collections

int32_t ZIndependentMeasurement::StartCollection(const QUuid& runId, int32_t dataGroup,
    int32_t dataGroupNumber, int32_t mode, double valueA, bool valueB, double timeOffset, bool manual)
{
    // The base class is told of every collection, even one of a run that is not followed. The mode
    // is returned unchanged on all paths.
    ZDataMeasurement::StartCollection(
        runId, dataGroup, dataGroupNumber, mode, valueA, valueB, timeOffset, manual);
    if (mDetached || !FollowsDataSet(runId))
        return mode;
    // While notices are held back the data set is not built; the request waits as an action. The
    // action carries no mode, so RaisePendingAction asks for it when the action is carried out.
    if (IsDeferringEvents()) {
        AppendPendingAction(
            std::make_unique<PendingDataSetEvent>(ZPendingCreateAndFillDataSetAction::CollectionStartKind,
                std::make_unique<ZPendingCreateAndFillDataSetAction>(
                    runId, dataGroup, dataGroupNumber, false, manual)));
        return mode;
    }
    // A nonzero valueA means that an existing data set keeps its stored values.
    if (!mAssociations.empty())
        ApplyCollectionStart(runId, dataGroup, dataGroupNumber, mode, valueA != 0.0, manual, false);
    return mode;
}

void ZIndependentMeasurement::ApplyCollectionStart(const QUuid& runId, int32_t dataGroup,
    int32_t dataGroupNumber, int32_t mode, bool keepStorage, bool manual, bool fromAction)
{
    // Shared by the direct start and the queued one, told apart by fromAction. The data set is
    // created and filled before it is marked live.
    CreateOrReuseDataSet(runId, dataGroup, dataGroupNumber, QString(), keepStorage);
    RefillDataSet(runId);
    ZDataSet* collection = LookupDataSet(runId);
    // Null if no source has the run or no storage could be made. Registering it matters, since
    // ResumeCollection and StopCollection reach the run only this way.
    if (collection) {
        SetCollectionDataSet(collection);
        if (manual)
            collection->SetCollecting(true);
        else
            collection->SetMonitoring(true);
    }
    ZDataSet* current = CurrentDataSet();
    // A direct start marks the current data set as collecting whatever manual says, and passes on
    // the mode it was given. The queued start below chooses the mark by manual and reads the mode
    // from the new data set.
    if (!fromAction) {
        if (current)
            current->SetCollecting(true);
        if (IsMaster())
            SetPreviewRecordingMode(mode);
        return;
    }
    if (current) {
        if (manual)
            current->SetCollecting(true);
        else
            current->SetMonitoring(true);
    }
    if (IsMaster() && collection)
        SetPreviewRecordingMode(collection->GetRecordingMode());
}

void ZIndependentMeasurement::ResumeCollection(const QUuid& runId, int32_t mode)
{
    ZDataMeasurement::ResumeCollection(runId, mode);
    if (mAssociations.empty())
        return;
    // Nothing is created here: resuming relies on the data set registered when the collection
    // started, and without one only the current data set is marked.
    if (ZDataSet* collection = GetCollectionDataSet())
        collection->SetCollecting(true);
    if (ZDataSet* current = CurrentDataSet())
        current->SetCollecting(true);
}

void ZIndependentMeasurement::StopCollection(double endTime)
{
    // Without a registered collection no mark is touched, not even on the current data set, and
    // only the base class is told.
    if (ZDataSet* collection = GetCollectionDataSet()) {
        // Both live marks end with the collection, so that the statistics of the run complete.
        collection->SetCollecting(false);
        collection->SetMonitoring(false);
        // The open segment is closed after the marks are off and before the data set is
        // unregistered, while the pointer is still at hand.
        collection->CloseOpenSegment();
        SetCollectionDataSet(nullptr);
        if (ZDataSet* current = CurrentDataSet()) {
            current->SetCollecting(false);
            current->SetMonitoring(false);
        }
    }
    // Comes last, so that the run is closed and no longer registered when the base class ends the
    // collection.
    ZDataMeasurement::StopCollection(endTime);
}

void ZIndependentMeasurement::AttachReplay(const QUuid& dataSetId, ZData::IDataReplayControl* control)
{
    ZDataMeasurement::AttachReplay(dataSetId, control);
    // The base class always gets the call, even with a null control. The current data set joins
    // only while a collection is registered.
    if (!GetCollectionDataSet() || mCurrentDataSetId.isNull() || !control)
        return;
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        // The replay names the followed run, not the current data set, so the link goes through
        // the association. One match is enough, as there is only one current data set.
        if (association->GetDataSetID() == dataSetId) {
            if (ZDataSet* current = CurrentDataSet())
                current->BeginReplay(control);
            return;
        }
    }
}

void ZIndependentMeasurement::DetachReplay()
{
    ZDataMeasurement::DetachReplay();
    ZDataSet* current = CurrentDataSet();
    // AttachReplay starts a replay on the current data set only under conditions, so there may be
    // none to end.
    if (current && current->IsReplayActive())
        current->EndReplay();
}

// Undelete and the held-back actions

void ZIndependentMeasurement::UndeleteDataSet(const QUuid& dataSetId)
{
    // A data set that is present needs no undelete, so a repeated request is harmless.
    if (LookupDataSet(dataSetId))
        return;
    int32_t dataGroup = 0;
    int32_t number = 0;
    bool known = false;
    // Our own deleted copy decides on group and number. Only without one is the first source
    // holding that id asked, and if none has it, nothing happens.
    if (const ZDataSet* deleted = GetDeletedDataSet(dataSetId)) {
        dataGroup = deleted->GetDataGroup();
        number = int32_t(deleted->GetDataGroupNumber());
        known = true;
    } else {
        for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
            if (const ZDataSet* source = association->FindDataSet(dataSetId)) {
                dataGroup = source->GetDataGroup();
                number = int32_t(source->GetDataGroupNumber());
                known = true;
                break;
            }
        }
    }
    // The number -1 is refused just like an unknown id, before anything is queued or built.
    if (!known || number == -1)
        return;
    if (IsDeferringEvents()) {
        AppendPendingAction(std::make_unique<PendingDataSetEvent>(
            ZPendingCreateAndFillDataSetAction::UndeleteKind,
            std::make_unique<ZPendingCreateAndFillDataSetAction>(dataSetId, dataGroup, number, true, false)));
        return;
    }
    ApplyUndelete(dataSetId, dataGroup, number, true);
}

void ZIndependentMeasurement::ApplyUndelete(
    const QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber, bool restore)
{
    // Revived before CreateOrReuseDataSet, so that the call finds this object and gives it storage
    // instead of building a new one.
    ZDataSet* revived = restore ? ReviveDeletedDataSet(dataSetId) : nullptr;
    CreateOrReuseDataSet(dataSetId, dataGroup, dataGroupNumber, QString(), false);
    RefillDataSet(dataSetId);
    // The notice goes out only if the revived object is really the one in place, and after the
    // refill, so that listeners find the values already there. A data set built anew raises no
    // undelete notice here.
    if (revived && LookupDataSet(dataSetId) == revived) {
        ZData::ZDataSetUndeletedEventArgs args(dataSetId, revived);
        RaiseDataSetUndeleted(args);
    }
    // The current data set lost its values with the followed run (OnDataSetDeleted): it takes them
    // back, or the displays reading it keep an empty column after the undo.
    if (mCurrentDataSetId.isNull() || mCurrentDataSetId == dataSetId)
        return;
    // One refill draws on all associations, so the first one naming the run ends the search.
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        if (association->GetDataSetID() == dataSetId) {
            CreateOrReuseDataSet(mCurrentDataSetId, DataGroupRun, mCurrentNumber, QString(), false);
            RefillDataSet(mCurrentDataSetId);
            return;
        }
    }
}

bool ZIndependentMeasurement::IsSamePendingEvent(
    const PendingDataSetEvent* queued, const PendingDataSetEvent* added) const
{
    // The kind is checked first because it tells which type the arguments have, and the casts
    // below depend on it. Other kinds, and null events, go to the base class.
    if (queued && added && queued->GetKind() == added->GetKind()
        && (queued->GetKind() == ZPendingCreateAndFillDataSetAction::UndeleteKind
            || queued->GetKind() == ZPendingCreateAndFillDataSetAction::CollectionStartKind)) {
        const auto* first = static_cast<const ZPendingCreateAndFillDataSetAction*>(queued->GetArgs());
        const auto* second = static_cast<const ZPendingCreateAndFillDataSetAction*>(added->GetArgs());
        // Two requests are the same if run id and restore flag agree; group, number and manual
        // flag are not compared.
        return first->mDataSetId == second->mDataSetId && first->mRestore == second->mRestore;
    }
    return ZDataMeasurement::IsSamePendingEvent(queued, added);
}

void ZIndependentMeasurement::RaisePendingAction(PendingDataSetEvent& event)
{
    // The cast comes before the kind is known, so the fields may be read only inside the two
    // branches below, whose kinds are queued with this argument type.
    const auto* action = static_cast<const ZPendingCreateAndFillDataSetAction*>(event.GetArgs());
    if (!action)
        return;
    if (event.GetKind() == ZPendingCreateAndFillDataSetAction::UndeleteKind) {
        // The group and number were settled when the action was queued, so they are not looked up
        // again here.
        ApplyUndelete(action->mDataSetId, action->mDataGroup, action->mDataGroupNumber, action->mRestore);
    } else if (event.GetKind() == ZPendingCreateAndFillDataSetAction::CollectionStartKind
        && !mAssociations.empty()) {
        // The associations are checked again because they may have gone while the action waited.
        // Storage is not kept on this path, and the last argument marks the start as a queued one.
        ApplyCollectionStart(action->mDataSetId, action->mDataGroup, action->mDataGroupNumber,
            GetCollectionMode(), false, action->mManual, true);
    }
}
