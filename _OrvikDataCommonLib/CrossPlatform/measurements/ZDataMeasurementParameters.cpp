// ZDataMeasurement: the data sets of run and trial parameters, rebuilt from the parameter manager.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAggregateDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZParameterReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZRunReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>
#include <QDomElement>
#include <QVariant>

#include <map>

namespace {
namespace Types = SourceTypeCodes;

// Group of the data sets that CreateParameterDataSetWithId makes, and one of the marks by which
// RefillDataSet picks the general fill.
constexpr int32_t ParameterAllGroup = 2049;
// Group of the data sets that belong to one trial; their data group number is the trial number,
// which RefillDataSet relies on.
constexpr int32_t ParameterTrialGroup = 2048;
constexpr int32_t ParameterAggregateGroup = 13;
constexpr int ParameterRunsIndVarType = 7;
// A data set with this index type gets one row per trial in FillDataParameterDataSet, where any
// other type gets one row per run of the trial.
constexpr int ParameterTrialsIndVarType = 8;
// As the data group number given to CreateDataParameterDataSet for a parameter, this picks the
// trials index type instead of the runs one.
constexpr int32_t NoAllRunsNumber = -4;

bool IsRunParameterType(int32_t type)
{
    return type == Types::RunParameterMeasurement || type == Types::RunParameterCalculation;
}

bool IsTrialParameterType(int32_t type)
{
    return type == Types::TrialParameterMeasurement || type == Types::TrialParameterCalculation;
}

// The rows of one fill: index values and references, handed over in one write.
struct ParameterRows
{
    // Both lists grow only in Add, so they keep the same length and entry i of one belongs to
    // entry i of the other.
    QVector<ZDataValue> mIndex;
    QVector<ZDataValue> mValues;

    // The flags go on the value alone; the index entry stays a plain number.
    void Add(uint32_t index, uint32_t number, uint32_t flags)
    {
        mIndex.append(ZDataValue::MakeSet(double(index)));
        ZDataValue value = ZDataValue::MakeSet(double(number));
        value.AddFlags(flags);
        mValues.append(value);
    }
    void Run(uint32_t run) { Add(run, run, ZData::AttributeReferenceRow); }
    void Trial(uint32_t trial) { Add(trial, trial, ZData::AttributeReferenceRow); }
    // Stands in for a trial that has no runs. Trial 3 gives index 0 and value 3, and the extra
    // flag marks that 3 as a trial number, where the same value in a Run row is a run number.
    void Placeholder(uint32_t trial)
    {
        Add(0, trial, ZData::AttributeReferenceRow | ZData::AttributeTrialReference);
    }

    // One replacement, never row by row; no rows empties the data set.
    void WriteInto(ZDataSet& dataSet) const
    {
        if (mIndex.isEmpty()) {
            dataSet.Clear();
            return;
        }
        // A failed write is only logged, and the caller carries on with the data set as the call
        // left it.
        const uint32_t result = dataSet.ReplaceAllValues(mIndex, mValues);
        if (result != ZData::NoError)
            qWarning() << "ZDataMeasurement : filling the parameter data set" << dataSet.GetID()
                       << "failed with" << result;
    }
};

// The trials a fill walks: the data set's active filter, or every trial of the manager.
QVector<uint32_t> ParameterTrialList(ZDataSet& dataSet, ZData::IDataParameterControl& manager)
{
    if (dataSet.IsFilterActive()) {
        QVector<int> filtered;
        dataSet.GetFilterVector(filtered);
        // Trials the experiment no longer has drop out.
        const QVector<uint32_t> known = manager.GetTrialNumbers();
        // The result keeps the order of the filter, not that of the manager. With filter 3, -1, 9,
        // 1 and known trials 1, 2, 3 it is 3, 1.
        QVector<uint32_t> trials;
        for (const int trial : qAsConst(filtered)) {
            // The sign test has to come before the cast, since -1 would turn into 4294967295 as an
            // unsigned number.
            if (trial > 0 && known.contains(uint32_t(trial)))
                trials.append(uint32_t(trial));
        }
        return trials;
    }
    return manager.GetTrialNumbers();
}

// The manager's return value 0 means the lookup worked. An empty text counts as no value, but a
// numeric 0 counts as one because its text is "0".
bool TrialHasParameterValue(ZData::IDataParameterControl& manager, uint32_t trial, const QUuid& parameter)
{
    QVariant value;
    return manager.GetTrialParameterValue(value, trial, parameter) == 0 && value.isValid()
        && !value.toString().isEmpty();
}

// Gives null when there is no repository. Each creator below asks for this storage first, so it
// can return null before it has allocated anything else.
IDataStorage* ParameterIndexStorage(bool constructionFlag)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->CreateCache(1, 0, 1e-9, constructionFlag, false) : nullptr;
}
} // namespace

