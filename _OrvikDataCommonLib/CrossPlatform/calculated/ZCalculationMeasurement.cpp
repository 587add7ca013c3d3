// ZCalculationMeasurement: the runs a formula computes, row by row, from the runs of its inputs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationInputLookup.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationRunRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZPendingCreateAndComputeDataSetAction.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/transactions/ZDataTransactionHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ManualSamplingTargetsChangedEventArgs.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace {
using CalculationInputLookup::FindInputMeasurement;
using CalculationInputLookup::TableDataSetForRun;
using CalculationInputLookup::UntrackedTable;

// The runs of the trial a data set stands for: the trial of that id, else the trial of the run of it.
int ParameterGroupRunCount(const QUuid& dataSetId)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager)
        return 0;
    uint32_t trial = manager->GetTrialNumber(dataSetId);
    if (trial == 0) {
        const uint32_t run = manager->GetRunNumber(dataSetId);
        trial = run == 0 ? 0 : manager->GetTrialOfRun(run);
    }
    return trial == 0 ? 0 : int(manager->GetRunCountOfTrial(trial));
}
constexpr int32_t IndexIndependent = 2;

// The repository deletes bundles later; their inputs let go of the sources (and of their use counts)
// now. A repository emptying itself has let go of its bundles already.
void ReleaseCalculationBundle(ZData::IDataBundlenD* bundle)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !repository->HoldsBundle(bundle))
        return;
    // Its private time source goes with it: left following the master, it would copy every run.
    if (auto* own = dynamic_cast<ZDataBundle*>(bundle))
        own->ReleaseIndependentSources();
    for (int column = bundle->GetNumberOfInputs() - 1; column >= 0; --column)
        bundle->RemoveColumn(column);
    repository->DeleteBundle(bundle);
}
} // namespace

ZCalculationMeasurement::ZCalculationMeasurement(const QUuid& euid)
    : ZCalculationMeasurement(euid, SourceType)
{
}

ZCalculationMeasurement::ZCalculationMeasurement()
    : ZCalculationMeasurement(QUuid(), SourceType)
{
}

ZCalculationMeasurement::ZCalculationMeasurement(const QUuid& euid, int32_t sourceType)
    : ZCommonCalculationHolder<ZDataMeasurementFace<ZData::ICalculationMeasurement>>(euid)
    , mSourceType(sourceType)
{
}

ZCalculationMeasurement::~ZCalculationMeasurement()
{
    ReleaseForDeletion();
}

void ZCalculationMeasurement::ReleaseForDeletion()
{
    mDeleting = true;
    StopFollowingTargets();
    StopFollowingInputTypes();
    LowerInputUseCounts();
    mAssociations.clear();
    DropAllRunRecords();
}

void ZCalculationMeasurement::SetMarkFlag()
{
    ZCommonCalculationHolder::SetMarkFlag();
    mDeleting = true;
    mFollowedInputs.clear();
    mAssociations.clear();
}

void ZCalculationMeasurement::AnnounceDeletedForGood()
{
    if (mSourceType != SourceType)
        return;
    ReleaseForDeletion();
    ZDataMeasurementFace<ZData::ICalculationMeasurement>::AnnounceDeletedForGood();
}

QString ZCalculationMeasurement::GetOwnerName() const
{
    return QStringLiteral("ZCalculationMeasurement %1").arg(GetLongName());
}

void ZCalculationMeasurement::SetExpression(
    ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData)
{
    // Listeners hear one change of the independent variable, from the type before the binding (the
    // new formula alone may change it, rows by index say). The formula before may be gone: the type is
    // the one known since the last binding or recalculation.
    const int32_t typeBefore = mKnownIndVarType;
    const bool announcing = !std::exchange(mHoldTypeChanges, true);
    // Stored data sets and the edits of the runs computed again outlast a change of formula.
    const bool recomputes = recompute || !keepData;
    const bool bracket = recomputes && expression && expression->IsValid(true);
    if (bracket)
        SnapshotStoredDataSets(true);
    // The run bundles hold the columns of the formula before.
    DropAllRunRecords();
    // The expression before may be gone already: its handler is left to whichever of the two goes
    // first, and a change of any other expression is ignored.
    if (expression)
        expression->ExpressionChanged.AddHandler(
            ZTwoArgDelegate(this, &ZCalculationMeasurement::OnExpressionChanged));
    if (expression != mExpression)
        ReleaseModelEvaluation();
    mExpression = expression;
    // A model computed when asked is bound whatever the formula says of its validity.
    bool open = false;
    bool infinite = false;
    const bool modelOnDemand
        = mExpression && mExpression->GetReferencedModelRangeFlags(open, infinite) && (open || infinite);
    if (!mExpression || (!modelOnDemand && !mExpression->IsValid(true))) {
        if (recomputes)
            ClearCalculation();
    } else {
        // The formula tells what its data sets are (runs, typed data, fixed data sets, constants); a
        // model takes its own group when it is bound.
        if (!modelOnDemand)
            SetDataGroup(ExpressionDataGroup());
        // Binding without a recompute still has to follow the inputs again: the records that did are
        // gone, and a newly typed line is bound this way. Edited and stored runs then keep their values.
        Recalculate(!recomputes);
        if (bracket)
            RestoreStoredDataSets();
    }
    if (ExpressionSet.HandlerCount() > 0)
        ExpressionSet.Raise(*this);
    if (CalculationExpressionSet.HandlerCount() > 0)
        CalculationExpressionSet.Raise(*this);
    if (announcing) {
        mHoldTypeChanges = false;
        RaiseIndependentVariableTypeChange(typeBefore);
    }
}

