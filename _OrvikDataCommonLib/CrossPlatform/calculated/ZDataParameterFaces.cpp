// ZDataParameterFaces: what parameters shown as data and calculations publishing one have alike.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterFaces.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAggregateDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZRunParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZTrialParameterTrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterMeasurementRunAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataParameterMeasurementTrialAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterRowAccessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterRowChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QVariant>

#include <limits>
#include <memory>

namespace {
// Only data sets that load with this group are accepted by LoadAggregateDataSets.
constexpr int32_t FacesAggregateGroup = 13;
const QString FacesAggregateElement = QStringLiteral("DataSet");
const QString FacesDataGroupKey = QStringLiteral("DataGroup");
const QString FacesSourceTypeKey = QStringLiteral("DataMeasSourceType");
// The answer of the member methods when the id is null, unknown, or names a data set that is not
// an aggregate.
constexpr uint32_t NoSuchAggregate = 16;
// Given when AddAllMembers finds no candidates, and by RefreshMember for an id that is not a
// member.
constexpr uint32_t NothingToAdd = 15;
// RemoveMembers gives this for an empty list, whereas AddMembers answers an empty list with
// NoError.
constexpr uint32_t EmptyRequest = 17;

// Zero counts as a value, since its text "0" is not empty; an invalid variant or an empty text
// does not.
bool FacesHasValue(const QVariant& value)
{
    return value.isValid() && !value.toString().isEmpty();
}

// A number stored as one is taken as it is (NaN included); a text is read by the formatter.
uint32_t FacesReadNumber(const QVariant& value, ZDataValue& out)
{
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integers become doubles here, so a 64-bit one above 2^53 can be rounded:
        // 9007199254740993 is read as 9007199254740992.
        out = ZDataValue::MakeSet(value.toDouble());
        return ZData::NoError;
    default:
        break;
    }
    // A text that is no number gives InvalidValue and leaves the output untouched; the callers in
    // this class have reset it beforehand.
    bool error = false;
    const double number = ZNumberFormatter::ParseNumberText(value.toString(), &error);
    if (error)
        return ZData::InvalidValue;
    out = ZDataValue::MakeSet(number);
    return ZData::NoError;
}
} // namespace

// The one switch between the two kinds: types 1015 and 1017 keep trial records and an all-trials
// data set, while the rest, 1016 among them, count as of runs. It reads the type at each call, so
// the type must be set before the records and all sets are made.
template <class Base> bool ZDataParameterFaces<Base>::OfTrials() const
{
    const int32_t type = this->GetDataSourceType();
    return type == 1015 || type == 1017;
}

template <class Base> void ZDataParameterFaces<Base>::RefillAllDataSets()
{
    // Either set may be missing, as the all-trials one is for a kind of runs, so each is tested
    // before it is filled.
    for (ZDataSet* dataSet : { mAllRunsDataSet, mAllTrialsDataSet }) {
        if (dataSet)
            this->FillDataParameterDataSet(*dataSet);
    }
}

template <class Base> void ZDataParameterFaces<Base>::SetLongName(const QString& name)
{
    ZDataSource::SetLongName(name);
    // The manager finds the parameter by this source's id and not by its old name, so a source
    // without an id has nothing to rename there.
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (manager && !GetEUID().isNull())
        manager->RenameParameter(GetEUID(), name);
}

template <class Base> ZDataSet* ZDataParameterFaces<Base>::MakeAllDataSet(bool allRuns, bool referencesAlone)
{
    ZDataSet* dataSet = this->CreateParameterDataSet(allRuns, referencesAlone);
    if (!dataSet)
        return nullptr;
    // The name is given before the set is added, so nobody who looks at an added set finds it
    // unnamed.
    dataSet->SetNameDirect(allRuns ? ZDataMeasurement::AllRunsDataSetName() : QStringLiteral("All Trials"));
    this->AddDataSet(dataSet);
    return dataSet;
}