const QUuid& ZDataMeasurement::AllTrialsParameterDataSetId()
{
    return TrialParameterGroup;
}

ZDataSet* ZDataMeasurement::CreateParameterDataSet(bool allRuns, bool reference)
{
    return CreateParameterDataSetWithId(
        allRuns ? DataParameterDataSetId() : AllTrialsParameterDataSetId(), allRuns, reference);
}

// The new data set is filled but not yet part of the measurement's list; the caller has to pass it
// to AddDataSet, as CreateDataParameterDataSet does. A null result means there was no index
// storage.
ZDataSet* ZDataMeasurement::CreateParameterDataSetWithId(const QUuid& id, bool allRuns, bool reference)
{
    IDataStorage* index = ParameterIndexStorage(true);
    if (!index)
        return nullptr;
    auto* values = new ZParameterReferenceCache(GetEUID(), GetDataSourceType(),
        reference ? ZParameterReferenceCache::RawReferences : ZParameterReferenceCache::NumberParameter);
    auto* dataSet = new ZDataSet(id, 1, ParameterAllGroup, false,
        allRuns ? ParameterRunsIndVarType : ParameterTrialsIndVarType, index, values, this);
    // The fill reads the index type from the data set, so it can only run after construction has
    // set it.
    FillDataParameterDataSet(*dataSet);
    return dataSet;
}

// Only run parameters have a data set per trial. Other kinds get null, which EnsureTrialDataSet
// takes as nothing to add.
ZDataSet* ZDataMeasurement::CreateTrialDataSet(const QUuid& trialId, int32_t trialNumber, bool reference)
{
    if (!IsRunParameterType(GetDataSourceType()))
        return nullptr;
    IDataStorage* index = ParameterIndexStorage(false);
    if (!index)
        return nullptr;
    auto* values = new ZParameterReferenceCache(GetEUID(), GetDataSourceType(),
        reference ? ZParameterReferenceCache::RawReferences : ZParameterReferenceCache::NumberParameter);
    auto* dataSet = new ZDataSet(trialId, uint32_t(trialNumber), ParameterTrialGroup, false,
        ParameterRunsIndVarType, index, values, this);
    if (ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current()) {
        QVariant name;
        // The trial's name is used only when the lookup succeeds and the text is not empty;
        // otherwise the data set keeps the name it was constructed with.
        if (manager->GetTrialParameterValue(
                name, uint32_t(trialNumber), BuiltInParameterIds[TrialNameParameter])
                == 0
            && !name.toString().isEmpty())
            dataSet->SetNameDirect(name.toString());
    }
    RefillTrialDataSet(*dataSet, trialNumber);
    return dataSet;
}

// Writes one row per run of the trial, with the run number as both index and value: runs 4 and 6
// give (4, 4) and (6, 6). A trial without runs empties the data set, while a missing manager
// leaves the old rows in place.
void ZDataMeasurement::RefillTrialDataSet(ZDataSet& dataSet, int32_t trialNumber)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!IsRunParameterType(GetDataSourceType()) || !manager)
        return;
    ParameterRows rows;
    for (const uint32_t run : manager->GetRunsOfTrial(uint32_t(trialNumber)))
        rows.Run(run);
    rows.WriteInto(dataSet);
}