int32_t ZCalculationMeasurement::GetIndependentVariableType() const
{
    return mExpression && mExpression->GetUsesTM() ? IndexIndependent : mMeasurementIndVarType;
}

int32_t ZCalculationMeasurement::GetNaturalIndependentVariableType(const QUuid& dataSetId) const
{
    if (mExpression && mExpression->GetUsesTM())
        return IndexIndependent;
    const auto found = mRunRecords.find(dataSetId);
    return found != mRunRecords.end() ? found->second->mIndVarType : 0;
}

bool ZCalculationMeasurement::IsFixedInterval() const
{
    bool a = false;
    bool b = false;
    if (!mExpression || mExpression->GetSeriesFunctionFlags(a, b))
        return false;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    ZDataRepository* repository = ZDataRepository::Instance();
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZData::IDataSource* source = repository ? repository->GetDataSource(binding.sourceId) : nullptr;
        if (!source)
            return false;
        auto* input = dynamic_cast<ZData::IDataMeasurement*>(source);
        if (!input || input == this)
            continue;
        if (!binding.dataSetId.isNull()) {
            ZDataSet* pinned = input->GetDataSet(binding.dataSetId);
            if (!pinned || !pinned->IsIndependentEvenlySpaced())
                return false;
        } else if (!input->IsFixedInterval()) {
            return false;
        }
    }
    return true;
}

double ZCalculationMeasurement::GetFixedInterval() const
{
    if (!mExpression)
        return 0.0;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    ZDataRepository* repository = ZDataRepository::Instance();
    double largest = 0.0;
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZData::IDataSource* source = repository ? repository->GetDataSource(binding.sourceId) : nullptr;
        if (!source)
            return 0.0;
        auto* input = dynamic_cast<ZData::IDataMeasurement*>(source);
        if (!input || input == this)
            continue;
        double interval = 0.0;
        if (!binding.dataSetId.isNull()) {
            ZDataSet* pinned = input->GetDataSet(binding.dataSetId);
            if (!pinned)
                return 0.0;
            interval = pinned->GetIndependentInterval();
        } else {
            interval = input->GetFixedInterval();
        }
        largest = std::max(largest, interval);
    }
    return largest;
}

bool ZCalculationMeasurement::IsDataSetFixedInterval(const QUuid& dataSetId) const
{
    bool a = false;
    bool b = false;
    if (!mExpression || mExpression->GetSeriesFunctionFlags(a, b))
        return false;
    ZDataSet* own = const_cast<ZCalculationMeasurement*>(this)->GetDataSet(dataSetId);
    return own ? own->IsIndependentEvenlySpaced() : IsFixedInterval();
}

void ZCalculationMeasurement::OnExpressionChanged(
    ZCalculationSupport::ICalculationExpression& expression, ZExpressionChangedEventArgs& args)
{
    if (&expression != mExpression)
        return;
    // New settings (angles, rows by index) that change the values: every run again, edits kept. The
    // other changes rebind the formula, which computes it.
    if (args.change == SettingsChange && args.valueChanged && !mDeleting)
        Recalculate(true);
}

void ZCalculationMeasurement::RaiseCalculationSourceChanged()
{
    Recalculate(false);
    if (SourceChanged.HandlerCount() > 0)
        SourceChanged.Raise(*this);
}

int32_t ZCalculationMeasurement::EndUpdate()
{
    if (mUpdateDepth > 0 && --mUpdateDepth == 0 && mRecalculationPending)
        Recalculate(false);
    return mUpdateDepth;
}

void ZCalculationMeasurement::Recalculate(bool keep)
{
    if (mUpdateDepth > 0) {
        mRecalculationPending = true;
        return;
    }
    mRecalculationPending = false;
    const int32_t before = GetIndependentVariableType();
    DropAllRunRecords();
    AnalyzeInputs();
    if (BindModel()) {
        RaiseIndependentVariableTypeChange(before);
        return;
    }
    ZData::IDataMeasurement* deciding = KeyInput();
    SetDataSetsTrackRuns(
        !mAllParameterInputs && (deciding ? !UntrackedTable(deciding) : mImportedKeyTracksRuns));
    // Nor is the model of a formula that no longer is one.
    if (GetDataGroup() == ModelDataGroup)
        SetDataGroup(ExpressionDataGroup());
    mNaturalIndVarType
        = mMeasurementIndVarType == ZDataSet::IndVarTime ? ZDataSet::IndVarTime : IndexIndependent;
    mNaturalIndependentSource = QUuid();
    ComputeDataSets(keep);
    RaiseIndependentVariableTypeChange(before);
}

