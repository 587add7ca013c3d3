// ZCalculationMeasurement: the runs a formula computes, row by row, from the runs of its inputs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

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
ZData::IDataMeasurement* FindInputMeasurement(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository && !euid.isNull() ? repository->GetDataSource(euid) : nullptr;
    return dynamic_cast<ZData::IDataMeasurement*>(source);
}

const QString ModelDataSetName = QStringLiteral("!Model!");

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

// The run every binding of the source is pinned to; null when a binding follows runs, or they differ.
const ZDataSet* PinnedRunOnly(
    const QList<ZCalcSymbolBinding>& bindings, const QUuid& sourceId, ZData::IDataMeasurement& input)
{
    QUuid pinned;
    for (const ZCalcSymbolBinding& binding : bindings) {
        if (binding.sourceId != sourceId)
            continue;
        if (binding.dataSetId.isNull() || (!pinned.isNull() && pinned != binding.dataSetId))
            return nullptr;
        pinned = binding.dataSetId;
    }
    const ZDataSet* dataSet = pinned.isNull() ? nullptr : input.GetDataSet(pinned);
    return dataSet && dataSet->GetDataGroup() == ZDataSet::DataGroupRun && dataSet->GetDataGroupNumber() != 0
        ? dataSet
        : nullptr;
}

// A table of values typed in that keeps no data set per run: its numbered data sets are matched to runs.
ZUserEnteredDataMeasurement* UntrackedTable(ZData::IDataMeasurement* input)
{
    auto* table = dynamic_cast<ZUserEnteredDataMeasurement*>(input);
    return table && !table->TracksRuns() ? table : nullptr;
}

// The table's data set of the run's number, else its newest one numbered below it.
ZDataSet* TableDataSetForRun(ZData::IDataMeasurement& table, int32_t number)
{
    if (ZDataSet* matched = table.FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, number))
        return matched;
    QList<ZDataSet*> all;
    table.GetDataSets(all, ZData::IDataMeasurement::SelectAll);
    ZDataSet* latest = nullptr;
    for (ZDataSet* dataSet : qAsConst(all)) {
        if (dataSet->GetDataGroup() == ZUserEnteredDataMeasurement::UserEnteredDataGroup
            && int32_t(dataSet->GetDataGroupNumber()) <= number
            && (!latest || dataSet->GetDataGroupNumber() > latest->GetDataGroupNumber()))
            latest = dataSet;
    }
    return latest;
}

// The repository deletes bundles later; their inputs let go of the sources (and of their use counts)
// now. A repository emptying itself has let go of its bundles already.
void ReleaseCalculationBundle(ZData::IDataBundlenD* bundle)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !repository->HoldsBundle(bundle))
        return;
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
    mDeleting = true;
    StopFollowingTargets();
    LowerInputUseCounts();
    mAssociations.clear();
    DropAllRunRecords();
}

void ZCalculationMeasurement::AnnounceDeletedForGood()
{
    if (mSourceType != SourceType)
        return;
    mDeleting = true;
    StopFollowingTargets();
    LowerInputUseCounts();
    mAssociations.clear();
    DropAllRunRecords();
    ZDataMeasurementFace<ZData::ICalculationMeasurement>::AnnounceDeletedForGood();
}

QString ZCalculationMeasurement::GetOwnerName() const
{
    return QStringLiteral("ZCalculationMeasurement %1").arg(GetLongName());
}

void ZCalculationMeasurement::SetExpression(
    ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData)
{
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
    mExpression = expression;
    if (!mExpression || !mExpression->IsValid(true)) {
        if (recomputes)
            ClearCalculation();
    } else {
        // Binding without a recompute still has to follow the inputs again: the records that did are
        // gone, and a newly typed line is bound this way. Edited and stored runs then keep their values.
        Recalculate(!recomputes);
        if (bracket)
            RestoreStoredDataSets();
    }
    if (ExpressionSet.HandlerCount() > 0)
        ExpressionSet.Raise(*this);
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
    mExpression->GetSymbolBindings(bindings);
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
    mExpression->GetSymbolBindings(bindings);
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

void ZCalculationMeasurement::CollectInputTokens(bool recursive, bool sensorsOnly, QList<ZDataToken>& tokens)
{
    if (!mExpression)
        return;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input || input == this)
            continue;
        auto* calculated = dynamic_cast<ZData::ICalculationMeasurement*>(input);
        const auto* source = dynamic_cast<const ZDataSource*>(input);
        if (!sensorsOnly || (source && !source->IsCalculated())) {
            // A pinned input reads its one data set, a missing one nothing.
            ZDataSet* pinned = binding.dataSetId.isNull() ? nullptr : input->GetDataSet(binding.dataSetId);
            if (binding.dataSetId.isNull() || pinned) {
                const ZDataToken token = pinned ? pinned->GetToken() : input->GetDataToken();
                if (!tokens.contains(token))
                    tokens.append(token);
            }
        }
        if (recursive && calculated)
            calculated->CollectInputTokens(true, sensorsOnly, tokens);
    }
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
    DropAllRunRecords();
    FollowInputs();
    if (BindModelToInput())
        return;
    ZData::IDataMeasurement* deciding = KeyInput();
    SetDataSetsTrackRuns(deciding && !UntrackedTable(deciding));
    // Nor is the model of a formula that no longer is one.
    if (GetDataGroup() == ModelDataGroup)
        SetDataGroup(ZDataSet::DataGroupRun);
    PrepareFollowingLatest();
    BuildPendingDataSets(false);
    SyncDataSetsWithRuns(keep);
    RecordFollowedDataSets();
}

