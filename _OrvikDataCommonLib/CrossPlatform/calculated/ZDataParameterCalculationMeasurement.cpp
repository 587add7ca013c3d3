// ZDataParameterCalculationMeasurement: one computed value per run or trial, published as a parameter.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZRunParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZParameterReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterRowChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QVariant>

#include <cmath>

namespace {
// Written by SaveSourceSettings and read by LoadSourceSettings; changing it would lose the value
// in files already saved.
const QString CalculatedParameterIndVarKey = QStringLiteral("MeasurementIndVarType");
const QString CalculatedParameterAttributesElement = QStringLiteral("DataSetAttributes");
constexpr int32_t CalculatedParameterTrialGroup = 2048;
constexpr int32_t CalculatedParameterRunGroup = 1;
// The per-trial data sets of run parameters, as a trial calculation reads them.
constexpr int32_t CalculatedParameterTrialInputGroup = 0x10001;

// The saved settings of an all set over the identity it has as made: a file cannot move it to another
// id, group or kind of rows, and one without a name keeps the set's own.
QDomElement AllSetAttributes(ZDataSet& dataSet, const QDomElement& saved)
{
    // The set writes its own settings into a throwaway element, which gives its identity in the
    // same textual form as the saved attributes and lets the two be compared as strings.
    QDomDocument scratch;
    QDomElement made = scratch.createElement(saved.tagName());
    dataSet.SaveSettings(made);
    // A deep copy, because copies of a QDomElement share one node: changing a plain copy would
    // alter the loaded document.
    QDomElement merged = saved.cloneNode(true).toElement();
    for (const QString& key : { DataSetElementNames::DataSetID, DataSetElementNames::DataGroup,
             DataSetElementNames::DataGroupNumber, DataSetElementNames::DataSetIndVarType,
             DataSetElementNames::DataSetReadOnly }) {
        if (saved.hasAttribute(key) && saved.attribute(key) != made.attribute(key))
            qWarning() << "ZDataParameterCalculationMeasurement : the saved" << key << saved.attribute(key)
                       << "of" << dataSet.GetID() << "is not its own; kept" << made.attribute(key);
        // Applied to each key whether or not the file had it, so a missing identity attribute is
        // filled in without a warning.
        merged.setAttribute(key, made.attribute(key));
    }
    if (!saved.hasAttribute(DataSetElementNames::Name))
        merged.setAttribute(DataSetElementNames::Name, made.attribute(DataSetElementNames::Name));
    // A set saved before it ever showed its symbol takes the next automatic one when it first does.
    const QDomElement symbol = merged.firstChildElement(DataSetElementNames::DataSymbol);
    if (!symbol.isNull() && !symbol.hasAttributes() && !symbol.hasChildNodes())
        merged.removeChild(symbol);
    return merged;
}
} // namespace

// The all sets are made first, then the infos of existing rows are taken in, and only then are the
// parameter events connected, so that a handler finds both in place. The trial data sets come
// last.
ZDataParameterCalculationMeasurement::ZDataParameterCalculationMeasurement(const QUuid& euid, bool ofRuns)
    : Faces(euid, ofRuns ? RunSourceType : TrialSourceType)
{
    // The loading form: LoadSourceSettings makes the rest.
    if (euid.isNull())
        return;
    CreateAllDataSets(ReferenceMode() == 2);
    int32_t attributes = 0;
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    // The attributes themselves are not used; only a result of 0 matters, and without it the infos
    // stay unfilled.
    if (manager && manager->GetParameterAttributes(euid, attributes) == 0) {
        if (IsOfRuns())
            mRunInfos.Populate(this, euid);
        else
            mTrialInfos.Populate(this, euid);
    }
    ConnectParameterEvents();
    EnsureTrialDataSets();
}

ZDataParameterCalculationMeasurement::~ZDataParameterCalculationMeasurement()
{
    // The runs' threads stop and the data sets go before the listeners hear of the deletion, which
    // they must while the trial and parameter faces still stand; the calculation's own notice later
    // finds nobody left.
    StopDeferringEvents();
    // The qualified call passes by this class's own override, which spares the two all sets.
    ZCalculationMeasurement::RemoveAllDataSets(0);
    DeleteAllDataSets();
    AnnounceDeletion();
    DisconnectParameterEvents();
}