void ZCalculationMeasurement::RefreshCalculation()
{
    if (mUpdateDepth > 0) {
        mRecalculationPending = true;
        return;
    }
    const int32_t before = GetIndependentVariableType();
    DropAllRunRecords();
    mPendingDataSets.clear();
    if (!BindModel())
        ComputeDataSets(false);
    RaiseIndependentVariableTypeChange(before);
}

void ZCalculationMeasurement::ComputeDataSets(bool keep)
{
    if (SyncParameterDataSets(keep))
        return;
    PrepareFollowingLatest();
    // The import holding it back brings its data sets.
    if (!IsHeldBack()) {
        BuildPendingDataSets(keep);
        SyncDataSetsWithRuns(keep);
        RecordFollowedDataSets();
    }
}

int32_t ZCalculationMeasurement::ExpressionDataGroup() const
{
    const int32_t group = mExpression ? mExpression->GetCalculationCategory() : ZDataSet::DataGroupRun;
    // Only a bound model has the model's group: its data set is the one the binding makes.
    return group == ModelDataGroup || group <= 0 ? ZDataSet::DataGroupRun : group;
}

QUuid ZCalculationMeasurement::SingleDataSetId(bool keepSingle)
{
    QList<ZDataSet*> own;
    GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    if (keepSingle && own.size() == 1)
        return own.first()->GetID();
    for (const ZDataSet* dataSet : qAsConst(own)) {
        if (dataSet->GetDataGroup() == MixedDataGroup)
            return dataSet->GetID();
    }
    const ZDataSet* deleted = FindDeletedDataSet(MixedDataGroup, 1);
    return deleted ? deleted->GetID() : QUuid();
}

void ZCalculationMeasurement::BuildPendingDataSets(bool keepSingle)
{
    mPendingDataSets.clear();
    // A formula that needs each data set it names has nothing to compute while one is missing.
    if (mExpression && mExpression->HasDataSetSelectors() && PinnedDataSetMissing())
        return;
    ZData::IDataMeasurement* key = KeyInput();
    // Every input pinned to a data set, or one result over all it reads: one run.
    const bool single = mExpression && mExpression->AllReferencesSelectDataSets();
    if ((!key && FixedDataSet()) || single) {
        PendingDataSet pending;
        pending.mDataGroup = GetDataGroup();
        pending.mDataGroupNumber = 1;
        pending.mDataSetId = SingleDataSetId(keepSingle);
        mPendingDataSets.append(pending);
    }
    if (!key || !mExpression || single)
        return;
    ZCalcSymbolBinding keyBinding;
    keyBinding.sourceId = key->GetEUID();
    if (IsDataParameterInput(keyBinding)) {
        // Its values stand for trials: every run of the experiment is one.
        ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
        for (const uint32_t run : manager ? manager->GetRunNumbers() : QVector<uint32_t>()) {
            if (run == 0 || run > uint32_t(std::numeric_limits<int32_t>::max()))
                continue;
            PendingDataSet pending;
            pending.mDataGroupNumber = int32_t(run);
            if (const ZDataSet* own = FindDataSet(pending.mDataGroup, pending.mDataGroupNumber))
                pending.mDataSetId = own->GetID();
            mPendingDataSets.append(pending);
        }
        return;
    }
    // A table deciding the runs gives one per data set.
    const bool table = UntrackedTable(key);
    QList<ZDataSet*> runs;
    key->GetDataSets(
        runs, table ? ZData::IDataMeasurement::SelectAll : ZData::IDataMeasurement::SelectRecorded);
    const int32_t group = table ? ZUserEnteredDataMeasurement::UserEnteredDataGroup : GetInputDataGroup(key);
    for (const ZDataSet* run : qAsConst(runs)) {
        if (run->GetDataGroup() != group)
            continue;
        PendingDataSet pending;
        pending.mDataGroup = run->GetDataGroup();
        pending.mDataGroupNumber = int32_t(run->GetDataGroupNumber());
        if (const ZDataSet* own = FindDataSet(pending.mDataGroup, pending.mDataGroupNumber))
            pending.mDataSetId = own->GetID();
        // Each table-matched run records the data sets it reads, when every input has one of its number.
        if (table
            && (!pending.mDataSetId.isNull()
                || FindDeletedDataSet(pending.mDataGroup, pending.mDataGroupNumber)))
            TrackDataSets(pending.mDataGroup, pending.mDataGroupNumber);
        mPendingDataSets.append(pending);
    }
}

void ZCalculationMeasurement::ListOwnDataSets(QList<PendingDataSet>& list)
{
    list.clear();
    QList<ZDataSet*> own;
    GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    for (const ZDataSet* dataSet : qAsConst(own)) {
        const int32_t group = dataSet->GetDataGroup();
        if (group == ZDataSet::DataGroupRun || group == ModelDataGroup
            || group == ZUserEnteredDataMeasurement::UserEnteredDataGroup || group == MixedDataGroup)
            list.append(
                { dataSet->GetID(), dataSet->GetDataGroup(), int32_t(dataSet->GetDataGroupNumber()) });
    }
}