template <class Base> void ZDataParameterFaces<Base>::CreateAllDataSets(bool referencesAlone)
{
    // Safe to repeat: a set that exists is kept as it is, whatever referencesAlone says, and one
    // that could not be made stays null and is tried again at the next call. Both kinds get an
    // all-runs set; only a kind of trials gets the second.
    if (!mAllRunsDataSet)
        mAllRunsDataSet = MakeAllDataSet(true, referencesAlone);
    if (OfTrials() && !mAllTrialsDataSet)
        mAllTrialsDataSet = MakeAllDataSet(false, referencesAlone);
}

template <class Base> void ZDataParameterFaces<Base>::AnnounceDeletion()
{
    if (this->Deleted.HandlerCount() == 0)
        return;
    ZData::ZDataSourceDeletedEventArgs args(this, false);
    this->Deleted.Raise(*this, args);
    // With the handlers gone, a second call returns at the count above, so no listener hears of
    // the same deletion twice.
    this->Deleted.RemoveAllHandlers();
}

// Subscriptions

template <class Base> void ZDataParameterFaces<Base>::ConnectParameterEvents()
{
    // Dropping the old subscriptions first keeps a repeated call from registering a handler twice,
    // and lets the source move over to a manager or trial control that has been replaced since.
    DisconnectParameterEvents();
    // The pointer is remembered to be compared at disconnection, where it tells whether the
    // current manager is the one that was subscribed to.
    mConnectedManager = ZData::IDataParameterControl::Current();
    if (mConnectedManager) {
        mConnectedManager->RunParameterValueChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnParameterValueChanged));
        // One handler serves both the deletion and the return of a run.
        mConnectedManager->RunDeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRunRowsChanged));
        mConnectedManager->RunUndeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRunRowsChanged));
        // A value per trial can change only through the trial table, so a kind of runs does not
        // listen to it.
        if (OfTrials())
            mConnectedManager->TrialParameterValueChanged.AddHandler(
                ZTwoArgDelegate(this, &ZDataParameterFaces::OnParameterValueChanged));
    }
    mConnectedTrials = ZDataRepository::TrialControl();
    if (mConnectedTrials) {
        mConnectedTrials->TrialAdded.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRepositoryTrialAdded));
        mConnectedTrials->TrialDeleting.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRepositoryTrialDeleting));
        mConnectedTrials->TrialDeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRepositoryTrialDeleted));
        mConnectedTrials->TrialUndeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRepositoryTrialUndeleted));
        mConnectedTrials->RunMovedToTrial.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRunMovedToTrial));
    }
}

template <class Base> void ZDataParameterFaces<Base>::DisconnectParameterEvents()
{
    // Either may be gone already; only the registered ones are told.
    if (mConnectedManager && mConnectedManager == ZData::IDataParameterControl::Current()) {
        // The stored pointer is followed only after it has been found equal to the current
        // manager; if that has changed, the old one is not touched at all.
        mConnectedManager->RunParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnParameterValueChanged));
        mConnectedManager->RunDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRunRowsChanged));
        mConnectedManager->RunUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRunRowsChanged));
        // Taken off without asking OfTrials(), although only a kind of trials adds it, so this
        // relies on RemoveHandler passing over a handler that was never added.
        mConnectedManager->TrialParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnParameterValueChanged));
    }
    if (mConnectedTrials && mConnectedTrials == ZDataRepository::TrialControl()) {
        mConnectedTrials->TrialAdded.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRepositoryTrialAdded));
        mConnectedTrials->TrialDeleting.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRepositoryTrialDeleting));
        mConnectedTrials->TrialDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRepositoryTrialDeleted));
        mConnectedTrials->TrialUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRepositoryTrialUndeleted));
        mConnectedTrials->RunMovedToTrial.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterFaces::OnRunMovedToTrial));
    }
    // Cleared whether or not handlers were removed, which makes a further call do nothing.
    mConnectedManager = nullptr;
    mConnectedTrials = nullptr;
}

