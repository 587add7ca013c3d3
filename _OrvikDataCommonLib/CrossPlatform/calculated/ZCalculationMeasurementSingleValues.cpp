// ZCalculationMeasurement: inputs that give one value per run or trial, and the trials a formula over
// trial parameters alone computes.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationInputLookup.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationRunRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/TrialEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDebug>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {
using CalculationInputLookup::FindInputMeasurement;

constexpr int32_t SingleValueTrialParameterType = 1015;
constexpr int32_t SingleValueTrialCalculationType = 1017;
constexpr int32_t SingleValueTrialGroup = 2048;
// The data group of an input's per-trial data sets, which a trial calculation reads as columns.
constexpr int32_t SingleValuePerTrialInputFlag = 0x10000;
constexpr int32_t SingleValueIndexIndependent = 2;

// The trial's name, for its computed data set; the placeholder of a calculated set without one.
QString SingleValueTrialName(ZData::IDataParameterControl& manager, int32_t number)
{
    QVariant name;
    if (manager.GetTrialParameterValue(name, uint32_t(number), BuiltInParameterIds[TrialNameParameter]) == 0
        && !name.toString().isEmpty())
        return name.toString();
    return CalculationSetName;
}
} // namespace

bool ZCalculationMeasurement::IsOneValuePerRun() const
{
    // A run summary (singleMax and its kind) computes one value over its run's rows; functions whose
    // rows do not follow the input's (a filter, a period) still give a series.
    return mExpression && mExpression->UsesSingleValueFunctions();
}

bool ZCalculationMeasurement::IsSingleValueInput(const ZCalcSymbolBinding& binding) const
{
    ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
    // A trial calculation reads the per-trial data sets of run values as columns.
    return input && input != this && input->IsOneValuePerRun()
        && (GetInputDataGroup(input) & SingleValuePerTrialInputFlag) == 0;
}

void ZCalculationMeasurement::ClassifySingleValueInputs(const QList<ZCalcSymbolBinding>& bindings)
{
    mAllParameterInputs = false;
    int measurements = 0;
    int singles = 0;
    int parameters = 0;
    bool columnBefore = false;
    QUuid firstTrialParameter;
    QUuid firstOther;
    QUuid firstInput;
    for (const ZCalcSymbolBinding& binding : bindings) {
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input || input == this)
            continue;
        ++measurements;
        if (firstInput.isNull())
            firstInput = binding.sourceId;
        if (binding.column != -2) {
            columnBefore = columnBefore || binding.column >= 0;
            continue;
        }
        ++singles;
        const int32_t type = input->GetSourceType();
        if (IsSourceType1015Or1017(type)) {
            ++parameters;
            // A trial calculation follows the trials of the first trial parameter it reads.
            if (type == SingleValueTrialParameterType && firstTrialParameter.isNull() && !columnBefore)
                firstTrialParameter = binding.sourceId;
        } else if (firstOther.isNull()) {
            firstOther = binding.sourceId;
        }
    }
    if (mSourceType == SingleValueTrialCalculationType && !firstTrialParameter.isNull() && mKeyInput.isNull())
        mKeyInput = firstTrialParameter;
    if (measurements == 0 || singles < measurements)
        return;
    if (parameters == singles && IsSourceType1015Or1017(mSourceType))
        mAllParameterInputs = true;
    // Else the runs of the first input that is no trial parameter decide; without one, the first's.
    else if (!firstOther.isNull())
        mKeyInput = firstOther;
    if (mKeyInput.isNull())
        mKeyInput = firstInput;
}