int32_t ZCalculationMeasurement::RemoveAllDataSets(int32_t)
{
    DropAllRunRecords();
    for (const QUuid& id : AllOwnDataSetIds()) {
        if (ZDataSet* dataSet = GetDataSet(id))
            dataSet->DataChanged.RemoveHandler(
                ZTwoArgDelegate(this, &ZCalculationMeasurement::OnOwnDataSetChanged));
        DeleteDataSet(id, false);
        mCalcDataTypes.remove(id);
    }
    return 0;
}

QList<QUuid> ZCalculationMeasurement::AllOwnDataSetIds() const
{
    // Every one: the listing by group and number shows one of each pair.
    QList<QUuid> ids;
    for (const ZDataSet* dataSet : OrderedDataSets(ZData::IDataMeasurement::SelectAll))
        ids.append(dataSet->GetID());
    return ids;
}

void ZCalculationMeasurement::ClearCalculation()
{
    DropAllRunRecords();
    RemoveTimeInput();
    StopFollowingInputTypes();
    LowerInputUseCounts();
    mAssociations.clear();
    mFollowedInputs.clear();
    mKeyInput = QUuid();
    mRunMapping = false;
    mImportedKeyTracksRuns = false;
    mAllParameterInputs = false;
    mPendingDataSets.clear();
    mTrackedDataSets.clear();
    OnCalculationCleared();
    RemoveAllDataSets(0);
}

bool ZCalculationMeasurement::ComputeRun(
    const ZDataSet& run, int32_t group, int32_t number, bool keep, const QUuid& revived)
{
    ZDataSet* target = FindDataSet(group, number);
    QUuid id = target ? target->GetID() : revived;
    bool revive = !target && !revived.isNull() && GetDeletedDataSet(revived);
    if (!target && !revive) {
        // A run some inputs lack waits: the last input's data set arriving computes it.
        if (!InputsHaveRun(number, group))
            return false;
        // A run of an input that follows runs is one run of the experiment: the data sets of all its
        // measurements share its id, also when computed again after the input came back. (The data
        // parameter calculations name their own by the parameter rows.)
        ZData::IDataMeasurement* key = mSourceType == SourceType ? KeyInput() : nullptr;
        const bool experimentRun = key && !UntrackedTable(key) && key->GetDataSet(run.GetID()) == &run;
        // Any other takes the id its creation gives it; the record is filed under it then.
        id = experimentRun ? run.GetID() : QUuid();
        // One kept for undo under the run's id comes back rather than a second one being made.
        revive = !id.isNull() && GetDeletedDataSet(id);
    }
    // The run record comes first: without a bundle the run gets no data set.
    const auto found = mRunRecords.find(id);
    bool noBundle = false;
    CalculationRunRecord* record
        = found != mRunRecords.end() ? found->second.get() : CreateRunComputation(run, id, noBundle);
    if (!record && noBundle)
        return false;
    if (revive) {
        UndeleteOwnDataSet(id);
        target = GetDataSet(id);
    } else if (!target) {
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        // Rows aligned by index have their row numbers, not the run's times, as independent values.
        const int32_t indVarType
            = mSourceType == SourceType && GetIndependentVariableType() == IndexIndependent
            ? IndexIndependent
            : run.GetIndVarType();
        CreateStorages(id, independent, dependent);
        QUuid made;
        CreateDataSet(made, group, number, id, run.GetName(), indVarType, false, independent, dependent, 0.0);
        target = made.isNull() ? nullptr : GetDataSet(made);
        // Outside the runs a data set is named for what it is computed from, or for none.
        if (target)
            NameDataSet(*target, made);
        const auto provisional = mRunRecords.find(id);
        if (target && made != id && provisional != mRunRecords.end()) {
            std::unique_ptr<CalculationRunRecord> moved = std::move(provisional->second);
            mRunRecords.erase(provisional);
            mRunRecords[made] = std::move(moved);
            // What the run reads was recorded under the provisional id too.
            if (mTrackedDataSets.contains(id))
                mTrackedDataSets.insert(made, mTrackedDataSets.take(id));
            id = made;
        }
    }
    if (!target || !record) {
        // Rows that cannot be read leave the run empty.
        if (target)
            target->Clear();
        DropRunRecord(id);
        return false;
    }
    // A restart: what is queued or under way is of the computation before.
    record->mThread->Stop();
    // Kept: the run follows its inputs from now on, the values it holds stay.
    if (keep && GetCalcDataType(target->GetID()) != CalcComputed && target->GetCount() > 0
        && mLoadedTransactions.find(target->GetID()) == mLoadedTransactions.end()) {
        record->mThread->Configure(mExpression, record->mBundle, CollectSingleValueInputs(*target), target);
        return false;
    }
    StartRunComputation(*record, *target);
    return true;
}

