// ZCalculationMeasurement: what the inputs' data sets and sources coming and going, a pinned run
// recorded again and the inputs' frames do to the computed runs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationInputLookup.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZPendingCreateAndComputeDataSetAction.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>

namespace {
using CalculationInputLookup::UntrackedTable;
} // namespace

void ZCalculationMeasurement::OnSourceDeleted(
    ZDataAssociation& association, ZData::ZDataSourceDeletedEventArgs& args)
{
    const auto found = std::find_if(mAssociations.begin(), mAssociations.end(),
        [&association](const std::unique_ptr<ZDataAssociation>& held) { return held.get() == &association; });
    if (mDeleting || found == mAssociations.end())
        return;
    // Noted when the association was made: a source deleted for good is being destroyed.
    const FollowedInput input = mFollowedInputs.value(&association);
    QList<ZDataSet*> own;
    GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    if (input.mSourceId == mKeyInput) {
        for (ZDataSet* dataSet : qAsConst(own))
            dataSet->DataChanged.RemoveHandler(
                ZTwoArgDelegate(this, &ZCalculationMeasurement::OnOwnDataSetChanged));
    }
    DropAllRunRecords();
    // A hidden calculation comes back with the formula that reads it: its runs wait for it, empty.
    if (input.mHiddenCalculation) {
        for (ZDataSet* dataSet : qAsConst(own))
            dataSet->Clear();
    } else {
        RemoveAllDataSets(0);
    }
    if (ZDataSet* current = GetCollectionDataSet())
        current->SetCalculationBusy(false);
    if (!args.mKeptForUndo) {
        mFollowedInputs.remove(&association);
        mAssociations.erase(found);
    }
}

void ZCalculationMeasurement::OnSourceUndeleted(
    ZDataAssociation& association, ZData::ZDataSourceUndeletedEventArgs&)
{
    const bool ours = std::any_of(mAssociations.begin(), mAssociations.end(),
        [&association](const std::unique_ptr<ZDataAssociation>& held) { return held.get() == &association; });
    if (mDeleting || !ours || !mExpression)
        return;
    const QUuid back = mFollowedInputs.value(&association).mSourceId;
    ZDataRepository* repository = ZDataRepository::Instance();
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    // Another input still deleted: the runs wait for it too.
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        if (binding.sourceId != back && binding.sourceId != GetEUID()
            && (!repository || !repository->GetDataSource(binding.sourceId)))
            return;
    }
    Rebuild();
}

void ZCalculationMeasurement::OnDataSetReplaced(
    ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args)
{
    const auto found = mFollowedInputs.find(&association);
    if (mDeleting || !mExpression || found == mFollowedInputs.end())
        return;
    const QUuid sourceId = found->mSourceId;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    bool told = false;
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        if (binding.sourceId != sourceId || binding.dataSetId.isNull()
            || binding.dataSetId == args.mDataSetID)
            continue;
        // The formula reads the new run from now on.
        mExpression->ReplaceDataSetId(i, sourceId, binding.dataSetId, args.mDataSetID);
        told = true;
    }
    if (told)
        Recalculate(false);
}

bool ZCalculationMeasurement::FollowTableChange(ZDataAssociation& association)
{
    auto* table = dynamic_cast<ZData::IDataMeasurement*>(association.GetSource());
    if (!table || !UntrackedTable(table))
        return false;
    // Which of the table's data sets each run reads may have changed.
    if (!mDeleting && mExpression && (mUpdateDepth > 0 || !RefollowRuns()))
        Recalculate(true);
    return true;
}

void ZCalculationMeasurement::OnDataSetAdded(
    ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args)
{
    if (mDeleting || FollowTableChange(association))
        return;
    const WaitingRun waited = mWaitingRun;
    const bool arrived
        = mWaitingRun.mCount > 0 && args.mDataSetID == mWaitingRun.mRunId && --mWaitingRun.mCount == 0;
    if (arrived)
        mWaitingRun = WaitingRun();
    // Inside an update the runs are matched again at its end.
    if (mUpdateDepth > 0) {
        mRecalculationPending = true;
        return;
    }
    ComputeRunOf(args.mDataGroup, args.mDataGroupNumber);
    // The run that started before its inputs had it collects from now on.
    if (arrived)
        MarkRunCollecting(FindDataSet(waited.mDataGroup, waited.mDataGroupNumber), true);
}

void ZCalculationMeasurement::OnDataSetsTrackRunsChanged(
    ZDataAssociation&, ZData::ZDataSetsTrackRunsChangedEventArgs&)
{
    if (!mDeleting && mExpression)
        Recalculate(true);
}