void ZCalculationMeasurement::BuildPendingDataSets(bool)
{
    mPendingDataSets.clear();
    ZData::IDataMeasurement* key = KeyInput();
    // Every input pinned to a data set: one run.
    if (!key && FixedDataSet()) {
        PendingDataSet pending;
        pending.mDataGroupNumber = 1;
        if (const ZDataSet* own = FindDataSet(pending.mDataGroup, 1))
            pending.mDataSetId = own->GetID();
        mPendingDataSets.append(pending);
    }
    if (!key || !mExpression)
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

bool ZCalculationMeasurement::BindModelToInput()
{
    bool open = false;
    bool infinite = false;
    if (!mExpression || !mExpression->GetReferencedModelRangeFlags(open, infinite))
        return false;
    // One data set over the range of the one input, instead of runs.
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    ZData::IDataMeasurement* input
        = bindings.size() == 1 ? FindInputMeasurement(bindings.first().sourceId) : nullptr;
    ZDataSet* range = nullptr;
    if (input && input != this) {
        QList<ZDataSet*> all;
        input->GetDataSets(all, ZData::IDataMeasurement::SelectAll);
        range = !bindings.first().dataSetId.isNull() ? input->GetDataSet(bindings.first().dataSetId)
            : all.size() == 1                        ? all.first()
                                                     : nullptr;
    }
    SetDataGroup(ModelDataGroup);
    SetDataSetsTrackRuns(false);
    QList<QUuid> others;
    ZDataMeasurement::GetDataSetIds(others, ZData::IDataMeasurement::SelectAll);
    others.removeAll(range ? range->GetID() : QUuid());
    for (const QUuid& id : qAsConst(others)) {
        mCalcDataTypes.remove(id);
        DeleteDataSet(id, false);
    }
    if (!range)
        return true;
    if (bindings.first().column != 0) {
        bindings.first().column = 0;
        mExpression->SetColumns(bindings);
    }
    mInputDataSets.fill(QUuid(), 1);
    mInputDataSets[0] = range->GetID();
    mKeyInput = bindings.first().sourceId;
    if (!GetDataSet(range->GetID())) {
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        CreateStorages(IndexIndependent, 1, independent, dependent, 0.0, false);
        QUuid id;
        CreateDataSet(id, ModelDataGroup, 1, range->GetID(), ModelDataSetName, IndexIndependent, false,
            independent, dependent, 0.0);
    }
    ComputeRun(*range, ModelDataGroup, 1);
    return true;
}

void ZCalculationMeasurement::ListOwnDataSets(QList<PendingDataSet>& list)
{
    list.clear();
    QList<ZDataSet*> own;
    GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    for (const ZDataSet* dataSet : qAsConst(own)) {
        const int32_t group = dataSet->GetDataGroup();
        if (group == ZDataSet::DataGroupRun || group == ModelDataGroup
            || group == ZUserEnteredDataMeasurement::UserEnteredDataGroup)
            list.append(
                { dataSet->GetID(), dataSet->GetDataGroup(), int32_t(dataSet->GetDataGroupNumber()) });
    }
}

int32_t ZCalculationMeasurement::RemoveAllDataSets(int32_t)
{
    DropAllRunRecords();
    QList<QUuid> ids;
    ZDataMeasurement::GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
    for (const QUuid& id : qAsConst(ids)) {
        if (ZDataSet* dataSet = GetDataSet(id))
            dataSet->DataChanged.RemoveHandler(
                ZTwoArgDelegate(this, &ZCalculationMeasurement::OnOwnDataSetChanged));
        DeleteDataSet(id, false);
        mCalcDataTypes.remove(id);
    }
    return 0;
}

void ZCalculationMeasurement::ClearCalculation()
{
    DropAllRunRecords();
    LowerInputUseCounts();
    mAssociations.clear();
    mFollowedInputs.clear();
    mKeyInput = QUuid();
    mPendingDataSets.clear();
    mTrackedDataSets.clear();
    OnCalculationCleared();
    RemoveAllDataSets(0);
}

bool ZCalculationMeasurement::ComputeRun(const ZDataSet& run, int32_t group, int32_t number, bool keep)
{
    ZDataSet* target = FindDataSet(group, number);
    if (!target) {
        // A run some inputs lack waits: the last input's data set arriving computes it.
        if (!InputsHaveRun(number))
            return false;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        CreateStorages(run.GetIndVarType(), 1, independent, dependent, 0.0, false);
        // A run of an input that follows runs is one run of the experiment: the data sets of all its
        // measurements share its id, also when computed again after the input came back. (The data
        // parameter calculations name their own by the parameter rows.)
        ZData::IDataMeasurement* key = mSourceType == SourceType ? KeyInput() : nullptr;
        const bool experimentRun = key && !UntrackedTable(key) && key->GetDataSet(run.GetID()) == &run;
        QUuid id;
        CreateDataSet(id, group, number, experimentRun ? run.GetID() : QUuid(), run.GetName(),
            run.GetIndVarType(), false, independent, dependent, 0.0);
        target = id.isNull() ? nullptr : GetDataSet(id);
        if (!target)
            return false;
    }
    const auto found = mRunRecords.find(target->GetID());
    CalculationRunRecord* record
        = found != mRunRecords.end() ? found->second.get() : CreateRunRecord(run, *target);
    if (!record) {
        target->Clear();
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
    target->Clear();
    record->mThread->Configure(mExpression, record->mBundle, CollectSingleValueInputs(*target), target);
    const int rows = record->mBundle->GetMaxRowCount();
    if (rows > 0)
        record->mThread->QueueWorkOrder(WorkOrderAppended, 0, uint32_t(rows - 1), false, false);
    OnRunComputationStarted(record->mBundle, target->GetID());
    return true;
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
        mExpression->GetSymbolBindings(bindings);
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

CalculationRunRecord* ZCalculationMeasurement::CreateRunRecord(const ZDataSet& run, ZDataSet& own)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !mExpression)
        return nullptr;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    // The input data sets of the run, in the order of the expression's columns.
    QList<int> order;
    for (int i = 0; i < bindings.size(); ++i) {
        if (bindings.at(i).column >= 0)
            order.append(i);
    }
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return bindings.at(a).column < bindings.at(b).column; });
    QList<ZDataSet*> columns;
    const int32_t number = int32_t(run.GetDataGroupNumber());
    for (int i : qAsConst(order)) {
        // A data set recorded for this run, while it exists; else the input's for the run's number.
        const QVector<QUuid> tracked = mTrackedDataSets.value(own.GetID());
        ZData::IDataMeasurement* input = FindInputMeasurement(bindings.at(i).sourceId);
        ZDataSet* dataSet
            = i < tracked.size() && input && input != this ? input->GetDataSet(tracked.at(i)) : nullptr;
        if (!dataSet)
            dataSet = InputDataSetForRun(bindings.at(i), i, number);
        // An input without this run leaves the run without rows.
        if (!dataSet)
            return nullptr;
        columns.append(dataSet);
    }
    if (columns.isEmpty())
        return nullptr;
    auto* bundle = dynamic_cast<ZData::IDataBundlenD*>(repository->CreateBundlenD(this));
    if (!bundle)
        return nullptr;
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
    bundle->SetAlignmentMode(1);
    // A run record reads its own run: its columns never move on to a run added later.
    bundle->SetCalculationSwitches();
    bundle->BeginInputChanges();
    bool moved = false;
    for (int k = 0; k < order.size(); ++k) {
        const int column = bundle->AddColumn(columns.at(k)->GetToken());
        ZCalcSymbolBinding& binding = bindings[order.at(k)];
        moved = moved || binding.column != column;
        binding.column = column;
    }
    // The run is computed from its rows once the record stands, not from this realignment.
    bundle->EndInputChanges(true);
    if (moved)
        mExpression->SetColumns(bindings);
    auto record = std::make_unique<CalculationRunRecord>();
    record->mBundle = bundle;
    record->mThread = std::make_unique<ZCalculationThread>(mUpdateDepth > 0, this);
    record->mIndVarType = run.GetIndVarType();
    bundle->BundleDataChanged.AddHandler(
        ZTwoArgDelegate(this, &ZCalculationMeasurement::OnBundleDataChanged));
    bundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZCalculationMeasurement::OnInputUnitChanged));
    CalculationRunRecord* made = record.get();
    mRunRecords[own.GetID()] = std::move(record);
    return made;
}