void ZCalculationMeasurement::StartRunComputation(CalculationRunRecord& record, ZDataSet& target)
{
    // Computed again over storages that suit the run.
    target.Clear();
    ResetDataSetStorage(target);
    record.mThread->Configure(mExpression, record.mBundle, CollectSingleValueInputs(target), &target);
    const int rows = record.mBundle->GetMaxRowCount();
    // Rows in time are aligned when asked for, and reported as they are: the reports queue them.
    const int key = record.mBundle->GetAlignmentMode() != 1 ? record.mBundle->GetKeyColumn() : -1;
    ZDataSet* times = rows == 0 && key >= 0 ? record.mBundle->GetColumnDataSet(key) : nullptr;
    if (rows > 0)
        record.mThread->QueueWorkOrder(
            WorkOrderAppended, 0, uint32_t(rows - 1), false, mExpression->GetUsesTM());
    else if (times && times->GetCount() > 0)
        record.mBundle->FillRows(times->GetCount(), false);
    else if (record.mBundle->GetNumberOfInputs() == 0)
        // Every input a single value: the run's one row, at once.
        record.mThread->QueueWorkOrder(WorkOrderAppended, 0, 0, false, mExpression->GetUsesTM());
    OnRunComputationStarted(record.mBundle, target.GetID());
}

void ZCalculationMeasurement::NameDataSet(ZDataSet& dataSet, const QUuid& dataSetId)
{
    if (dataSet.GetDataGroup() == ZDataSet::DataGroupRun)
        return;
    if (mKeyInput.isNull()) {
        if (GetDataGroup() != ZDataSet::DataGroupRun)
            dataSet.SetName(CalculationSetName);
        return;
    }
    ZData::IDataMeasurement* key = KeyInput();
    const ZDataSet* named = nullptr;
    if (key && UntrackedTable(key) && mTrackedDataSets.contains(dataSetId) && mExpression) {
        QList<ZCalcSymbolBinding> bindings;
        InputBindings(bindings);
        const QVector<QUuid> tracked = mTrackedDataSets.value(dataSetId);
        for (int i = 0; !named && i < bindings.size() && i < tracked.size(); ++i) {
            if (bindings.at(i).sourceId == mKeyInput)
                named = key->GetDataSet(tracked.at(i));
        }
    } else if (key) {
        named = key->GetDataSet(dataSetId);
        if (!named)
            named = key->FindDataSet(dataSet.GetDataGroup(), int32_t(dataSet.GetDataGroupNumber()));
    }
    dataSet.SetName(named ? named->GetName() : CalculationSetName);
}

CalculationRunRecord* ZCalculationMeasurement::CreateRunComputation(
    const ZDataSet& run, const QUuid& ownId, bool& noBundle)
{
    return CreateRunComputation(run.GetID(), int32_t(run.GetDataGroupNumber()), run.GetName(),
        run.GetIndVarType(), ownId, noBundle, run.GetDataGroup());
}