// Lists the runs trial by trial. If trial 1 has runs 1 and 2, trial 2 has none and trial 3 has run
// 3, the rows are (1, 1), (2, 2), the placeholder (0, 2) and (3, 3).
void ZDataMeasurement::FillRunParameterDataSet(ZDataSet& dataSet)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager)
        return;
    ParameterRows rows;
    for (const uint32_t trial : ParameterTrialList(dataSet, *manager)) {
        const QVector<uint32_t> runs = manager->GetRunsOfTrial(trial);
        for (const uint32_t run : runs)
            rows.Run(run);
        if (runs.isEmpty())
            rows.Placeholder(trial);
    }
    rows.WriteInto(dataSet);
}

// Chooses the rows by the kind of source: run parameters list runs, trial parameters repeat trial
// numbers, and other sources list runs or nothing.
void ZDataMeasurement::FillDataParameterDataSet(ZDataSet& dataSet)
{
    const int32_t type = GetDataSourceType();
    if (IsRunParameterType(type)) {
        FillRunParameterDataSet(dataSet);
        return;
    }
    if (!IsTrialParameterType(type)) {
        // Other measurements' run-reference data sets list runs only while runs give them data.
        if (AsDataMeasurement()->TakesPartInCollection())
            FillRunParameterDataSet(dataSet);
        else
            dataSet.Clear();
        return;
    }
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager)
        return;
    ParameterRows rows;
    const bool allTrials = dataSet.GetIndVarType() == ParameterTrialsIndVarType;
    for (const uint32_t trial : ParameterTrialList(dataSet, *manager)) {
        // Trials without a value for this parameter give no row at all, unlike the run fill, which
        // keeps a placeholder for a trial without runs.
        if (!TrialHasParameterValue(*manager, trial, GetEUID()))
            continue;
        // A trial with three runs gives three equal rows in the runs layout and one in the trials
        // layout. The lower limit of 1 keeps a row for a trial that has a value but no runs yet.
        const uint32_t count = allTrials ? 1 : std::max(manager->GetRunCountOfTrial(trial), 1u);
        for (uint32_t i = 0; i < count; ++i)
            rows.Trial(trial);
    }
    rows.WriteInto(dataSet);
}

// Returns the aggregate without rows and without adding it to the measurement; both are left to
// the caller. A null id is replaced by a newly created one.
ZAggregateDataSet* ZDataMeasurement::CreateAggregateDataSet(const QUuid& id, int32_t number, bool flag)
{
    IDataStorage* index = ParameterIndexStorage(false);
    if (!index)
        return nullptr;
    auto* values = new ZParameterReferenceCache(
        GetEUID(), GetDataSourceType(), ZParameterReferenceCache::NumberParameter);
    const QUuid made = id.isNull() ? ZExperimentUIDManager::Instance().CreateUID() : id;
    auto* aggregate
        = new ZAggregateDataSet(made, uint32_t(number), ParameterAggregateGroup, 2, index, values, this);
    // The flag is stored inverted: passing true sets the reported flag to false.
    aggregate->SetReportedFlag(!flag);
    return aggregate;
}

// Used for sources that are not parameters. The caller's group and number are kept as given, and
// the fill leaves the data set empty when the measurement takes no part in collection.
ZDataSet* ZDataMeasurement::CreateRunReferenceDataSetHelper(
    int32_t dataGroup, int32_t number, const QUuid& id)
{
    IDataStorage* index = ParameterIndexStorage(true);
    if (!index)
        return nullptr;
    auto* dataSet = new ZDataSet(id, uint32_t(number), dataGroup, false, ParameterRunsIndVarType, index,
        new ZRunReferenceCache(GetEUID()), this);
    FillDataParameterDataSet(*dataSet);
    return dataSet;
}