ZDataSet* ZCalculationMeasurement::InputDataSetForRun(
    const ZCalcSymbolBinding& binding, int index, int32_t number) const
{
    ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
    const QUuid inputDataSet = index < mInputDataSets.size() ? mInputDataSets.at(index) : QUuid();
    if (!input || input == this)
        return nullptr;
    if (!binding.dataSetId.isNull())
        return input->GetDataSet(binding.dataSetId);
    if (!inputDataSet.isNull())
        return input->GetDataSet(inputDataSet);
    if (UntrackedTable(input))
        return TableDataSetForRun(*input, number);
    return input->FindDataSet(GetInputDataGroup(input), number);
}

bool ZCalculationMeasurement::IsUserDataDriven(bool anyInput, bool walk, bool* inputTracksRuns) const
{
    if (inputTracksRuns)
        *inputTracksRuns = false;
    QList<ZCalcSymbolBinding> bindings;
    if (mExpression)
        mExpression->GetSymbolBindings(bindings);
    struct Free
    {
        bool mDriven = false;
        bool mFollowsRuns = false;
        ZData::IDataMeasurement* mInput = nullptr;
    };
    QList<Free> free;
    bool userEnteredFollowsRuns = false;
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZData::IDataMeasurement* input
            = binding.dataSetId.isNull() ? FindInputMeasurement(binding.sourceId) : nullptr;
        if (!input || input == this)
            continue;
        auto* table = dynamic_cast<ZUserEnteredDataMeasurement*>(input);
        auto* calculation = dynamic_cast<ZCalculationMeasurement*>(input);
        Free entry;
        entry.mInput = input;
        entry.mDriven = table || (calculation && calculation->IsUserDataDriven(false, false));
        entry.mFollowsRuns = table ? table->TracksRuns()
            : calculation          ? calculation->GetDataSetsTrackRuns()
                                   : true;
        userEnteredFollowsRuns = userEnteredFollowsRuns || (entry.mDriven && entry.mFollowsRuns);
        free.append(entry);
    }
    // Runs that follow an input read a table's data set of their number or the newest below.
    bool followsRuns = false;
    bool severalTableSets = false;
    for (const Free& entry : qAsConst(free)) {
        followsRuns = followsRuns || entry.mFollowsRuns;
        if (UntrackedTable(entry.mInput)) {
            QList<ZDataSet*> dataSets;
            entry.mInput->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
            severalTableSets = severalTableSets || dataSets.size() >= 2;
        }
    }
    if (userEnteredFollowsRuns || (followsRuns && severalTableSets)) {
        if (inputTracksRuns)
            *inputTracksRuns = true;
        return true;
    }
    // Runs matched to a table's numbered data sets; no input follows runs then.
    if (UntrackedTable(KeyInput()))
        return true;
    if (!walk)
        return false;
    bool any = false;
    bool every = true;
    bool tracks = false;
    for (const Free& entry : qAsConst(free)) {
        any = any || entry.mDriven;
        if (entry.mFollowsRuns) {
            tracks = true;
            every = every && entry.mDriven;
        } else if (!entry.mDriven) {
            QList<ZDataSet*> dataSets;
            entry.mInput->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
            every = every && dataSets.size() < 2;
        }
    }
    if (inputTracksRuns)
        *inputTracksRuns = tracks;
    // With no free input at all nothing typed in drives the runs.
    return (anyInput && any) || (every && !free.isEmpty());
}