// A change of visibility swaps the storage of both all sets, raw references when hidden and number
// parameters when shown. The comparison has to come before the base takes the new state, or no
// change would ever be seen. Setting the same state again swaps nothing but still refills the
// sets. The result is the new visibility, not a success flag.
bool ZDataParameterCalculationMeasurement::SetHidden(bool hidden)
{
    if (hidden != IsHidden()) {
        const int32_t mode
            = hidden ? ZParameterReferenceCache::RawReferences : ZParameterReferenceCache::NumberParameter;
        ZDataRepository* repository = ZDataRepository::Instance();
        for (ZDataSet* dataSet : { mAllRunsDataSet, mAllTrialsDataSet }) {
            if (!dataSet || !repository)
                continue;
            dataSet->ReplaceStorage(new ZParameterReferenceCache(GetEUID(), GetDataSourceType(), mode),
                repository->CreateCache(1, 0, 1e-9, true, false));
        }
    }
    ZDataSource::SetHidden(hidden);
    // Being saved follows visibility: a hidden calculation is not persistent.
    SetPersistent(!hidden);
    RefillAllDataSets();
    return !hidden;
}

void ZDataParameterCalculationMeasurement::CreateDataSet(QUuid& dataSetId, int32_t dataGroup,
    int32_t dataGroupNumber, const QUuid& givenId, const QString& name, int32_t indVarType, bool readOnly,
    IDataStorage* independentStorage, IDataStorage* dependentStorage, double zeroOffset)
{
    // Without a given id, the data set takes the id of its row in the parameter manager.
    // OnRunComputationStarted relies on this when it asks the manager for the run or trial number
    // of a data set id. Group 2048 with number 3 takes the id of trial row 3; group 1 with number
    // 3 takes that of run row 3, even in a calculation of trials. Other groups follow the kind of
    // the calculation.
    QUuid id = givenId;
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (id.isNull() && manager && dataGroupNumber > 0)
        id = dataGroup == CalculatedParameterTrialGroup
                || (!IsOfRuns() && dataGroup != CalculatedParameterRunGroup)
            ? manager->GetTrialRowId(uint32_t(dataGroupNumber))
            : manager->GetRunRowId(uint32_t(dataGroupNumber));
    // An id that a data set here already has, whether given or derived, is passed on as null so
    // that it is not used twice.
    if (!id.isNull() && LookupDataSet(id))
        id = QUuid();
    ZCalculationMeasurement::CreateDataSet(dataSetId, dataGroup, dataGroupNumber, id, name, indVarType,
        readOnly, independentStorage, dependentStorage, zeroOffset);
}

void ZDataParameterCalculationMeasurement::CreateDataParameterDataSet(int32_t, int32_t, QUuid&)
{
    // The arguments are ignored, and the id is left as the caller passed it.
    TakeInCurrentRun(true);
}

void ZDataParameterCalculationMeasurement::DeleteDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    // An own data set announces its deletion itself.
    const bool own = LookupDataSet(dataSetId) != nullptr;
    // Ownership was looked up before anything is removed, since it decides two things: whether the
    // record's removal makes the announcement and whether there is a data set to delete.
    RemoveRunRecord(dataSetId, keepForUndo, !own);
    if (own)
        Faces::DeleteDataSet(dataSetId, keepForUndo);
}

void ZDataParameterCalculationMeasurement::UndeleteDataSet(const QUuid& dataSetId)
{
    // The data set has to return before the lookup below. Looked up earlier, it would seem absent,
    // and its return would be announced a second time.
    UndeleteOwnDataSet(dataSetId);
    // A computed data set that came back has announced itself.
    RestoreRunRecord(dataSetId, LookupDataSet(dataSetId) == nullptr);
}

void ZDataParameterCalculationMeasurement::RefillDataSet(const QUuid&)
{
    // The id is ignored: the trial data sets are ensured as a whole.
    EnsureTrialDataSets();
}

void ZDataParameterCalculationMeasurement::OnDataSetAdded(
    ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args)
{
    // The base handles the change first, so the refill already sees its effect; the two handlers
    // below keep the same order.
    Faces::OnDataSetAdded(association, args);
    RefillAllDataSets();
}