template <class Base>
void ZDataParameterFaces<Base>::RaiseTrialEvent(
    ZEvent<ZData::ITrialMeasurement&, ZData::TrialEventArgs&>& event, const ZData::TrialEventArgs& args)
{
    if (event.HandlerCount() == 0)
        return;
    // Handlers take the arguments by writable reference. They get a copy, so what one of them
    // changes does not reach the arguments the caller may still be passing to other listeners.
    ZData::TrialEventArgs copy = args;
    event.Raise(*this, copy);
}

template <class Base> void ZDataParameterFaces<Base>::TakeInCurrentRun(bool announce)
{
    // The all sets are refilled first and in all cases, even when there is no manager or no
    // current trial to go on with.
    RefillAllDataSets();
    ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl();
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    // Trial number 0 stands for no current trial, and so does a missing trial control.
    const uint32_t current = trials ? trials->GetCurrentTrialNumber() : 0;
    if (!manager || current == 0)
        return;
    const QUuid trialId = manager->GetTrialRowId(current);
    // The trial's data set is seen to before the event, so a handler of TrialRunAdded can already
    // look it up. The event carries no trial record, hence the null.
    this->EnsureTrialDataSet(trialId, int32_t(current));
    if (announce)
        RaiseTrialEvent(TrialRunAdded, ZData::TrialEventArgs(trialId, int32_t(current), nullptr, false));
}

template <class Base>
bool ZDataParameterFaces<Base>::EnsureTrialOfRow(ZData::IDataParameterControl& control,
    ZData::ZDataParameterRowChangedEventArgs& args, QUuid& trialId, uint32_t& trialNumber)
{
    // Both outputs are cleared before the row is read, so nothing from an earlier call survives a
    // failure.
    trialId = QUuid();
    trialNumber = 0;
    QVariant trialText;
    if (!args.Row || args.Row->GetValue(BuiltInParameterIds[RunTrialParameter], trialText) != 0)
        return false;
    // A text that is not an id turns into a null id, which skips the manager and ends as number 0.
    trialId = QUuid(trialText.toString());
    trialNumber = trialId.isNull() ? 0 : control.GetTrialNumber(trialId);
    // On a false answer the number is 0, but the id may still be the one read from the row when
    // the manager knows no such trial. Callers should go by the return value.
    if (trialNumber == 0)
        return false;
    this->EnsureTrialDataSet(trialId, int32_t(trialNumber));
    return true;
}

template <class Base>
void ZDataParameterFaces<Base>::OnRepositoryTrialDeleting(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    // A kind of runs has no trial records to put in, so it passes the repository's notice on as it
    // came.
    if (!OfTrials()) {
        RaiseTrialEvent(TrialDeleting, args);
        return;
    }
    // A kind of trials announces only trials it has a record of, and replaces the repository's
    // trial information by its own record.
    if (ZData::ITrialInfo* record = mTrialInfos.FindById(args.mTrialID))
        RaiseTrialEvent(
            TrialDeleting, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record, args.mFlag));
}

template <class Base>
void ZDataParameterFaces<Base>::OnRunMovedToTrial(
    ZData::IRepositoryTrialControl&, ZData::ZRunMovedToTrialEventArgs& args)
{
    // Needed for both kinds: a run read through its trial has another value once it belongs to
    // another trial.
    RefillAllDataSets();
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (OfTrials() || !manager)
        return;
    // The trial the run left and the one it joined are both affected. Number 0 means no trial, so
    // a run moved from trial 2 to none touches only trial 2.
    for (const uint32_t trial : { args.mPreviousTrialNumber, args.mNewTrialNumber }) {
        if (trial != 0)
            this->EnsureTrialDataSet(manager->GetTrialRowId(trial), int32_t(trial));
    }
}