QUuid ZCalculationMeasurement::TrackDataSets(int32_t group, int32_t number)
{
    if (!mExpression)
        return QUuid();
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    QVector<QUuid> tracked;
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        const QUuid fixed = !binding.dataSetId.isNull() ? binding.dataSetId
            : i < mInputDataSets.size()                 ? mInputDataSets.at(i)
                                                        : QUuid();
        ZDataSet* dataSet = !input || input == this ? nullptr
            : !fixed.isNull()                       ? input->GetDataSet(fixed)
                                                    : input->FindDataSet(group, number);
        if (!dataSet)
            return QUuid();
        tracked.append(dataSet->GetID());
    }
    const ZDataSet* own = FindDataSet(group, number);
    if (!own)
        own = FindDeletedDataSet(group, number);
    const QUuid id = own ? own->GetID() : QUuid::createUuid();
    mTrackedDataSets.insert(id, tracked);
    return id;
}

bool ZCalculationMeasurement::ResolveRunDataSets(
    const QUuid& runId, int32_t group, int32_t number, int32_t& waiting, QUuid& calculationId)
{
    waiting = 0;
    calculationId = runId;
    if (!mExpression || !mExpression->IsValid(true))
        return false;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    if (bindings.isEmpty())
        return false;
    // A run recorded before, under its own id or inside the record of one, while its data sets exist.
    for (auto it = mTrackedDataSets.cbegin(); it != mTrackedDataSets.cend(); ++it) {
        if (it.key() != runId && !it.value().contains(runId))
            continue;
        bool present = it.value().size() == bindings.size();
        for (int i = 0; present && i < bindings.size(); ++i) {
            ZData::IDataMeasurement* input = FindInputMeasurement(bindings.at(i).sourceId);
            present = input && input != this && input->GetDataSet(it.value().at(i));
        }
        if (present) {
            calculationId = it.key();
            return true;
        }
    }
    const bool parameterMeasurement = mSourceType == 1015 || mSourceType == 1017;
    bool ready = true;
    bool inputHasRun = false;
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        // A single value is read for every order, whatever the run.
        if (binding.column == -2)
            continue;
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input || input == this)
            return false;
        const QUuid fixed = !binding.dataSetId.isNull() ? binding.dataSetId
            : i < mInputDataSets.size()                 ? mInputDataSets.at(i)
                                                        : QUuid();
        if (!fixed.isNull()) {
            if (!input->GetDataSet(fixed))
                return false;
            continue;
        }
        if (input->GetDataSet(runId)) {
            inputHasRun = true;
            continue;
        }
        if (input->FindDataSet(GetInputDataGroup(input), number))
            continue;
        if (UntrackedTable(input) && TableDataSetForRun(*input, number))
            continue;
        const int32_t type = input->GetSourceType();
        if (type == 1015 || type == 1017 || parameterMeasurement)
            continue;
        ++waiting;
        ready = false;
    }
    // A run beside tables whose latest data sets runs follow records what it reads from the start.
    if (ready && inputHasRun && number != 0 && mFollowsLatest && group == ZDataSet::DataGroupRun
        && TrackLatestDataSets(runId, number)) {
        const bool listed = std::any_of(mPendingDataSets.cbegin(), mPendingDataSets.cend(),
            [&](const PendingDataSet& entry) { return entry.mDataSetId == runId; });
        if (!listed)
            mPendingDataSets.append({ runId, ZDataSet::DataGroupRun, number });
    }
    // Runs matched to a table's numbered data sets are computed under the id of that match.
    if (ready && number != 0 && UntrackedTable(KeyInput())) {
        const QUuid tracked = TrackDataSets(ZUserEnteredDataMeasurement::UserEnteredDataGroup, number);
        if (!tracked.isNull())
            calculationId = tracked;
    }
    return ready;
}