CalculationRunRecord* ZCalculationMeasurement::CreateRunComputation(const QUuid& runId, int32_t number,
    const QString& runName, int32_t indVarType, const QUuid& ownId, bool& noBundle, int32_t group)
{
    noBundle = false;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !mExpression)
        return nullptr;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    // The input data sets of the run, in the order of the expression's columns.
    QList<int> order;
    bool singleValues = false;
    for (int i = 0; i < bindings.size(); ++i) {
        if (bindings.at(i).column >= 0)
            order.append(i);
        singleValues = singleValues || bindings.at(i).column == -2;
    }
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return bindings.at(a).column < bindings.at(b).column; });
    QList<ZDataSet*> columns;
    for (int i : qAsConst(order)) {
        // A data set recorded for this run, while it exists; else the input's for the run's number.
        const QVector<QUuid> tracked = mTrackedDataSets.value(ownId);
        ZData::IDataMeasurement* input = FindInputMeasurement(bindings.at(i).sourceId);
        ZDataSet* dataSet
            = i < tracked.size() && input && input != this ? input->GetDataSet(tracked.at(i)) : nullptr;
        if (!dataSet) {
            dataSet = InputDataSetForRun(bindings.at(i), i, number, group);
            // Runs matched by number record what they read.
            if (dataSet && GetRunMapping()) {
                QVector<QUuid>& record = mTrackedDataSets[ownId];
                record.resize(std::max(int(record.size()), int(bindings.size())));
                record[i] = dataSet->GetID();
            }
        }
        // An input without this run leaves the run without rows.
        if (!dataSet)
            return nullptr;
        columns.append(dataSet);
    }
    // A run of single values alone has a bundle without columns.
    if (columns.isEmpty() && (!order.isEmpty() || !singleValues))
        return nullptr;
    ZData::IDataBundlenD* bundle = NewRunBundle();
    noBundle = !bundle;
    if (!bundle) {
        qWarning().noquote() << QStringLiteral("%1: the repository gives no bundle for run %2; not computed")
                                    .arg(GetOwnerName(), runName);
        return nullptr;
    }
    bundle->ResetForCalculation();
    if (IsUserDataDriven(false, true)) {
        bundle->SetUserDataSwitches(true, true, 1);
    } else {
        bool userData = false;
        bool followEdits = false;
        int count = 0;
        bundle->GetUserDataSwitches(userData, followEdits, count);
        bundle->SetUserDataSwitches(false, followEdits, count);
    }
    bundle->SetAlignmentMode(mExpression->GetUsesTM() ? 1 : mAlignmentMode);
    // A run record reads its own run: its columns never move on to a run added later.
    bundle->SetCalculationSwitches();
    bundle->BeginInputChanges();
    bool moved = false;
    for (int k = 0; k < order.size(); ++k) {
        const int column = bundle->AddColumn(columns.at(k)->GetToken());
        ZCalcSymbolBinding& binding = bindings[order.at(k)];
        moved = moved || binding.column != column;
        binding.column = column;
        // The formula reads a column in the unit it names, as it does a single value.
        if (column >= 0 && binding.unitCode != -1
            && bundle->SetInputUnit(column, binding.unitCode) != ZData::NoError)
            qWarning().noquote() << QStringLiteral(
                "%1: column %2 of run %3 cannot be shown in unit %4; it is "
                "read in its source's unit")
                                        .arg(GetOwnerName())
                                        .arg(column)
                                        .arg(runName)
                                        .arg(binding.unitCode);
    }
    // The run is computed from its rows once the record stands, not from this realignment.
    bundle->EndInputChanges(true);
    // In time the rows are those of the master time of the run, where the formula reads the times. The
    // bundle's copy of the master time has the run once the columns read it, under the first column's
    // data set of its number when the columns' data sets differ.
    int keyColumn = mKeyColumn;
    if (mTimeColumnInput >= 0) {
        bundle->BeginInputChanges();
        keyColumn = bundle->AddMasterTimeColumn(runId);
        if (keyColumn >= 0 && !bundle->GetColumnDataSet(keyColumn) && !columns.isEmpty()
            && columns.first()->GetID() != runId) {
            bundle->RemoveColumn(keyColumn);
            keyColumn = bundle->AddMasterTimeColumn(columns.first()->GetID());
        }
        bundle->EndInputChanges(true);
        if (keyColumn < 0 || !bundle->GetColumnDataSet(keyColumn))
            qWarning().noquote() << QStringLiteral(
                "%1: the master time has no times for run %2; it has no rows")
                                        .arg(GetOwnerName(), runName);
    }
    // Other runs' workers may be reading the bindings.
    if (moved)
        UnderEvaluationLock([&] { mExpression->SetColumns(bindings); });
    if (mTimeColumnInput >= 0 && keyColumn != mKeyColumn && keyColumn >= 0) {
        mKeyColumn = keyColumn;
        const QUuid masterTime = repository->GetMasterTimeToken().GetEUID();
        UnderEvaluationLock(
            [&] { mExpression->SetIndependentInput(mTimeColumnInput, masterTime, mKeyColumn); });
    }
    auto record = std::make_unique<CalculationRunRecord>();
    record->mBundle = bundle;
    record->mThread = std::make_unique<ZCalculationThread>(mUpdateDepth > 0 || columns.isEmpty(), this);
    record->mThread->ShareEvaluationLock(mEvaluationLock);
    // A model's run computes over the x values of its natural source.
    record->mIndVarType = GetDataGroup() == ModelDataGroup ? mNaturalIndVarType : indVarType;
    double period = 0.0;
    repository->GetBundleSamplingRecord(bundle, period, record->mSamplePeriod);
    bundle->BundleDataChanged.AddHandler(
        ZTwoArgDelegate(this, &ZCalculationMeasurement::OnBundleDataChanged));
    bundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZCalculationMeasurement::OnInputUnitChanged));
    CalculationRunRecord* made = record.get();
    mRunRecords[ownId] = std::move(record);
    return made;
}

ZData::IDataBundlenD* ZCalculationMeasurement::NewRunBundle()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? dynamic_cast<ZData::IDataBundlenD*>(repository->CreateBundlenD(this)) : nullptr;
}

void ZCalculationMeasurement::DropRunRecord(const QUuid& dataSetId)
{
    const auto found = mRunRecords.find(dataSetId);
    if (found == mRunRecords.end())
        return;
    std::unique_ptr<CalculationRunRecord> record = std::move(found->second);
    mRunRecords.erase(found);
    ZData::IDataBundlenD* bundle = record->mBundle;
    bundle->BundleDataChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZCalculationMeasurement::OnBundleDataChanged));
    bundle->InputUnitChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZCalculationMeasurement::OnInputUnitChanged));
    const bool ended = record->mThread->Stop();
    record->mThread.reset();
    // A worker still inside a row reads the bundle until it ends.
    if (ended)
        ReleaseRunBundle(bundle, dataSetId);
    else
        ZCalculationThread::RunWhenParkedEnd([bundle] { ReleaseCalculationBundle(bundle); });
}

