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
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>

namespace {
using CalculationInputLookup::FindInputMeasurement;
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
    LoseAllRuns(input.mHiddenCalculation);
    if (ZDataSet* current = GetCollectionDataSet())
        current->SetCalculationBusy(false);
    if (!args.mKeptForUndo) {
        mFollowedInputs.remove(&association);
        mAssociations.erase(found);
    }
}

void ZCalculationMeasurement::LoseAllRuns(bool hiddenInput)
{
    DropAllRunRecords();
    // A hidden calculation comes back with the formula that reads it: its runs wait for it, empty.
    if (hiddenInput) {
        QList<ZDataSet*> own;
        GetDataSets(own, ZData::IDataMeasurement::SelectAll);
        for (ZDataSet* dataSet : qAsConst(own))
            dataSet->Clear();
    } else {
        RemoveAllDataSets(0);
    }
}

bool ZCalculationMeasurement::ReadsAsFixed(const QUuid& sourceId, const QUuid& dataSetId) const
{
    if (dataSetId.isNull())
        return false;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    for (int i = 0; i < bindings.size(); ++i) {
        if ((sourceId.isNull() || bindings.at(i).sourceId == sourceId)
            && FixedDataSetId(bindings.at(i), i) == dataSetId)
            return true;
    }
    return false;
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
        UnderEvaluationLock(
            [&] { mExpression->ReplaceDataSetId(i, sourceId, binding.dataSetId, args.mDataSetID); });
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
    // The mean and deviation over an input's runs are no run of it.
    const bool crossRun
        = args.mDataGroup == DataGroupCrossRunMean || args.mDataGroup == DataGroupCrossRunDeviation;
    if (mDeleting || crossRun || FollowTableChange(association))
        return;
    const WaitingRun waited = mWaitingRun;
    const bool arrived
        = mWaitingRun.mCount > 0 && args.mDataSetID == mWaitingRun.mRunId && --mWaitingRun.mCount == 0;
    if (arrived)
        mWaitingRun = WaitingRun();
    // A source keeping no data set per run that now keeps two: its data sets are matched otherwise.
    const bool runGroup
        = args.mDataGroup == ZDataSet::DataGroupRun || args.mDataGroup == ZDataSet::DataGroupCalibrationRun;
    if (!runGroup && HoldsDataSetCount(association, 2)) {
        const int index = InputIndexOf(association);
        if (mFollowedInputs.value(&association).mSourceId != mKeyInput || mRunMapping) {
            ReconsiderCalculation();
            return;
        }
        if (index < mInputDataSets.size())
            mInputDataSets[index] = QUuid();
        bool inputTracksRuns = false;
        if (IsUserDataDriven(false, true, &inputTracksRuns) && !inputTracksRuns)
            TrackUserEnteredRuns();
    }
    // Inside an update the runs are matched again at its end.
    if (mUpdateDepth > 0) {
        mRecalculationPending = true;
        return;
    }
    // Matched by number, a data set typed in outside the runs is computed as a run of its own.
    if (mRunMapping && !runGroup) {
        ZData::IDataMeasurement* input = association.GetMeasurement();
        ZDataSet* added = input ? input->GetDataSet(args.mDataSetID) : nullptr;
        int32_t waiting = 0;
        QUuid id;
        if (added && ResolveRunDataSets(args.mDataSetID, args.mDataGroup, args.mDataGroupNumber, waiting, id))
            ComputeRun(*added, args.mDataGroup, args.mDataGroupNumber);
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
    ZDataAssociation& association, ZData::ZDataSetSingletonValueChangedEventArgs& args)
{
    if (mDeleting || !mExpression)
        return;
    // A trial parameter's value stands for every run of its trial.
    const int32_t sourceType = association.GetSource() ? association.GetSource()->GetSourceType() : 0;
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (IsSourceType1015Or1017(sourceType) && mSourceType != 1017 && args.mTrialInfo && manager
        && args.mNumber > 0) {
        for (const uint32_t run : manager->GetRunsOfTrial(uint32_t(args.mNumber))) {
            const ZDataSet* ofRun = GetDataSet(manager->GetRunRowId(run));
            if (!ofRun)
                ofRun = FindDataSet(ZDataSet::DataGroupRun, int32_t(run));
            if (ofRun)
                RecomputeRun(ofRun->GetID());
        }
        return;
    }
    // A trial or run the deciding parameter gained a value for (a new trial takes the last one's).
    if (!GetDataSet(args.mRecordID) && args.mNumber > 0
        && association.GetSource() == dynamic_cast<ZData::IDataSource*>(KeyInput())
        && ((mAllParameterInputs && args.mTrialInfo) || (!args.mTrialInfo && ParameterRunsOnly()))) {
        ComputeSingleValueRun(
            args.mRecordID, args.mTrialInfo ? 2048 : int32_t(ZDataSet::DataGroupRun), args.mNumber, false);
        return;
    }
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
    if (mDeleting || !mExpression || !args.mDataSet || !mFollowedInputs.contains(&association)
        || FollowTableChange(association))
        return;
    const FollowedInput input = mFollowedInputs.value(&association);
    // Every run reads a data set the formula is pinned to (or a model its range): none is left to
    // compute. Its return builds them again.
    if (association.GetDataSetID() == args.mDataSetID || ReadsAsFixed(input.mSourceId, args.mDataSetID)) {
        LoseAllRuns(input.mHiddenCalculation);
        return;
    }
    // Down to one data set, a source keeping none per run is matched otherwise.
    if (HoldsDataSetCount(association, 1)) {
        ReconsiderCalculation();
        return;
    }
    ZDataSet* own = FindDataSet(args.mDataSet->GetDataGroup(), int32_t(args.mDataSet->GetDataGroupNumber()));
    if (!own)
        return;
    const QUuid ownId = own->GetID();
    // The run's bundle reads the data set that goes; the run goes with a run of any of its inputs.
    DropRunRecord(ownId);
    if (args.mDataSet->GetDataGroup() != ZDataSet::DataGroupRun)
        return;
    // A hidden calculation's run comes back with it: the run waits for it, empty.
    if (input.mHiddenCalculation) {
        own->Clear();
        return;
    }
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
    // Back to two data sets, a source keeping none per run is matched otherwise.
    const bool reanalyse = HoldsDataSetCount(association, 2);
    if (IsDeferringEvents()) {
        QueuePendingEvent(std::make_unique<PendingDataSetEvent>(InputUndeletedAction,
            std::make_unique<ZPendingCreateAndComputeDataSetAction>(
                args.mDataSetID, group, number, true, reanalyse, false)));
        return;
    }
    if (reanalyse)
        ReconsiderCalculation();
    else
        CreateAndComputeDataSetForRun(args.mDataSetID, group, number);
}

void ZCalculationMeasurement::CreateAndComputeDataSetForRun(const QUuid& runId, int32_t group, int32_t number)
{
    // A data set every run reads came back: once each input pinned to it has it, the runs are built
    // again.
    if (ReadsAsFixed(QUuid(), runId)) {
        mDeletedRuns.remove(runId);
        QList<ZCalcSymbolBinding> bindings;
        InputBindings(bindings);
        for (int i = 0; i < bindings.size(); ++i) {
            ZData::IDataMeasurement* input = FindInputMeasurement(bindings.at(i).sourceId);
            if (FixedDataSetId(bindings.at(i), i) == runId && (!input || !input->GetDataSet(runId)))
                return;
        }
        Rebuild();
        return;
    }
    const QUuid ownId = mDeletedRuns.take(runId);
    // Computed, the run comes back only with a bundle; else as it was.
    const bool computed = group != 0 && mUpdateDepth == 0 && ComputeRunOf(group, number, ownId);
    if (!computed && !ownId.isNull())
        UndeleteOwnDataSet(ownId);
}

bool ZCalculationMeasurement::ComputeRunOf(int32_t group, int32_t number, const QUuid& revived)
{
    ZData::IDataMeasurement* key = KeyInput();
    const bool runGroup = group == ZDataSet::DataGroupRun || group == ZDataSet::DataGroupCalibrationRun;
    ZDataSet* run = key && runGroup ? key->FindDataSet(group, number) : nullptr;
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    bool computed = false;
    if (run && mExpression) {
        ComputeRun(*run, group, number, false, revived);
        computed = true;
    } else if (group == ZDataSet::DataGroupRun && manager && ParameterRunsOnly()) {
        // Parameters alone: the run reads its values (a trial parameter, its trial's).
        computed = ComputeSingleValueRun(
            manager->GetRunRowId(uint32_t(std::max(number, 0))), group, number, false);
    }
    RecordFollowedDataSets();
    return computed;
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