void ZCalculationMeasurement::CreateAndComputeDataSet(
    const QUuid& runId, int32_t group, int32_t number, bool live)
{
    int32_t waiting = 0;
    QUuid calculationId;
    if (ResolveRunDataSets(runId, group, number, waiting, calculationId)) {
        if (mWaitingRun.mRunId == runId)
            mWaitingRun = WaitingRun();
        ComputeRunOf(group, number);
        ZDataSet* own = GetDataSet(calculationId);
        MarkRunCollecting(own ? own : FindDataSet(group, number), live);
    } else if (waiting > 0) {
        mWaitingRun = WaitingRun { runId, group, number, waiting };
    }
}

int32_t ZCalculationMeasurement::StartCollection(const QUuid& runId, int32_t dataGroup,
    int32_t dataGroupNumber, int32_t mode, double startOffset, bool startIsTimed, double stopTime, bool flag)
{
    if (!mDataSetsTrackRuns)
        return 0;
    ZDataMeasurement::StartCollection(
        runId, dataGroup, dataGroupNumber, mode, startOffset, startIsTimed, stopTime, flag);
    if (ZDataRepository* repository = ZDataRepository::Instance(); repository && !mFollowingTargets) {
        repository->ManualSamplingTargetsChanged.AddHandler(
            ZTwoArgDelegate(this, &ZCalculationMeasurement::OnManualSamplingTargetsChanged));
        mFollowingTargets = true;
    }
    const bool live = mode != 0;
    if (IsDeferringEvents()) {
        QueuePendingEvent(std::make_unique<PendingDataSetEvent>(RunStartedAction,
            std::make_unique<ZPendingCreateAndComputeDataSetAction>(
                runId, dataGroup, dataGroupNumber, false, false, live)));
        return 0;
    }
    CreateAndComputeDataSet(runId, dataGroup, dataGroupNumber, live);
    return 0;
}

void ZCalculationMeasurement::StopCollection(double endTime)
{
    if (!mDataSetsTrackRuns)
        return;
    if (ZDataSet* current = GetCollectionDataSet()) {
        current->SetCollecting(false);
        current->CloseOpenSegment();
        // A worker still computing the run keeps its mark until it idles out.
        const auto found = mRunRecords.find(current->GetID());
        if (found == mRunRecords.end() || !found->second->mThread || !found->second->mThread->IsRunning())
            current->SetCalculationBusy(false);
    }
    StopFollowingTargets();
    ZDataMeasurement::StopCollection(endTime);
}

void ZCalculationMeasurement::StopFollowingTargets()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && mFollowingTargets)
        repository->ManualSamplingTargetsChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZCalculationMeasurement::OnManualSamplingTargetsChanged));
    mFollowingTargets = false;
}