void ZCalculationMeasurement::OnSingletonValueChanged(
    ZDataAssociation&, ZData::ZDataSetSingletonValueChangedEventArgs& args)
{
    if (mDeleting || !mExpression)
        return;
    ZDataSet* own = GetDataSet(args.mRecordID);
    if (!own && args.mDataGroup == ZDataSet::DataGroupRun)
        own = FindDataSet(ZDataSet::DataGroupRun, args.mNumber);
    if (own) {
        RecomputeRun(own->GetID());
        return;
    }
    // A trial's value: any of its runs may read it.
    if (!args.mTrialInfo)
        return;
    QList<QUuid> runs;
    for (const auto& record : mRunRecords)
        runs.append(record.first);
    for (const QUuid& run : qAsConst(runs))
        RecomputeRun(run);
}

void ZCalculationMeasurement::OnDataSetDeleted(
    ZDataAssociation& association, ZData::ZDataSetDeletedEventArgs& args)
{
    if (mDeleting || !mExpression || !args.mDataSet || FollowTableChange(association))
        return;
    ZDataSet* own = FindDataSet(args.mDataSet->GetDataGroup(), int32_t(args.mDataSet->GetDataGroupNumber()));
    if (!own)
        return;
    const QUuid ownId = own->GetID();
    // The run's bundle reads the data set that goes; the run goes with a run of any of its inputs.
    DropRunRecord(ownId);
    if (args.mDataSet->GetDataGroup() != ZDataSet::DataGroupRun)
        return;
    if (args.mRecoverable)
        mDeletedRuns.insert(args.mDataSetID, ownId);
    DeleteDataSet(ownId, args.mRecoverable);
}

void ZCalculationMeasurement::OnDataSetUndeleted(
    ZDataAssociation& association, ZData::ZDataSetUndeletedEventArgs& args)
{
    if (mDeleting || FollowTableChange(association))
        return;
    const int32_t group = args.mDataSet ? args.mDataSet->GetDataGroup() : 0;
    const int32_t number = args.mDataSet ? int32_t(args.mDataSet->GetDataGroupNumber()) : 0;
    if (IsDeferringEvents()) {
        QueuePendingEvent(std::make_unique<PendingDataSetEvent>(InputUndeletedAction,
            std::make_unique<ZPendingCreateAndComputeDataSetAction>(
                args.mDataSetID, group, number, true, false, false)));
        return;
    }
    CreateAndComputeDataSetForRun(args.mDataSetID, group, number);
}

void ZCalculationMeasurement::CreateAndComputeDataSetForRun(const QUuid& runId, int32_t group, int32_t number)
{
    const QUuid ownId = mDeletedRuns.take(runId);
    if (!ownId.isNull())
        UndeleteDataSet(ownId);
    if (group != 0 && mUpdateDepth == 0)
        ComputeRunOf(group, number);
}

void ZCalculationMeasurement::ComputeRunOf(int32_t group, int32_t number)
{
    ZData::IDataMeasurement* key = KeyInput();
    ZDataSet* run = key && group == ZDataSet::DataGroupRun ? key->FindDataSet(group, number) : nullptr;
    if (run && mExpression)
        ComputeRun(*run, group, number);
    RecordFollowedDataSets();
}

void ZCalculationMeasurement::OnDataSetFrameStarted(ZDataAssociation& association, ZDataSet& dataSet)
{
    if (mDeleting || !mFollowedInputs.contains(&association))
        return;
    ZDataSet* own = GetDataSet(dataSet.GetID());
    // The other inputs' frames join the one already started.
    if (!own || own->IsFrameInProgress())
        return;
    mFramesToComplete.remove(own->GetID());
    own->StartFrame();
    // The run's bundle hands over each frame once every input completed it, read from the frames
    // completed: the rows being written are not yet the frame's.
    if (ZData::IDataBundlenD* bundle = GetRunBundle(own->GetID()))
        bundle->SetBurstMode(FramesBurstMode);
}

void ZCalculationMeasurement::OnDataSetFrameCompleted(ZDataAssociation& association, ZDataSet& dataSet)
{
    if (mDeleting || !mFollowedInputs.contains(&association))
        return;
    if (ZDataSet* own = GetDataSet(dataSet.GetID()))
        CompleteComputedFrame(*own);
}

bool ZCalculationMeasurement::CompleteComputedFrame(ZDataSet& own)
{
    const QUuid id = own.GetID();
    if (!own.IsFrameInProgress()) {
        mFramesToComplete.remove(id);
        return false;
    }
    // An input without this run (a table, a fixed data set) holds no frame back.
    for (const std::unique_ptr<ZDataAssociation>& held : mAssociations) {
        if (!held->IsFrameCompleted(id))
            return false;
    }
    // The frame's rows come from the bundle once it handed the frame over, on the run's thread.
    ZData::IDataBundlenD* bundle = GetRunBundle(id);
    if (bundle && bundle->GetBurstMode() == FramesBurstMode) {
        const auto found = mFramesToComplete.constFind(id);
        if (found == mFramesToComplete.cend() || own.GetCount() < found.value())
            return false;
        mFramesToComplete.remove(id);
    }
    own.CompleteFrame();
    return true;
}