void ZDataMeasurement::EnsureTrialDataSet(const QUuid& trialId, int32_t trialNumber)
{
    // An existing data set is refilled in place, so pointers to it stay valid and its id is not
    // added twice.
    if (ZDataSet* existing = LookupDataSet(trialId)) {
        RefillTrialDataSet(*existing, trialNumber);
        return;
    }
    if (ZDataSet* made = CreateTrialDataSet(trialId, trialNumber, false))
        AddDataSet(made);
}

// Brings the per-trial data sets up to date with the manager's trials. It only adds and refills;
// data sets of trials that are no longer listed stay as they are.
void ZDataMeasurement::EnsureTrialDataSets()
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager)
        return;
    for (const uint32_t trial : manager->GetTrialNumbers())
        EnsureTrialDataSet(manager->GetTrialRowId(trial), int32_t(trial));
}

void ZDataMeasurement::SaveAggregateDataSets(QDomElement& element)
{
    // The map puts the aggregates in ascending order of group number and holds one id per number,
    // the later one in mDataSets winning. Numbers 5, 2, 5 are thus visited as 2 and then the
    // second 5.
    std::map<uint32_t, QUuid> aggregates;
    for (const ZDataSet* dataSet : qAsConst(mDataSets)) {
        if (dataSet->GetDataGroup() == ParameterAggregateGroup)
            aggregates[dataSet->GetDataGroupNumber()] = dataSet->GetID();
    }
    QDomDocument document = element.ownerDocument();
    for (const auto& entry : aggregates) {
        ZDataSet* dataSet = LookupDataSet(entry.second);
        if (!dataSet || !dataSet->IsStandardDataSet())
            continue;
        QDomElement child = document.createElement(QStringLiteral("DataSet"));
        dataSet->Save(child);
        element.appendChild(child);
    }
}

void ZDataMeasurement::CreateDataParameterDataSet(
    int32_t dataGroup, int32_t dataGroupNumber, QUuid& dataSetId)
{
    // The chosen id is written back through the reference, so the caller learns which data set to
    // ask for.
    if (dataSetId.isNull())
        dataSetId = DataParameterDataSetId();
    // A data set that already has this id is left untouched and is not refilled; RefillDataSet
    // does that.
    if (LookupDataSet(dataSetId))
        return;
    const int32_t type = GetDataSourceType();
    // For parameters the data group argument plays no part and the number only picks the layout:
    // -4 gives rows by trial, any other number rows by run. For other sources both values go into
    // the new data set.
    ZDataSet* made = IsRunParameterType(type) || IsTrialParameterType(type)
        ? CreateParameterDataSetWithId(dataSetId, dataGroupNumber != NoAllRunsNumber, false)
        : CreateRunReferenceDataSetHelper(dataGroup, dataGroupNumber, dataSetId);
    if (!made) {
        qWarning() << "ZDataMeasurement::CreateDataParameterDataSet : no storage for group" << dataGroup
                   << "number" << dataGroupNumber;
        return;
    }
    // A run summary's row per run is named as a parameter's is.
    if (dataSetId == DataParameterDataSetId() && made->GetName().isEmpty())
        made->SetNameDirect(AllRunsDataSetName());
    // Added last, so the data set is already filled and named when it joins the measurement.
    AddDataSet(made);
}

void ZDataMeasurement::RefillDataSet(const QUuid& dataSetId)
{
    ZDataSet* dataSet = LookupDataSet(dataSetId);
    if (!dataSet)
        return;
    // The trial group has to be tested first. Trial data sets also carry the runs index type, so
    // the branch below would take them too and fill them with the runs of all trials instead of
    // their own.
    if (dataSet->GetDataGroup() == ParameterTrialGroup)
        RefillTrialDataSet(*dataSet, int32_t(dataSet->GetDataGroupNumber()));
    else if (dataSet->GetDataGroup() == ParameterAllGroup
        || dataSet->GetIndVarType() == ParameterRunsIndVarType
        || dataSet->GetIndVarType() == ParameterTrialsIndVarType)
        FillDataParameterDataSet(*dataSet);
}