void ZCalculationMeasurement::OnManualSamplingTargetsChanged(
    ZData::IRepository&, const ZData::ManualSamplingTargetsChangedEventArgs&)
{
    mResetPending = true;
}

void ZCalculationMeasurement::MarkRunCollecting(ZDataSet* own, bool live)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // Sampled sensors fill the run as the recording goes: it collects with them (or is computed while
    // its inputs are), so its thread and its readers stay with it until the stop.
    if (!own || !mExpression || !mExpression->ReferencesSensorData() || !repository
        || !repository->IsCollecting())
        return;
    SetCollectionDataSet(own);
    if (live)
        own->SetCollecting(true);
    else
        own->SetCalculationBusy(true);
}

bool ZCalculationMeasurement::IsSamePendingEvent(
    const PendingDataSetEvent* queued, const PendingDataSetEvent* added) const
{
    const auto action = [](const PendingDataSetEvent* event) {
        const bool ours
            = event && (event->GetKind() == InputUndeletedAction || event->GetKind() == RunStartedAction);
        return ours ? dynamic_cast<ZPendingCreateAndComputeDataSetAction*>(event->GetArgs()) : nullptr;
    };
    const ZPendingCreateAndComputeDataSetAction* a = action(queued);
    const ZPendingCreateAndComputeDataSetAction* b = action(added);
    if (!a || !b)
        return ZDataMeasurement::IsSamePendingEvent(queued, added);
    return queued->GetKind() == added->GetKind() && a->mDataSetId == b->mDataSetId
        && a->mUndeleted == b->mUndeleted;
}

void ZCalculationMeasurement::RaisePendingAction(PendingDataSetEvent& event)
{
    auto* action = dynamic_cast<ZPendingCreateAndComputeDataSetAction*>(event.GetArgs());
    if (!action || (event.GetKind() != RunStartedAction && event.GetKind() != InputUndeletedAction)) {
        ZDataMeasurement::RaisePendingAction(event);
        return;
    }
    if (event.GetKind() == InputUndeletedAction) {
        CreateAndComputeDataSetForRun(action->mDataSetId, action->mDataGroup, action->mDataGroupNumber);
        return;
    }
    CreateAndComputeDataSet(
        action->mDataSetId, action->mDataGroup, action->mDataGroupNumber, action->mLive != 0);
    OnPendingEventRaised(RunStartedAction);
}

bool ZCalculationMeasurement::InputsHaveRun(int32_t number) const
{
    if (!mExpression)
        return false;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    for (int i = 0; i < bindings.size(); ++i) {
        if (bindings.at(i).column >= 0 && !InputDataSetForRun(bindings.at(i), i, number))
            return false;
    }
    return true;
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
        mExpression->GetSymbolBindings(bindings);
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
}

QVector<ZDataValue> ZCalculationMeasurement::CollectSingleValueInputs(const ZDataSet& own)
{
    QVector<ZDataValue> constants;
    if (!mExpression)
        return constants;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZDataValue value;
        if (binding.column == -2) {
            ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
            ZDataSet* dataSet = nullptr;
            if (input && input != this) {
                dataSet = !binding.dataSetId.isNull()
                    ? input->GetDataSet(binding.dataSetId)
                    : input->FindDataSet(own.GetDataGroup(), int32_t(own.GetDataGroupNumber()));
                if (!dataSet) {
                    QList<ZDataSet*> all;
                    input->GetDataSets(all, ZData::IDataMeasurement::SelectAll);
                    dataSet = all.isEmpty() ? nullptr : all.first();
                }
            }
            if (!dataSet || dataSet->GetValue(0, value) != ZData::NoError)
                value = ZDataValue();
        }
        constants.append(value);
    }
    return constants;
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
    const QVector<CalculationWorkOrder> orders
        = CalculationWorkOrder::ForBundleChange(args.mReason, args.mChangeType, args.mFirstRow, args.mLastRow,
            uint32_t(std::max(record.mBundle->GetMaxRowCount(), 0)), own->GetCount(), window);
    if (orders.isEmpty())
        return;
    const QVector<ZDataValue> constants = CollectSingleValueInputs(*own);
    // Refused while the worker runs; the orders carry the constants anyway.
    record.mThread->Configure(mExpression, record.mBundle, constants, own);
    record.mThread->SetConstants(constants);
    // Other sensors sampled by hand: the row being sampled is taken again from the new targets.
    if (std::exchange(mResetPending, false)) {
        ZDataSet* current = GetCollectionDataSet();
        const uint32_t sampled = current ? current->GetCompletedCount() : 0;
        if (current == own && !record.mBundle->IsRebuilt() && sampled < current->GetCount())
            record.mThread->QueueWorkOrder(WorkOrderDeleted, sampled, sampled, false, false);
    }
    for (const CalculationWorkOrder& order : orders)
        record.mThread->QueueWorkOrder(
            order.mKind, order.mFirst, order.mLast, record.mBundle->IsRebuilt(), false);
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
    mExpression->GetSymbolBindings(bindings);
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