ZDataValue ZCalculationMeasurement::ReadSingleValueInput(
    ZData::IDataMeasurement& input, const ZDataSet& own) const
{
    QUuid id = own.GetID();
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    // A trial's value stands for every run of the trial; a trial's own data set reads it as it is.
    if (IsSourceType1015Or1017(input.GetSourceType()) && (!manager || manager->GetTrialNumber(id) == 0)) {
        uint32_t run = manager ? manager->GetRunNumber(id) : 0;
        if (run == 0 && own.GetDataGroup() == ZDataSet::DataGroupRun)
            run = own.GetDataGroupNumber();
        const uint32_t trial = manager && run != 0 ? manager->GetTrialOfRun(run) : 0;
        id = trial != 0 ? manager->GetTrialRowId(trial) : QUuid();
    }
    ZDataValue value;
    ZData::IDataRead* read = id.isNull() ? nullptr : input.GetDataRead(id);
    if (!read && !IsSourceType1015Or1017(input.GetSourceType()))
        read = input.FindDataSet(own.GetDataGroup(), int32_t(own.GetDataGroupNumber()));
    if (!read || read->GetValue(0, value) != ZData::NoError)
        return ZDataValue();
    return value;
}

bool ZCalculationMeasurement::ParameterRunsOnly() const
{
    ZData::IDataMeasurement* key = KeyInput();
    if (mAllParameterInputs || !key || !mExpression
        || (!IsSourceType1015Or1017(key->GetSourceType()) && !IsSourceType1014Or1016(key->GetSourceType())))
        return false;
    QList<ZCalcSymbolBinding> bindings;
    InputBindings(bindings);
    return std::all_of(bindings.cbegin(), bindings.cend(), [this](const ZCalcSymbolBinding& binding) {
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        return !input || input == this || binding.column == -2;
    });
}

bool ZCalculationMeasurement::SyncParameterDataSets(bool keep)
{
    ZData::IDataMeasurement* key = KeyInput();
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    const bool ofTrials = mAllParameterInputs && key && key->GetSourceType() == SingleValueTrialParameterType;
    if (!manager || !mExpression || (!ofTrials && !ParameterRunsOnly()))
        return false;
    // The trials or runs the parameter keeps a record of; a trial parameter's, every run of the
    // experiment.
    QList<QUuid> ids;
    if (ofTrials || IsSourceType1014Or1016(key->GetSourceType())) {
        key->GetDataSetIds(ids, ZData::IDataMeasurement::SelectRecorded);
    } else {
        for (const uint32_t run : manager->GetRunNumbers())
            ids.append(manager->GetRunRowId(run));
    }
    const int32_t group = ofTrials ? SingleValueTrialGroup : int32_t(ZDataSet::DataGroupRun);
    QSet<QUuid> listed;
    for (const QUuid& id : qAsConst(ids)) {
        const uint32_t number = ofTrials ? manager->GetTrialNumber(id) : manager->GetRunNumber(id);
        if (number == 0 || number > uint32_t(std::numeric_limits<int32_t>::max()))
            continue;
        listed.insert(id);
        ComputeSingleValueRun(id, group, int32_t(number), keep);
    }
    QList<ZDataSet*> own;
    GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    QList<QUuid> dropped;
    for (const ZDataSet* dataSet : qAsConst(own)) {
        if (dataSet->GetDataGroup() == group && !listed.contains(dataSet->GetID())
            && GetCalcDataType(dataSet->GetID()) == CalcComputed)
            dropped.append(dataSet->GetID());
    }
    for (const QUuid& id : qAsConst(dropped)) {
        DeleteDataSet(id, true);
        if (ZDataSet* kept = GetDeletedDataSet(id))
            kept->Clear();
    }
    return true;
}