template <class Base>
bool ZDataParameterFaces<Base>::RemoveRunRecord(const QUuid& runId, bool keepForUndo, bool announce)
{
    // A record kept for undo stays with the list, where RestoreDeleted can find it; otherwise the
    // list gives it up and this method has to delete it.
    ZDataParameterDataInfo* record = mRunInfos.RemoveById(runId, keepForUndo);
    // Handlers see a live record; one not kept goes afterwards.
    std::unique_ptr<ZDataParameterDataInfo> gone(keepForUndo ? nullptr : record);
    if (!record)
        return false;
    if (announce) {
        ZData::ZDataSetDeletedEventArgs args(runId, record, keepForUndo);
        this->RaiseDataSetDeleted(args);
    }
    return true;
}

template <class Base> bool ZDataParameterFaces<Base>::RestoreRunRecord(const QUuid& runId, bool announce)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    const uint32_t number = manager ? manager->GetRunNumber(runId) : 0;
    // A run the manager does not know, or one whose record is already listed, is refused without
    // an event, so a repeated notice makes no second record.
    if (number == 0 || mRunInfos.Contains(int32_t(number)))
        return false;
    // The kept record is preferred because it still holds the symbol that was set on it; a new one
    // starts without a symbol.
    ZDataParameterDataInfo* record = mRunInfos.RestoreDeleted(int32_t(number));
    if (!record) {
        record = new ZRunParameterDataInfo(this, runId, int32_t(number));
        mRunInfos.Insert(int32_t(number), record);
    }
    if (announce) {
        ZData::ZDataSetUndeletedEventArgs args(runId, record);
        this->RaiseDataSetUndeleted(args);
    }
    return true;
}

template <class Base> void ZDataParameterFaces<Base>::AddTrialRecord(ZData::TrialEventArgs& args)
{
    // A trial that is already listed is passed over in silence, so the event goes out once for
    // each record made.
    if (mTrialInfos.Contains(args.mTrialNumber))
        return;
    auto* record = new ZTrialParameterTrialInfo(this, args.mTrialID, args.mTrialNumber);
    mTrialInfos.Insert(args.mTrialNumber, record);
    RaiseTrialEvent(TrialAdded, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record, args.mFlag));
}

template <class Base> void ZDataParameterFaces<Base>::RemoveTrialRecord(ZData::TrialEventArgs& args)
{
    // The flag in the arguments says whether the record is kept for undo, and decides with it who
    // owns the record afterwards.
    ZDataParameterDataInfo* record = mTrialInfos.RemoveByNumber(args.mTrialNumber, args.mFlag);
    // Handlers see a live record; one not kept goes afterwards.
    std::unique_ptr<ZDataParameterDataInfo> gone(args.mFlag ? nullptr : record);
    // Without a record nothing is raised, so listeners hear only of trials this source had listed.
    if (record)
        RaiseTrialEvent(TrialDeleted,
            ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record->AsTrialInfo(), args.mFlag));
}

template <class Base> void ZDataParameterFaces<Base>::RestoreTrialRecord(ZData::TrialEventArgs& args)
{
    ZDataParameterDataInfo* record = mTrialInfos.RestoreDeleted(args.mTrialNumber);
    // A record not kept at deletion is made anew; the event goes out in both cases, with the trial
    // face of whichever record is now listed.
    if (!record) {
        record = new ZTrialParameterTrialInfo(this, args.mTrialID, args.mTrialNumber);
        mTrialInfos.Insert(args.mTrialNumber, record);
    }
    RaiseTrialEvent(TrialUndeleted,
        ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record->AsTrialInfo(), args.mFlag));
}

// Values

template <class Base> bool ZDataParameterFaces<Base>::RunValue(int32_t runNumber, QVariant& value)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    // Cleared first, so a false answer never leaves the value of an earlier call behind.
    value = QVariant();
    if (!manager || runNumber <= 0)
        return false;
    // A kind of runs reads the run's own row, and a stored but empty text counts as no value.
    if (!OfTrials())
        return manager->GetParameterValue(value, manager->GetRunRowId(uint32_t(runNumber)), GetEUID()) == 0
            && FacesHasValue(value);
    // A kind of trials gives a run the value of its trial: if run 5 belongs to trial 2, the answer
    // is trial 2's value. A run without a trial has none.
    const uint32_t trial = manager->GetTrialOfRun(uint32_t(runNumber));
    return trial != 0 && TrialValue(int32_t(trial), value);
}