bool ZCalculationMeasurement::OnWorkOrderCompleted(
    ZData::IDataBundlenD* bundle, ZDataSet* dataSet, uint32_t, uint32_t)
{
    if (!dataSet)
        return false;
    if (!mLoadedTransactions.empty()) {
        ApplyWaitingTransactions(*dataSet);
        return false;
    }
    OnRunComputationStarted(bundle, dataSet->GetID());
    return false;
}

void ZCalculationMeasurement::ApplyWaitingTransactions(ZDataSet& dataSet)
{
    const auto found = mLoadedTransactions.find(dataSet.GetID());
    // The edits wait until the data set holds every value they touch.
    if (found != mLoadedTransactions.end() && dataSet.GetCount() >= found->second->GetRestoreSize()) {
        std::unique_ptr<ZDataTransactionHolder> holder = std::move(found->second);
        mLoadedTransactions.erase(found);
        dataSet.ApplyTransactions(*holder);
    }
}

bool ZCalculationMeasurement::SnapshotStoredDataSets(bool keep)
{
    SnapshotRecord record;
    QList<QUuid> stored;
    for (auto type = mCalcDataTypes.cbegin(); type != mCalcDataTypes.cend(); ++type) {
        ZDataSet* dataSet = GetDataSet(type.key());
        if (!dataSet)
            continue;
        // Only a run computed again loses its edited values; the others keep theirs in place.
        if (type.value() == CalcComputedWithEdits && keep && mRunRecords.count(type.key()) > 0) {
            auto holder = std::make_unique<ZDataTransactionHolder>();
            if (dataSet->TakeTransactions(*holder) && !holder->IsEmpty())
                record.mTransactions[type.key()] = std::move(holder);
        } else if (type.value() == CalcStored) {
            stored.append(type.key());
        }
    }
    for (const QUuid& id : qAsConst(stored))
        ZCommonCalculationHolder::DeleteDataSet(id, keep);
    if (keep)
        record.mStored = stored;
    // Loaded edits still waiting for their rows wait on through the change.
    for (auto& waiting : mLoadedTransactions)
        record.mTransactions.emplace(waiting.first, std::move(waiting.second));
    mLoadedTransactions.clear();
    mSnapshotStack.push_back(std::move(record));
    return !stored.isEmpty();
}

bool ZCalculationMeasurement::RestoreStoredDataSets()
{
    if (mSnapshotStack.empty())
        return false;
    SnapshotRecord record = std::move(mSnapshotStack.back());
    mSnapshotStack.pop_back();
    for (const QUuid& id : qAsConst(record.mStored))
        ZCommonCalculationHolder::UndeleteDataSet(id);
    const bool held = !record.mStored.isEmpty() || !record.mTransactions.empty();
    mLoadedTransactions = std::move(record.mTransactions);
    // Runs computed on this thread already hold their rows.
    QList<QUuid> waiting;
    for (const auto& entry : mLoadedTransactions)
        waiting.append(entry.first);
    for (const QUuid& id : qAsConst(waiting)) {
        if (ZDataSet* dataSet = GetDataSet(id))
            ApplyWaitingTransactions(*dataSet);
    }
    return held;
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
    record.mThread->QueueWorkOrder(WorkOrderModified, 0, uint32_t(std::max(rows - 1, 0)), false, false);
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

void ZCalculationMeasurement::FollowInputs()
{
    LowerInputUseCounts();
    mAssociations.clear();
    mFollowedInputs.clear();
    mKeyInput = QUuid();
    QList<ZCalcSymbolBinding> bindings;
    if (mExpression && mExpression->IsValid(false))
        mExpression->GetSymbolBindings(bindings);
    PlaceInputColumns(bindings);
    // Sampling by hand keeps the sensors it reads in use.
    if (!bindings.isEmpty() && mExpression->ReferencesSensorData()) {
        for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
            ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
            if (input && input != this && input->GetSourceType() == SensorMeasurementType) {
                input->IncrementUseCount();
                mCountedInputs.append(binding.sourceId);
            }
        }
    }
    // An untracked table with one data set gives it to every run; one with more is matched by number.
    // The first other input that reads a column decides the runs.
    mInputDataSets.fill(QUuid(), bindings.size());
    QUuid tableKey;
    QList<QUuid> followed;
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input || input == this)
            continue;
        const bool free = binding.column >= 0 && binding.dataSetId.isNull();
        if (free && UntrackedTable(input)) {
            QList<ZDataSet*> tables;
            input->GetDataSets(tables, ZData::IDataMeasurement::SelectAll);
            tables.erase(std::remove_if(tables.begin(), tables.end(),
                             [](const ZDataSet* dataSet) {
                                 return dataSet->GetDataGroup()
                                     != ZUserEnteredDataMeasurement::UserEnteredDataGroup;
                             }),
                tables.end());
            if (tables.size() == 1)
                mInputDataSets[i] = tables.first()->GetID();
            else if (tables.size() > 1 && tableKey.isNull())
                tableKey = binding.sourceId;
        } else if (mKeyInput.isNull() && free) {
            mKeyInput = binding.sourceId;
        }
        if (followed.contains(binding.sourceId))
            continue;
        auto association = std::make_unique<ZDataAssociation>(this);
        // A source read only through one run pinned in the formula follows that run: a data set
        // recorded under the run's number later replaces it.
        const ZDataSet* pinned = PinnedRunOnly(bindings, binding.sourceId, *input);
        if (pinned) {
            association->SetRelayAllDataChanges(false);
            association->SetDataSetID(pinned->GetID());
            association->SetDataGroupNumber(int32_t(pinned->GetDataGroupNumber()));
        }
        if (association->Attach(dynamic_cast<ZData::IDataSource*>(input))) {
            followed.append(binding.sourceId);
            auto* calculated = dynamic_cast<ZData::ICalculationMeasurement*>(input);
            mFollowedInputs.insert(association.get(),
                { binding.sourceId,
                    calculated && input->GetSourceType() == SourceType && calculated->IsHidden() });
            mAssociations.push_back(std::move(association));
        }
    }
    // Without an input that follows runs, the first table of several data sets decides: one computed
    // data set per table data set, matched by number in the other tables.
    if (mKeyInput.isNull())
        mKeyInput = tableKey;
}