void ZDataParameterCalculationMeasurement::OnDataSetDeleted(
    ZDataAssociation& association, ZData::ZDataSetDeletedEventArgs& args)
{
    Faces::OnDataSetDeleted(association, args);
    RefillAllDataSets();
}

void ZDataParameterCalculationMeasurement::OnDataSetUndeleted(
    ZDataAssociation& association, ZData::ZDataSetUndeletedEventArgs& args)
{
    Faces::OnDataSetUndeleted(association, args);
    RefillAllDataSets();
}

int32_t ZDataParameterCalculationMeasurement::RemoveAllDataSets(int32_t)
{
    // The ids are collected first, so that deleting does not disturb the list being walked. The
    // two all sets survive, the others go without being kept for undo, and the qualified delete
    // passes by this class's DeleteDataSet and so leaves the run records alone.
    QList<QUuid> ids;
    ZDataMeasurement::GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
    for (const QUuid& id : qAsConst(ids)) {
        if (id != DataParameterDataSetId() && id != AllTrialsParameterDataSetId())
            ZDataMeasurement::DeleteDataSet(id, false);
    }
    return 0;
}

int32_t ZDataParameterCalculationMeasurement::GetInputDataGroup(ZData::IDataMeasurement* input) const
{
    // A missing input counts as type 0 and gets the run group. A calculation of trials reading a
    // source of type 1014 gets 0x10001; a calculation of runs reading the same source gets 1.
    const int32_t type = input ? input->GetSourceType() : 0;
    if (!IsOfRuns() && (type == 1014 || type == RunSourceType))
        return CalculatedParameterTrialInputGroup;
    return CalculatedParameterRunGroup;
}

void ZDataParameterCalculationMeasurement::LoadFixedDataSetAttributes(
    const QDomElement& element, bool allRuns)
{
    // A reference to the member pointer, so the assignment further down stores the new set in the
    // member itself.
    ZDataSet*& dataSet = allRuns ? mAllRunsDataSet : mAllTrialsDataSet;
    // Saved attributes apply only to a set that does not exist yet, so this has to run before
    // CreateAllDataSets. A calculation of runs has no all-trials set to give them to.
    if (dataSet || (!allRuns && IsOfRuns())) {
        qWarning() << "ZDataParameterCalculationMeasurement::LoadFixedDataSetAttributes :" << GetLongName()
                   << (dataSet ? "has its" : "keeps no") << (allRuns ? "all-runs" : "all-trials")
                   << "data set; the saved attributes are skipped";
        return;
    }
    // The rows come from the parameter manager, whatever the file held; the rest as saved.
    dataSet = MakeAllDataSet(allRuns, ReferenceMode() == 2);
    if (dataSet)
        dataSet->LoadSettings(AllSetAttributes(*dataSet, element));
}

// Publishing

void ZDataParameterCalculationMeasurement::WriteAllSetRow(
    ZDataSet* dataSet, uint32_t number, const ZDataValue& value)
{
    // Number 0 stands for no row. Since the number is unsigned, 0 - 1 would wrap round to a huge
    // row index.
    if (!dataSet || number == 0)
        return;
    // Numbers start at 1 and rows at 0: run 3 goes to row 2 with the independent value 3.
    dataSet->WriteValueAt(
        number - 1, ZDataValue::MakeSet(double(number)), value, ZDataSet::EditPolicy::Forced);
}