template <class Base> bool ZDataParameterFaces<Base>::TrialValue(int32_t trialNumber, QVariant& value)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    value = QVariant();
    // Numbers start at 1. The tests stand in this order because the manager may be null and the
    // value is worth judging only once the call has answered 0.
    return manager && trialNumber > 0
        && manager->GetTrialParameterValue(value, uint32_t(trialNumber), GetEUID()) == 0
        && FacesHasValue(value);
}

template <class Base> uint32_t ZDataParameterFaces<Base>::GetRunValueText(int32_t runNumber, QVariant& text)
{
    QVariant value;
    // On failure the caller's text is left as it was, whereas GetRunValue resets its output.
    if (!RunValue(runNumber, value))
        return ZData::NoDataConnection;
    text = value.toString();
    return ZData::NoError;
}

template <class Base> uint32_t ZDataParameterFaces<Base>::GetRunValue(int32_t runNumber, ZDataValue& out)
{
    QVariant value;
    out = ZDataValue();
    if (!RunValue(runNumber, value))
        return ZData::NoDataConnection;
    // The status separates two failures: NoDataConnection when there is no value, InvalidValue
    // when there is a text that cannot be read as a number.
    return FacesReadNumber(value, out);
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::GetTrialValueText(int32_t trialNumber, QVariant& text)
{
    QVariant value;
    // A kind of runs refuses here before the manager is asked, even for a trial that exists.
    if (!OfTrials() || !TrialValue(trialNumber, value))
        return ZData::NoDataConnection;
    text = value.toString();
    return ZData::NoError;
}

template <class Base> uint32_t ZDataParameterFaces<Base>::GetTrialValue(int32_t trialNumber, ZDataValue& out)
{
    QVariant value;
    out = ZDataValue();
    if (!OfTrials() || !TrialValue(trialNumber, value))
        return ZData::NoDataConnection;
    return FacesReadNumber(value, out);
}

template <class Base> ZData::IDataInfo* ZDataParameterFaces<Base>::GetRunInfo(int32_t runNumber)
{
    // Goes through the group lookup, so an own data set can answer when no run record does.
    return GetDataInfoByGroup(RunGroup, runNumber);
}

template <class Base> ZData::IDataInfo* ZDataParameterFaces<Base>::GetTrialInfo(int32_t trialNumber)
{
    // Records only: there is no fallback to the own data sets as there is for runs.
    return mTrialInfos.FindByGroupAndNumber(TrialGroup, trialNumber);
}

template <class Base> void ZDataParameterFaces<Base>::GetTrialInfos(QList<ZData::ITrialInfo*>& infos)
{
    infos.clear();
    QList<ZData::IDataInfo*> records;
    mTrialInfos.ListInfos(records);
    // The downcast holds because the list is filled with ZDataParameterDataInfo records, which are
    // the ones that can give a trial face.
    for (ZData::IDataInfo* record : qAsConst(records))
        infos.append(static_cast<ZDataParameterDataInfo*>(record)->AsTrialInfo());
}

// Records by id

template <class Base>
int32_t ZDataParameterFaces<Base>::GetNaturalIndependentVariableType(const QUuid& dataSetId) const
{
    // The all-runs set is indexed by run (7) and the all-trials set by trial (8); other ids get 2,
    // the type the records themselves report.
    if (dataSetId == ZDataMeasurement::DataParameterDataSetId())
        return 7;
    if (dataSetId == ZDataMeasurement::AllTrialsParameterDataSetId())
        return 8;
    return 2;
}

template <class Base> ZData::IDataInfo* ZDataParameterFaces<Base>::GetDataInfoById(const QUuid& id)
{
    // The all sets have fixed ids and are real data sets, so they skip the record lists.
    if (id != ZDataMeasurement::DataParameterDataSetId()
        && id != ZDataMeasurement::AllTrialsParameterDataSetId()) {
        // A record comes before a data set of the same id, which matters for a calculation, whose
        // computed run shares its id with the run's record.
        if (ZDataParameterDataInfo* record
            = OfTrials() ? mTrialInfos.FindRecordById(id) : mRunInfos.FindRecordById(id))
            return record;
    }
    return this->GetDataSet(id);
}

template <class Base>
ZData::IDataInfo* ZDataParameterFaces<Base>::GetDataInfoByGroup(int32_t dataGroup, int32_t number)
{
    // Only run records are searched before the own data sets; trial records are reached through
    // GetTrialInfo.
    if (ZData::IDataInfo* record = mRunInfos.FindByGroupAndNumber(dataGroup, number))
        return record;
    return this->FindDataSet(dataGroup, number);
}

template <class Base> ZDataAdapter* ZDataParameterFaces<Base>::CreateDataSetAdapter(const QUuid& dataSetId)
{
    // Here a data set goes before a record: if one stands under the id, the base's adapter reads
    // it. The run and trial adapters below serve ids that exist only as rows of the manager.
    if (dataSetId == ZDataMeasurement::DataParameterDataSetId()
        || dataSetId == ZDataMeasurement::AllTrialsParameterDataSetId() || this->GetDataSet(dataSetId))
        return Base::CreateDataSetAdapter(dataSetId);
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager || dataSetId.isNull())
        return nullptr;
    if (OfTrials()) {
        // The id is looked up in the table of this kind alone, so a run's id given to a kind of
        // trials finds number 0 and gets no adapter.
        const uint32_t trial = manager->GetTrialNumber(dataSetId);
        return trial == 0 ? nullptr : new ZDataParameterMeasurementTrialAdapter(this, int32_t(trial));
    }
    const uint32_t run = manager->GetRunNumber(dataSetId);
    return run == 0 ? nullptr : new ZDataParameterMeasurementRunAdapter(this, int32_t(run));
}