bool ZCalculationMeasurement::ComputeSingleValueRun(const QUuid& id, int32_t group, int32_t number, bool keep)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!mExpression || !manager || id.isNull() || number <= 0)
        return false;
    ZDataSet* own = GetDataSet(id);
    const bool taken = own != nullptr;
    const ZDataSet* kept = own ? nullptr : GetDeletedDataSet(id);
    QString name = CalculationSetName;
    if (kept) {
        name = kept->GetName();
    } else if (group == SingleValueTrialGroup) {
        name = SingleValueTrialName(*manager, number);
    } else if (ZDataRepository* repository = ZDataRepository::Instance()) {
        repository->GetRunNameOfNumber(number, name);
    }
    // The run record comes first: without a bundle the run gets no data set.
    if (!own && mRunRecords.find(id) == mRunRecords.end()) {
        bool noBundle = false;
        const int32_t indVarType = kept ? kept->GetIndVarType() : SingleValueIndexIndependent;
        if (!CreateRunComputation(id, number, name, indVarType, id, noBundle) && noBundle)
            return false;
    }
    if (kept) {
        UndeleteOwnDataSet(id);
        own = GetDataSet(id);
    }
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    if (!own) {
        CreateStorages(SingleValueIndexIndependent, 1, independent, dependent, 0.0, false);
        QUuid made;
        CreateDataSet(
            made, group, number, id, name, SingleValueIndexIndependent, false, independent, dependent, 0.0);
        own = made.isNull() ? nullptr : GetDataSet(made);
        // A record filed under another id than the data set's would never be found again.
        if (made != id)
            DropRunRecord(id);
        if (!own) {
            qWarning().noquote() << QStringLiteral("%1: no data set for %2 %3")
                                        .arg(GetOwnerName(), group == SingleValueTrialGroup ? "trial" : "run")
                                        .arg(number);
            return false;
        }
    } else if (!taken || !keep || GetCalcDataType(id) == CalcComputed) {
        // Computed afresh: fresh storages; one keeping its edits or stored values keeps them too.
        CreateStorages(SingleValueIndexIndependent, 1, independent, dependent, 0.0, false);
        own->ReplaceStorage(dependent, independent);
    }
    return ComputeRun(*own, own->GetDataGroup(), int32_t(own->GetDataGroupNumber()), keep && taken);
}

bool ZCalculationMeasurement::IsFollowedBy(const ZDataAssociation& association) const
{
    return std::any_of(mAssociations.begin(), mAssociations.end(),
        [&association](const std::unique_ptr<ZDataAssociation>& held) { return held.get() == &association; });
}

void ZCalculationMeasurement::OnTrialAdded(ZDataAssociation& association, ZData::TrialEventArgs& args)
{
    if (mDeleting || !mAllParameterInputs || !IsFollowedBy(association) || args.mTrialNumber <= 0)
        return;
    ZData::IDataMeasurement* key = KeyInput();
    // The trials of the parameter that decides; those of the others are read as values.
    if (key && association.GetSource() == dynamic_cast<ZData::IDataSource*>(key))
        ComputeSingleValueRun(args.mTrialID, SingleValueTrialGroup, args.mTrialNumber, false);
}

void ZCalculationMeasurement::OnTrialUndeleted(ZDataAssociation& association, ZData::TrialEventArgs& args)
{
    OnTrialAdded(association, args);
}

void ZCalculationMeasurement::OnTrialDeleted(ZDataAssociation& association, ZData::TrialEventArgs& args)
{
    if (mDeleting || !mAllParameterInputs || !IsFollowedBy(association))
        return;
    DropRunRecord(args.mTrialID);
    if (GetDataSet(args.mTrialID))
        DeleteDataSet(args.mTrialID, args.mFlag);
}

void ZCalculationMeasurement::OnDataSetChanged(
    ZDataAssociation& association, ZDataSet& dataSet, ZData::ZDataChangedEventArgs&)
{
    const auto found = mRunRecords.find(dataSet.GetID());
    if (mDeleting || !mExpression || found == mRunRecords.end() || !IsFollowedBy(association))
        return;
    ZDataSet* own = GetDataSet(found->first);
    if (!own)
        return;
    if (found->second->mBundle->GetNumberOfInputs() == 0) {
        // Single values alone: the run's row again, with the values of now.
        RecomputeRun(own->GetID());
        return;
    }
    // The columns' changes reach the run through its bundle; a single value's only through here.
    auto* input = dynamic_cast<ZData::IDataMeasurement*>(association.GetSource());
    if (!input || !input->IsOneValuePerRun())
        return;
    const int32_t group = own->GetDataGroup();
    const int32_t number = int32_t(own->GetDataGroupNumber());
    ZData::IDataMeasurement* key = KeyInput();
    const ZDataSet* run = key ? key->GetDataSet(own->GetID()) : nullptr;
    if (!run && key)
        run = key->FindDataSet(group, number);
    if (run)
        ComputeRun(*run, group, number);
}