void ZDataParameterCalculationMeasurement::OnRunComputationStarted(
    ZData::IDataBundlenD*, const QUuid& dataSetId)
{
    // Publishes the first row of the data set as the value of its run or trial. A readable row 0
    // goes to the manager, an empty data set blanks what was published, and a data set that has
    // rows but gives no value at row 0 changes nothing.
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    ZDataSet* own = LookupDataSet(dataSetId);
    if (!manager || !own)
        return;
    const uint32_t runNumber = manager->GetRunNumber(dataSetId);
    const uint32_t trialNumber = manager->GetTrialNumber(dataSetId);
    const uint32_t number = IsOfRuns() ? runNumber : trialNumber;
    ZDataValue value;
    if (own->GetValue(0, value) == ZData::NoError) {
        // Three outcomes: an unset result becomes an invalid QVariant, a plain number such as 2.5
        // is passed as it is, and a value that is set but not a number, or not flagged as set,
        // becomes NaN. An empty result and a failed one thus stay distinct.
        const QVariant published = value.IsUnset()
            ? QVariant()
            : QVariant(value.IsSet() && !std::isnan(value.GetValue()) ? value.GetValue() : std::nan(""));
        // Row number 0 never reaches the manager, and a nonzero return counts as not stored. Only
        // a hidden calculation then writes the value straight into its all set.
        const bool stored = number != 0 && manager->SetValue(number, GetEUID(), published) == 0;
        if (stored) {
            RefillAllDataSets();
            // A value of a run also concerns the trial that run belongs to, so that trial's data
            // set is made sure of. A calculation of trials, or a run without a number, gives 0 and
            // skips this.
            const uint32_t trial = IsOfRuns() && runNumber != 0 ? manager->GetTrialOfRun(runNumber) : 0;
            if (trial != 0)
                EnsureTrialDataSet(manager->GetTrialRowId(trial), int32_t(trial));
        } else if (IsHidden()) {
            WriteAllSetRow(IsOfRuns() ? mAllRunsDataSet : mAllTrialsDataSet, number, value);
        }
        return;
    }
    if (own->GetCount() != 0)
        return;
    // Blanking depends on kind and visibility. A shown calculation of runs clears its row in the
    // all set, a shown one of trials clears the manager's value and refills, and a hidden one of
    // trials clears its row directly. A hidden calculation of runs keeps its row.
    if (!IsHidden() && IsOfRuns()) {
        WriteAllSetRow(mAllRunsDataSet, runNumber, ZDataValue());
    } else if (!IsHidden()) {
        // An invalid QVariant is the same value that an unset result publishes above.
        if (trialNumber != 0)
            manager->SetValue(trialNumber, GetEUID(), QVariant());
        RefillAllDataSets();
    } else if (!IsOfRuns()) {
        WriteAllSetRow(mAllTrialsDataSet, trialNumber, ZDataValue());
    }
}

// Parameter and trial events

void ZDataParameterCalculationMeasurement::OnParameterValueChanged(
    ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
{
    // The manager reports changes of any parameter; this one answers only for the parameter with
    // its own id.
    if (args.ParameterId != GetEUID())
        return;
    // A run gets its info with its first value: the old value must not have been one, the number
    // must be nonzero and no info may exist yet. Later changes to the same run reuse that info.
    if (!ZDataParameterDataInfo::IsValue(args.OldValue) && args.Group != CalculatedParameterTrialGroup
        && args.Number != 0 && !mRunInfos.Contains(int32_t(args.Number)))
        mRunInfos.Insert(
            int32_t(args.Number), new ZRunParameterDataInfo(this, args.RowId, int32_t(args.Number)));
    // One missing trial number has the trial infos populated as a whole, not just the one entry.
    if (args.Group == CalculatedParameterTrialGroup && args.Number != 0
        && !mTrialInfos.Contains(int32_t(args.Number)))
        mTrialInfos.Populate(this, GetEUID());
    // Comes after the infos are completed, so that the entry for the number exists when listeners
    // are told.
    if (DataSetSingletonValueChanged.HandlerCount() > 0) {
        if (args.Group == CalculatedParameterTrialGroup)
            mTrialInfos.RaiseSingletonValueChanged(args.Group, int32_t(args.Number));
        else
            mRunInfos.RaiseSingletonValueChanged(args.Group, int32_t(args.Number));
    }
}

void ZDataParameterCalculationMeasurement::OnRunRowsChanged(
    ZData::IDataParameterControl& control, ZData::ZDataParameterRowChangedEventArgs& args)
{
    RefillAllDataSets();
    if (!IsOfRuns())
        return;
    QUuid trialId;
    uint32_t trialNumber = 0;
    // Fills in the trial id and number used by the events below; the number is tested against 0
    // for a row without a trial.
    EnsureTrialOfRow(control, args, trialId, trialNumber);
    // The event does not say which way the row changed, so the manager is asked: the row is there
    // if its number still leads to the same id. The null test matters because two null ids would
    // compare equal and make a missing row look present.
    const bool undeleted = control.GetRunRowId(args.Number) == args.RowId && !args.RowId.isNull();
    if (!undeleted && trialNumber != 0)
        RaiseTrialEvent(TrialRunDeleted, ZData::TrialEventArgs(trialId, int32_t(trialNumber), nullptr, true));
    else if (undeleted)
        RaiseTrialEvent(TrialRunAdded, ZData::TrialEventArgs(trialId, int32_t(trialNumber), nullptr, false));
}

void ZDataParameterCalculationMeasurement::OnRepositoryTrialAdded(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    // Both kinds need the trial's data set before listeners hear of the trial. A calculation of
    // runs then only passes the event on, while one of trials refills its all sets and keeps a
    // record.
    EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
    if (IsOfRuns()) {
        RaiseTrialEvent(TrialAdded, args);
        return;
    }
    RefillAllDataSets();
    AddTrialRecord(args);
}

void ZDataParameterCalculationMeasurement::OnRepositoryTrialDeleted(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    if (IsOfRuns()) {
        EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
        RefillAllDataSets();
        // Fresh arguments carry the id, number and flag, with a null pointer in place of whatever
        // the repository's event held.
        RaiseTrialEvent(
            TrialDeleted, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, nullptr, args.mFlag));
        return;
    }
    RefillAllDataSets();
    RemoveTrialRecord(args);
}