void ZCalculationMeasurement::SetDataSetsTrackRuns(bool track)
{
    if (track == mDataSetsTrackRuns)
        return;
    mDataSetsTrackRuns = track;
    ZData::ZDataSetsTrackRunsChangedEventArgs args(track);
    RaiseDataSetsTrackRunsChanged(args);
}

void ZCalculationMeasurement::LowerInputUseCounts()
{
    // Exactly what FollowInputs raised, once; a sensor gone meanwhile has nothing to lower.
    const QList<QUuid> counted = std::exchange(mCountedInputs, {});
    for (const QUuid& id : counted) {
        ZData::IDataMeasurement* input = FindInputMeasurement(id);
        if (input && input->GetUseCount() > 0)
            input->DecrementUseCount();
    }
}

void ZCalculationMeasurement::PlaceInputColumns(QList<ZCalcSymbolBinding>& bindings)
{
    // The calculator binds its references without columns; a run-based input takes the next free one.
    int next = 0;
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings))
        next = std::max(next, binding.column + 1);
    bool placed = false;
    for (ZCalcSymbolBinding& binding : bindings) {
        ZData::IDataMeasurement* input
            = binding.column == -1 ? FindInputMeasurement(binding.sourceId) : nullptr;
        if (!input || input == this)
            continue;
        QList<ZDataSet*> runs;
        input->GetDataSets(runs, ZData::IDataMeasurement::SelectAll);
        const int32_t group = UntrackedTable(input) ? ZUserEnteredDataMeasurement::UserEnteredDataGroup
                                                    : GetInputDataGroup(input);
        const bool runBased = !binding.dataSetId.isNull()
            || std::any_of(runs.begin(), runs.end(),
                [group](const ZDataSet* run) { return run->GetDataGroup() == group; });
        if (runBased) {
            binding.column = next++;
            placed = true;
        }
    }
    if (placed)
        mExpression->SetColumns(bindings);
}

ZData::IDataMeasurement* ZCalculationMeasurement::KeyInput() const
{
    ZData::IDataMeasurement* input = FindInputMeasurement(mKeyInput);
    return input == this ? nullptr : input;
}

void ZCalculationMeasurement::ComputeRunOf(int32_t group, int32_t number)
{
    ZData::IDataMeasurement* key = KeyInput();
    ZDataSet* run = key && group == ZDataSet::DataGroupRun ? key->FindDataSet(group, number) : nullptr;
    if (run && mExpression)
        ComputeRun(*run, group, number);
    RecordFollowedDataSets();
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

ZDataSet* ZCalculationMeasurement::FixedDataSet() const
{
    if (!mExpression)
        return nullptr;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        const QUuid fixed = !binding.dataSetId.isNull() ? binding.dataSetId
            : i < mInputDataSets.size()                 ? mInputDataSets.at(i)
                                                        : QUuid();
        if (binding.column >= 0 && !fixed.isNull() && input && input != this)
            return input->GetDataSet(fixed);
    }
    return nullptr;
}