// Aggregates

template <class Base> ZAggregateDataSet* ZDataParameterFaces<Base>::FindAggregate(const QUuid& dataSetId)
{
    ZDataSet* dataSet = dataSetId.isNull() ? nullptr : this->LookupDataSet(dataSetId);
    // An ordinary data set ends as null here too, so callers need a single test for a null id, an
    // unknown one and one of the wrong sort.
    return dataSet ? dynamic_cast<ZAggregateDataSet*>(dataSet->GetAggregateDataSet()) : nullptr;
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::CreateAggregateDataSet(
    ZDataToken& token, const QUuid& dataSetId, bool flag)
{
    // Emptied at once, so a failed call does not leave the caller with the token of another data
    // set.
    token = ZDataToken();
    // A number read from a file may stand at the top of the range.
    if (mLastAggregateNumber == std::numeric_limits<int32_t>::max()) {
        qWarning() << "ZDataParameterFaces::CreateAggregateDataSet :" << GetEUID()
                   << "has no aggregate number left after" << mLastAggregateNumber;
        return ZData::InvalidOperation;
    }
    ZAggregateDataSet* made
        = ZDataMeasurement::CreateAggregateDataSet(dataSetId, mLastAggregateNumber + 1, flag);
    if (!made)
        return ZData::InvalidOperation;
    // The counter moves only after success: with 4 as the last number, a failed attempt at 5
    // leaves 4, and the next one tries 5 again.
    ++mLastAggregateNumber;
    this->AddDataSet(made);
    token = made->GetToken();
    return ZData::NoError;
}

template <class Base> uint32_t ZDataParameterFaces<Base>::DeleteAggregateDataSet(const QUuid& dataSetId)
{
    if (!this->LookupDataSet(dataSetId))
        return NoSuchAggregate;
    // The qualified call goes straight to the measurement's own deletion, past the overrides that
    // also handle run records. Nothing is kept for undo.
    ZDataMeasurement::DeleteDataSet(dataSetId, false);
    return ZData::NoError;
}

template <class Base> uint32_t ZDataParameterFaces<Base>::SetLayoutOption(const QUuid& dataSetId, bool option)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    aggregate->SetExpandPerTrial(option);
    return ZData::NoError;
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::AddMember(const QUuid& dataSetId, const QUuid& memberId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    return aggregate ? aggregate->AddContainedDataSet(memberId) : NoSuchAggregate;
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::AddMembers(const QUuid& dataSetId, const QList<QUuid>& memberIds)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    // All members are tried even after a failure, and the last failure is the one reported. If the
    // second of three fails, the first and third are still in the aggregate and the answer is the
    // second's code.
    uint32_t result = ZData::NoError;
    for (const QUuid& member : memberIds) {
        const uint32_t added = aggregate->AddContainedDataSet(member);
        if (added != ZData::NoError)
            result = added;
    }
    return result;
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::AddAllMembers(const QUuid& dataSetId, int32_t dataGroup)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    QList<QUuid> members;
    // The group matters only to a kind of runs. A kind of trials offers the row id of each trial
    // the manager has, whether or not a data set stands under it.
    if (OfTrials()) {
        if (ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current()) {
            for (const uint32_t trial : manager->GetTrialNumbers())
                members.append(manager->GetTrialRowId(trial));
        }
    } else {
        QList<ZDataSet*> own;
        this->GetDataSets(own, ZData::IDataMeasurement::SelectAll);
        for (const ZDataSet* dataSet : qAsConst(own)) {
            if (dataSet->GetDataGroup() == dataGroup)
                members.append(dataSet->GetID());
        }
    }
    // Tested here because AddMembers would answer an empty list with NoError, as if something had
    // been added.
    if (members.isEmpty())
        return NothingToAdd;
    return AddMembers(dataSetId, members);
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::RemoveMember(
    const QUuid& dataSetId, const QUuid& memberId, bool keepForUndo)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    return aggregate ? aggregate->RemoveContainedDataSet(memberId, keepForUndo) : NoSuchAggregate;
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::RemoveMembers(
    const QUuid& dataSetId, const QList<QUuid>& memberIds, bool keepForUndo)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    // An empty list keeps EmptyRequest, since the loop then never runs; otherwise the last failing
    // removal decides the answer and the others still take place.
    uint32_t result = memberIds.isEmpty() ? EmptyRequest : uint32_t(ZData::NoError);
    for (const QUuid& member : memberIds) {
        const uint32_t removed = aggregate->RemoveContainedDataSet(member, keepForUndo);
        if (removed != ZData::NoError)
            result = removed;
    }
    return result;
}

template <class Base> uint32_t ZDataParameterFaces<Base>::ClearMembers(const QUuid& dataSetId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    return aggregate ? aggregate->ClearAll() : NoSuchAggregate;
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::RestoreMember(const QUuid& dataSetId, const QUuid& memberId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    return aggregate ? aggregate->RestoreContainedDataSet(memberId) : NoSuchAggregate;
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::RefreshMember(const QUuid& dataSetId, const QUuid& memberId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    // Without this test the call would add an id that was not a member before.
    if (!aggregate->ContainsDataSet(memberId))
        return NothingToAdd;
    // Taking the member out and adding it again makes the aggregate take it in afresh. The removal
    // is not kept for undo, and the answer is that of the second step alone.
    aggregate->RemoveContainedDataSet(memberId, false);
    return aggregate->AddContainedDataSet(memberId);
}

template <class Base> uint32_t ZDataParameterFaces<Base>::SetAggregateFlag(const QUuid& dataSetId, bool flag)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    aggregate->SetExcludedFromSave(flag);
    return ZData::NoError;
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::ContainsMember(const QUuid& dataSetId, const QUuid& memberId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    // The same code answers for an id that is no aggregate and for an aggregate that lacks the
    // member, so it cannot tell the two apart.
    return aggregate && aggregate->ContainsDataSet(memberId) ? ZData::NoError : NoSuchAggregate;
}

template <class Base>
uint32_t ZDataParameterFaces<Base>::GetMembers(const QUuid& dataSetId, QList<QUuid>& memberIds)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    memberIds = aggregate->GetContainedIds();
    return ZData::NoError;
}

// Saved form

template <class Base> void ZDataParameterFaces<Base>::SaveKindKeys(QDomElement& element)
{
    // Names ZDataSource directly, so settings that a base in between would write are not part of
    // these keys. LoadKindKeys reads back through the same level and the two must stay paired.
    ZDataSource::SaveSourceSettings(element);
    XmlWriteIntAttribute(element, FacesDataGroupKey, this->GetDataGroup());
    XmlWriteIntAttribute(element, FacesSourceTypeKey, this->GetDataSourceType());
}

template <class Base>
void ZDataParameterFaces<Base>::LoadKindKeys(QDomElement& element, int& dataGroup, int& sourceType)
{
    ZDataSource::LoadSourceSettings(element);
    // Zeroed before reading, so the caller does not start from leftovers of its own variables.
    dataGroup = 0;
    sourceType = 0;
    XmlReadIntAttribute(element, FacesDataGroupKey, dataGroup);
    XmlReadIntAttribute(element, FacesSourceTypeKey, sourceType);
}

template <class Base> void ZDataParameterFaces<Base>::SaveRecords(QDomElement& element)
{
    // Only the list that belongs to the kind is saved, while the aggregates follow for both.
    // OfTrials() has to give the same answer on loading, or the other list would be read.
    if (OfTrials())
        mTrialInfos.Save(element);
    else
        mRunInfos.Save(element);
    this->SaveAggregateDataSets(element);
}

template <class Base> void ZDataParameterFaces<Base>::LoadRecords(QDomElement& element)
{
    if (OfTrials()) {
        // Populate comes before Load, so that the saved details find records to settle on.
        mTrialInfos.Populate(this, GetEUID());
        mTrialInfos.Load(element);
    } else {
        mRunInfos.Populate(this, GetEUID());
        mRunInfos.Load(element);
    }
}

template <class Base> void ZDataParameterFaces<Base>::LoadAggregateDataSets(QDomElement& element)
{
    for (QDomElement child = element.firstChildElement(FacesAggregateElement); !child.isNull();
         child = child.nextSiblingElement(FacesAggregateElement)) {
        // A missing attribute reads as 0. This number only serves to make the object; Load then
        // brings the saved id, group and number, which are the ones tested and counted below.
        const int number = child.attribute(QStringLiteral("DataGroupNumber")).toInt();
        ZAggregateDataSet* aggregate = ZDataMeasurement::CreateAggregateDataSet(QUuid(), number, false);
        if (!aggregate)
            continue;
        aggregate->Load(child);
        // Other data sets may be saved under the same element name, so the group is checked. A
        // null id could not be looked up later, and an id already present would give two data sets
        // one identity.
        if (aggregate->GetDataGroup() != FacesAggregateGroup || aggregate->GetID().isNull()
            || this->LookupDataSet(aggregate->GetID())) {
            qWarning() << "ZDataParameterFaces::LoadAggregateDataSets : an aggregate data set"
                       << aggregate->GetID() << "of group" << aggregate->GetDataGroup() << "skipped";
            // The set has not been added yet, so it still belongs to this method and must be
            // deleted here.
            delete aggregate;
            continue;
        }
        // The counter ends at the highest number loaded, in whatever order they come: 3, 7 and 5
        // leave 7, so the next aggregate made gets 8 and does not clash.
        mLastAggregateNumber = std::max(mLastAggregateNumber, int32_t(aggregate->GetDataGroupNumber()));
        this->AddDataSet(aggregate);
    }
}

// The template's bodies are in this source file, so other files can link only against the bases
// instantiated here. A further base needs its own line.
template class ZDataParameterFaces<ZDataMeasurementFace<ZData::IDataMeasurement>>;
template class ZDataParameterFaces<ZCalculationMeasurement>;