void ZCalculationMeasurement::ReleaseRunBundle(ZData::IDataBundlenD* bundle, const QUuid&)
{
    ReleaseCalculationBundle(bundle);
}

void ZCalculationMeasurement::DropAllRunRecords()
{
    while (!mRunRecords.empty())
        DropRunRecord(mRunRecords.begin()->first);
}

void ZCalculationMeasurement::RunWhenCalculationsEnd(std::function<void()> task)
{
    ZCalculationThread::RunWhenParkedEnd(std::move(task));
}

bool ZCalculationMeasurement::StopCalculations()
{
    bool ended = true;
    for (auto& entry : mRunRecords)
        ended = entry.second->mThread->Stop() && ended;
    // The series calls of the formula compute in hidden calculations of their own.
    QList<ZCalcSymbolBinding> bindings;
    if (mExpression)
        InputBindings(bindings);
    QSet<QUuid> stopped;
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        auto* hidden = dynamic_cast<ZData::ICalculationMeasurement*>(FindInputMeasurement(binding.sourceId));
        if (hidden && hidden != this && hidden->IsHidden() && !stopped.contains(binding.sourceId)) {
            stopped.insert(binding.sourceId);
            ended = hidden->StopCalculations() && ended;
        }
    }
    return ended;
}

void ZCalculationMeasurement::DeleteDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    DropRunRecord(dataSetId);
    ZCommonCalculationHolder::DeleteDataSet(dataSetId, keepForUndo);
    if (dataSetId != DataParameterDataSetId())
        RefreshRunValues();
}

void ZCalculationMeasurement::RefreshRunValues()
{
    if (!mDeleting && GetDataSet(DataParameterDataSetId()) && IsOneValuePerRun())
        RefillDataSet(DataParameterDataSetId());
}

void ZCalculationMeasurement::OnBundleDataChanged(
    ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args)
{
    if (mDeleting || !mExpression)
        return;
    auto found = mRunRecords.begin();
    while (found != mRunRecords.end() && static_cast<ZData::IDataBundle*>(found->second->mBundle) != &bundle)
        ++found;
    if (found == mRunRecords.end() || !found->second->mThread)
        return;
    CalculationRunRecord& record = *found->second;
    ZDataSet* own = GetDataSet(found->first);
    if (!own)
        return;
    // A new range replaces the model's rows as a whole, however many it has now.
    if (own->GetDataGroup() == ModelDataGroup && mInputDataSets.size() == 1) {
        ZData::IDataMeasurement* input = FindInputMeasurement(mKeyInput);
        if (ZDataSet* range = input ? input->GetDataSet(mInputDataSets.first()) : nullptr)
            ComputeRun(*range, ModelDataGroup, 1);
        return;
    }
    int window = 0;
    if (!mExpression->GetSmoothWidth(window))
        window = 0;
    // A frame handed over (the bundle reports in frames only once every input completed theirs) is
    // computed whole; the run's frame completes once its rows are written.
    const uint32_t rows = uint32_t(std::max(record.mBundle->GetMaxRowCount(), 0));
    const bool frame = own->IsFrameInProgress() && record.mBundle->GetBurstMode() == FramesBurstMode;
    if (frame)
        mFramesToComplete.insert(found->first, rows);
    int32_t first = args.mFirstRow;
    int32_t last = args.mLastRow;
    // Rows an input appended; a report after an input's rows changed starts from the first changed row.
    const bool appended = args.mReason == ZData::ReasonMeasurementDataChanged
        && args.mChangeType == ZData::ChangeAppended && args.mSourceChangeType == ZData::ChangeAppended;
    if (frame) {
        record.mAppendedThrough = -1;
    } else if (appended) {
        first = int32_t(std::max<int64_t>(first, record.mAppendedThrough + 1));
        if (last >= 0 && first > last)
            return;
    } else {
        record.mAppendedThrough = std::min<int64_t>(record.mAppendedThrough, int64_t(std::max(first, 0)) - 1);
    }
    const bool widened = !frame && WidenToEarlierRows(*own, args, first, last);
    const QVector<CalculationWorkOrder> orders = frame
        ? CalculationWorkOrder::ForBundleChange(
            ZData::ReasonMeasurementDataChanged, ZData::ChangeModified, 0, -1, rows, own->GetCount(), 0)
        : CalculationWorkOrder::ForBundleChange(
            args.mReason, args.mChangeType, first, last, rows, own->GetCount(), window);
    if (orders.isEmpty()) {
        if (frame)
            CompleteComputedFrame(*own);
        return;
    }
    const QVector<ZDataValue> constants = CollectSingleValueInputs(*own);
    // Refused while the worker runs; the orders carry the constants anyway.
    record.mThread->Configure(mExpression, record.mBundle, constants, own);
    record.mThread->SetConstants(constants);
    // Other sensors sampled by hand: the row being sampled is taken again from the new targets.
    if (std::exchange(mResetPending, false)) {
        ZDataSet* current = GetCollectionDataSet();
        const uint32_t sampled = current ? current->GetCompletedCount() : 0;
        if (current == own && !record.mBundle->IsRebuilt() && sampled < current->GetCount())
            record.mThread->QueueWorkOrder(
                WorkOrderDeleted, sampled, sampled, false, mExpression->GetUsesTM());
    }
    for (const CalculationWorkOrder& order : orders)
        record.mThread->QueueWorkOrder(
            order.mKind, order.mFirst, order.mLast, record.mBundle->IsRebuilt(), mExpression->GetUsesTM());
    if (appended && !frame)
        record.mAppendedThrough
            = last >= 0 ? std::max<int64_t>(record.mAppendedThrough, last) : int64_t(rows) - 1;
    if (widened && args.mReason == ZData::ReasonMeasurementDataChanged
        && args.mChangeType == WorkOrderInserted && rows > 0)
        record.mThread->QueueWorkOrder(
            WorkOrderModified, 0, rows - 1, record.mBundle->IsRebuilt(), mExpression->GetUsesTM());
}