void ZDataParameterCalculationMeasurement::OnRepositoryTrialUndeleted(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    // Made sure of before the event or the record, as when a trial is added.
    EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
    if (IsOfRuns()) {
        RaiseTrialEvent(
            TrialUndeleted, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, nullptr, args.mFlag));
        return;
    }
    RestoreTrialRecord(args);
}

// Saved form

void ZDataParameterCalculationMeasurement::SaveSourceSettings(QDomElement& element)
{
    SaveKindKeys(element);
    XmlWriteIntAttribute(element, CalculatedParameterIndVarKey, GetMeasurementIndVarType());
    // The all sets' attributes alone: their rows come from the parameter manager.
    for (ZDataSet* dataSet : { mAllRunsDataSet, mAllTrialsDataSet }) {
        // A set that was never made is skipped; a calculation of runs keeps no all-trials set.
        if (!dataSet || element.isNull())
            continue;
        QDomElement child = element.ownerDocument().createElement(CalculatedParameterAttributesElement);
        dataSet->SaveSettings(child);
        element.appendChild(child);
    }
    SaveRecords(element);
}

void ZDataParameterCalculationMeasurement::LoadSourceSettings(QDomElement& element)
{
    // The order matters: the keys and records are read first, then the saved attributes of the all
    // sets, then the sets themselves are completed. Events are connected only after that, so no
    // handler runs on a half-loaded measurement.
    int group = 0;
    int type = 0;
    LoadKindKeys(element, group, type);
    // The repository made it of the kind its entry names.
    if (type != GetDataSourceType())
        qWarning() << "ZDataParameterCalculationMeasurement::LoadSourceSettings : source type" << type
                   << "read as" << GetDataSourceType();
    SetDataGroup(group);
    int indVarType = 0;
    XmlReadIntAttribute(element, CalculatedParameterIndVarKey, indVarType);
    SetMeasurementIndVarType(indVarType);
    SetPersistent(true);
    LoadRecords(element);
    // The records' symbols share the element name; the all sets are told by their fixed ids.
    for (QDomElement child = element.firstChildElement(CalculatedParameterAttributesElement); !child.isNull();
         child = child.nextSiblingElement(CalculatedParameterAttributesElement)) {
        const QUuid id(child.attribute(DataSetElementNames::DataSetID));
        if (id == DataParameterDataSetId() || id == AllTrialsParameterDataSetId())
            LoadFixedDataSetAttributes(child, id == DataParameterDataSetId());
    }
    // Must follow the loop: a set that already exists makes LoadFixedDataSetAttributes skip what
    // was saved for it.
    CreateAllDataSets(ReferenceMode() == 2);
    ConnectParameterEvents();
    // From here the steps match the constructor's, which returned early for the loading form.
    EnsureTrialDataSets();
    LoadAggregateDataSets(element);
}