bool ZCalculationMeasurement::WidenToEarlierRows(
    ZDataSet& own, const ZData::ZBundleDataChangedEventArgs& args, int32_t& first, int32_t& last) const
{
    const bool changed = args.mReason == ZData::ReasonMeasurementDataChanged;
    // Rows taken away or previewed are the change's own.
    if (changed && (args.mChangeType == WorkOrderDeleted || args.mChangeType == WorkOrderAttributePreview))
        return false;
    bool wholeSeries = false;
    int before = 0;
    int after = 0;
    int from = 0;
    // A formula over the whole series gives every row anew with each change, and one whose rows build
    // on the rows before them (a running total, the first value) does from the start on: both to the
    // last row computed, or rows after the change would keep values of before it.
    const bool whole = mExpression->GetPointWindow(wholeSeries, before, after) && wholeSeries;
    // The answer reads the run's state of the formula, which the run's worker keeps.
    if (!whole && !UnderEvaluationLock([&] {
            return mExpression->GetRestartIndex(own.GetID(), std::max(first, 0), from);
        }))
        return false;
    // Rows inserted are inserted as they are; the rows around them are computed again after.
    if (changed && args.mChangeType == WorkOrderInserted)
        return true;
    first = 0;
    // A change that reaches the end already (last -1) stays so.
    if (last >= 0)
        last = std::max(last, int32_t(own.GetCount()) - 1);
    return true;
}

void ZCalculationMeasurement::OnInputUnitChanged(
    ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args)
{
    auto* columns = dynamic_cast<ZData::IDataBundlenD*>(&bundle);
    ZData::IDataSource* source = columns ? columns->GetColumnSource(args.mInput) : nullptr;
    if (mDeleting || !mExpression || !source)
        return;
    // The input that reads that column, found by its column rather than by its position.
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        const bool sameFamily = ((args.mPreviousUnit >> 8) & 0xFF) == ((binding.unitCode >> 8) & 0xFF);
        if (binding.column == args.mInput && binding.sourceId == source->GetEUID() && sameFamily) {
            mExpression->ChangeUnitCode(
                i, binding.sourceId, args.mPreviousUnit, binding.unitCode, args.mNewUnit);
            return;
        }
    }
}

void ZCalculationMeasurement::RecomputeRun(const QUuid& dataSetId)
{
    const auto found = mRunRecords.find(dataSetId);
    ZDataSet* own = GetDataSet(dataSetId);
    if (found == mRunRecords.end() || !own || !mExpression)
        return;
    CalculationRunRecord& record = *found->second;
    const QVector<ZDataValue> constants = CollectSingleValueInputs(*own);
    record.mThread->Configure(mExpression, record.mBundle, constants, own);
    record.mThread->SetConstants(constants);
    // A value per trial reads a row per run of that trial.
    const int rows
        = UsesDataParameters() ? ParameterGroupRunCount(dataSetId) : record.mBundle->GetMaxRowCount();
    record.mThread->QueueWorkOrder(
        WorkOrderModified, 0, uint32_t(std::max(rows - 1, 0)), false, mExpression->GetUsesTM());
    OnRunComputationStarted(record.mBundle, dataSetId);
}

bool ZCalculationMeasurement::IsDataSetBusy(const QUuid& dataSetId) const
{
    const auto found = mRunRecords.find(dataSetId);
    return found != mRunRecords.end() && found->second->mThread && found->second->mThread->IsWriting();
}

ZData::IDataBundlenD* ZCalculationMeasurement::GetRunBundle(const QUuid& dataSetId) const
{
    const auto found = mRunRecords.find(dataSetId);
    return found != mRunRecords.end() ? found->second->mBundle : nullptr;
}

bool ZCalculationMeasurement::PinnedDataSetMissing() const
{
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    return std::any_of(bindings.cbegin(), bindings.cend(), [this](const ZCalcSymbolBinding& binding) {
        if (binding.dataSetId.isNull())
            return false;
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        return !input || input == this || !input->GetDataSet(binding.dataSetId);
    });
}
