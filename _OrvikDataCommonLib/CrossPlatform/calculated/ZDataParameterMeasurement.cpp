// ZDataParameterMeasurement: a run or trial parameter shown as a measurement.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZRunParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterRowChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/DataCollectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QVariant>

#include <memory>

namespace {
const QString ParameterAutoFormatKey = QStringLiteral("AutoDetectNumberFormat");
constexpr int32_t ParameterTrialGroup = 2048;
constexpr int32_t ParameterRunGroup = 1;
// GetLastDataSetId answers this group with the fixed DataParameterDataSetId, for run and trial
// parameters alike.
constexpr int32_t ParameterAllGroup = 2049;
// Listing flag of the trials rather than the runs.
constexpr int32_t TrialListFlag = 0x10000;
constexpr int32_t ParameterCustomUnit = 0x8000;
constexpr int32_t ParameterUserCreated = 0x1;

// A text counts as a number when the formatter reads it; no text is no value, not a text value.
bool IsNumberValue(const QVariant& value)
{
    const QString text = value.toString();
    // Clearing a value therefore does not turn a numeric parameter into a text one.
    if (text.isEmpty())
        return true;
    bool error = false;
    ZNumberFormatter::ParseNumberText(text, &error);
    return !error;
}

} // namespace

// InitFromParameter comes first because it sets mSourceType, which ListenToRunStarts reads to
// decide whether to subscribe. Records are filled only when the manager knows the parameter.
ZDataParameterMeasurement::ZDataParameterMeasurement(int32_t dataGroup, const QUuid& parameterId)
    : Faces(parameterId)
{
    InitFromParameter(dataGroup, true);
    StoreUnits(ParameterCustomUnit, ParameterCustomUnit);
    int32_t attributes = 0;
    if (ZData::IDataParameterControl* manager = Manager();
        manager && manager->GetParameterAttributes(GetEUID(), attributes) == 0) {
        if (OfTrials())
            mTrialInfos.Populate(this, GetEUID());
        else
            mRunInfos.Populate(this, GetEUID());
    }
    ConnectParameterEvents();
    ListenToRunStarts(true);
    EnsureTrialDataSets();
}

// Starts as a run parameter with the null id, without creating data sets or connecting events.
// LoadSourceSettings does both later.
ZDataParameterMeasurement::ZDataParameterMeasurement()
    : Faces(QUuid())
{
    InitFromParameter(ParameterRunGroup, false);
}

// Order matters here. A callback queued through RunWhenWritesEnd holds a weak pointer to
// mLifetime, so resetting that first turns the callback into a no-op instead of a call on a
// destroyed object.
ZDataParameterMeasurement::~ZDataParameterMeasurement()
{
    // Held notices are not raised for a measurement that goes.
    mLifetime.reset();
    StopDeferringEvents();
    DeleteAllDataSets();
    // Listeners drop the measurement while its trial and parameter faces still stand; the base's own
    // notice later finds nobody left.
    AnnounceDeletion();
    DisconnectParameterEvents();
    ListenToRunStarts(false);
}

ZData::IDataParameterControl* ZDataParameterMeasurement::Manager() const
{
    return ZData::IDataParameterControl::Current();
}

// Each call first drops the earlier subscription, so it can be repeated without the handler
// running twice. LoadSourceSettings relies on this after the source type may have changed. Only a
// run parameter subscribes; for a trial parameter mRunsRepository becomes null.
void ZDataParameterMeasurement::ListenToRunStarts(bool listen)
{
    const ZTwoArgDelegate handler(this, &ZDataParameterMeasurement::OnCollectionStarted);
    // A repository replaced since took its subscriptions with it.
    if (mRunsRepository && mRunsRepository == ZDataRepository::Instance())
        mRunsRepository->DataCollectionStarted.RemoveHandler(handler);
    mRunsRepository = listen && mSourceType == RunParameterType ? ZDataRepository::Instance() : nullptr;
    if (mRunsRepository)
        mRunsRepository->DataCollectionStarted.AddHandler(handler);
}

void ZDataParameterMeasurement::OnCollectionStarted(ZData::IRepository&, ZData::DataCollectionEventArgs& args)
{
    ZData::IDataParameterControl* manager = Manager();
    // The all-runs set is refilled only when the started run is missing from it, which spares a
    // refill when the run already has its row.
    if (manager && !args.mRunId.isNull() && IsRunNewToAllRuns(manager->GetRunNumber(args.mRunId)))
        RefillAllDataSets();
}

// True when the run belongs to a trial that lists it and no row of the all-runs set has its number
// as independent value. With rows 1, 2 and 3, run 4 of a known trial is new and run 3 is not.
bool ZDataParameterMeasurement::IsRunNewToAllRuns(uint32_t runNumber)
{
    ZData::IDataParameterControl* manager = Manager();
    if (!manager || !mAllRunsDataSet || runNumber == 0)
        return false;
    const uint32_t trial = manager->GetTrialOfRun(runNumber);
    if (trial == 0 || !manager->GetRunsOfTrial(trial).contains(runNumber))
        return false;
    const uint32_t rows = mAllRunsDataSet->GetCount();
    for (uint32_t row = 0; row < rows; ++row) {
        ZDataValue listed;
        // Unreadable or unusable rows are passed over and do not count as the run. Comparing as
        // double is exact, since a double holds every 32-bit integer.
        if (mAllRunsDataSet->GetIndependentValue(row, listed) == ZData::NoError && listed.IsUsable()
            && listed.GetValue() == double(runNumber))
            return false;
    }
    return true;
}

void ZDataParameterMeasurement::InitFromParameter(int32_t dataGroup, bool createDataSets)
{
    int32_t attributes = 0;
    if (ZData::IDataParameterControl* manager = Manager();
        manager && manager->GetParameterAttributes(GetEUID(), attributes) == 0) {
        mIsUserCreated = (attributes & ParameterUserCreated) != 0;
        // In mTextValueNumber, 0 means that no text value is known and the parameter is numeric.
        // Without the attribute the field keeps what it held.
        if (attributes & NumberAttribute)
            mTextValueNumber = 0;
    }
    const QUuid id = GetEUID();
    if (id == BuiltInParameterIds[RunNumberParameter] || id == BuiltInParameterIds[TrialNumberParameter]) {
        ZNumberFormatter format = GetNumberFormatter();
        format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
        format.SetFixedDecimals(0);
        // The base's setter is called on purpose: this class's own SetNumberFormatter would switch
        // off automatic decimals.
        ZDataMeasurement::SetNumberFormatter(format);
    }
    // The measurement's own data group is the run group even for a trial parameter; mSourceType
    // alone tells the two apart. Any dataGroup other than 2048 gives a run parameter.
    SetDataGroup(ParameterRunGroup);
    mSourceType = dataGroup == ParameterTrialGroup ? TrialParameterType : RunParameterType;
    if (createDataSets)
        CreateAllDataSets(false);
}

bool ZDataParameterMeasurement::HoldsTexts() const
{
    // A run's comment and the names are texts whatever they hold: a comment of numbers is typed and
    // shown as written, and "50 cm" is a comment as good as "50".
    const QUuid id = ZDataSource::GetEUID();
    return id == BuiltInParameterIds[SamplingRatesParameter]
        || id == BuiltInParameterIds[RecordingModeParameter] || id == BuiltInParameterIds[RunCommentParameter]
        || id == BuiltInParameterIds[RunNameParameter] || id == BuiltInParameterIds[TrialNameParameter];
}

int32_t ZDataParameterMeasurement::GetValueKind() const
{
    // The ids in HoldsTexts stay text whatever mTextValueNumber says, and the two methods that
    // update the kind leave them alone too.
    if (HoldsTexts())
        return TextKind;
    return mTextValueNumber != 0 ? TextKind : NumberKind;
}

// A format set from outside ends automatic decimals, and the flag is saved with the measurement.
// Internal changes go through SetFixedDecimals, which leaves the flag as it is.
void ZDataParameterMeasurement::SetNumberFormatter(const ZNumberFormatter& format)
{
    mAutoDetectNumberFormat = false;
    ZDataMeasurement::SetNumberFormatter(format);
}

void ZDataParameterMeasurement::RefillDataSet(const QUuid& dataSetId)
{
    if (ZDataSet* dataSet = LookupDataSet(dataSetId)) {
        // A trial's set is filled from the trial number it carries as group number; other sets
        // take the general fill. An unknown id does nothing.
        if (dataSet->GetDataGroup() == ParameterTrialGroup)
            RefillTrialDataSet(*dataSet, int32_t(dataSet->GetDataGroupNumber()));
        else
            FillDataParameterDataSet(*dataSet);
    }
}

// Reading by run or trial

ZData::IDataRead* ZDataParameterMeasurement::GetDataRead(const QUuid& dataSetId)
{
    ZData::IDataRead* read = mSourceType == TrialParameterType ? mTrialInfos.GetDataReadById(dataSetId)
                                                               : mRunInfos.GetDataReadById(dataSetId);
    // Ids without a run or trial record, such as those of the data sets, are left to the base.
    return read ? read : Faces::GetDataRead(dataSetId);
}

ZData::IDataRead* ZDataParameterMeasurement::GetLastDataRead(int32_t dataGroup)
{
    if (dataGroup == ParameterRunGroup && mSourceType == RunParameterType)
        return mRunInfos.GetLastDataRead(dataGroup);
    if (dataGroup == ParameterTrialGroup && mSourceType == TrialParameterType)
        return mTrialInfos.GetLastDataRead(dataGroup);
    return Faces::GetLastDataRead(dataGroup);
}

QUuid ZDataParameterMeasurement::GetLastDataSetId(int32_t dataGroup)
{
    if (dataGroup == ParameterAllGroup)
        return DataParameterDataSetId();
    // A trial parameter answers with its last trial for every group but 2049, even when asked for
    // runs.
    if (mSourceType == TrialParameterType)
        return mTrialInfos.GetLastId(ParameterTrialGroup);
    if (dataGroup == ParameterTrialGroup)
        return Faces::GetLastDataSetId(dataGroup);
    return mRunInfos.GetLastId(ParameterRunGroup);
}

void ZDataParameterMeasurement::GetDataSetIds(QList<QUuid>& ids, int32_t flags)
{
    ZData::IDataParameterControl* manager = Manager();
    // The trial flag is tested first, so it wins over SelectRecorded when both are set. Without a
    // manager it is passed over and the later branches decide.
    if ((flags & TrialListFlag) && manager) {
        ids.clear();
        for (const uint32_t trial : manager->GetTrialNumbers()) {
            const QUuid id = manager->GetTrialRowId(trial);
            // A trial parameter lists all trials of the manager, with or without a record; a run
            // parameter lists only those for which it has a data set.
            if (mSourceType == TrialParameterType || LookupDataSet(id))
                ids.append(id);
        }
        return;
    }
    if (flags & ZData::IDataMeasurement::SelectRecorded) {
        ids.clear();
        if (mSourceType == TrialParameterType)
            mTrialInfos.ListIds(ids);
        else
            mRunInfos.ListIds(ids);
        return;
    }
    Faces::GetDataSetIds(ids, flags);
}

int32_t ZDataParameterMeasurement::CountDataSets(int32_t flags)
{
    // Counted from the actual list, because for a run parameter the number of trials in the
    // manager can exceed the number that have a data set here.
    if ((flags & TrialListFlag) && mSourceType == RunParameterType) {
        QList<QUuid> trials;
        GetDataSetIds(trials, TrialListFlag);
        return int32_t(trials.size());
    }
    if ((flags & TrialListFlag) == 0 && (flags & ZData::IDataMeasurement::SelectRecorded))
        return mSourceType == TrialParameterType ? mTrialInfos.Count() : mRunInfos.Count();
    return Faces::CountDataSets(flags);
}

ZData::IDataInfo* ZDataParameterMeasurement::GetDataInfoByGroup(int32_t dataGroup, int32_t number)
{
    if (dataGroup == TrialGroup) {
        if (ZData::IDataInfo* trial = GetTrialInfo(number))
            return trial;
    }
    return Faces::GetDataInfoByGroup(dataGroup, number);
}

// Runs

void ZDataParameterMeasurement::CreateDataParameterDataSet(
    int32_t dataGroup, int32_t dataGroupNumber, QUuid& dataSetId)
{
    // A display's own copy of the all-runs (-3) or all-trials (-4) set, which it orders and filters.
    if ((dataGroupNumber == OwnRunsSetNumber || dataGroupNumber == OwnTrialsSetNumber)
        && !dataSetId.isNull()) {
        // These copies keep the id the caller supplies and get no run record. With a null id the
        // call goes on below, where a negative number creates no record.
        ZDataMeasurement::CreateDataParameterDataSet(dataGroup, dataGroupNumber, dataSetId);
        return;
    }
    ZData::IDataParameterControl* manager = Manager();
    // Asking for a run that already has a record creates nothing and raises no notice, so repeated
    // calls are harmless to listeners.
    if (mSourceType == RunParameterType && manager && dataGroupNumber > 0
        && !mRunInfos.Contains(dataGroupNumber)) {
        const QUuid runId = dataSetId.isNull() ? manager->GetRunRowId(uint32_t(dataGroupNumber)) : dataSetId;
        auto* record = new ZRunParameterDataInfo(this, runId, dataGroupNumber);
        // The map owns the record from here on; the event arguments below only point to it.
        mRunInfos.Insert(dataGroupNumber, record);
        // While events are deferred the arguments must outlive this call, hence the heap.
        // TakeInCurrentRun is left out here because OnPendingEventRaised calls it once the queued
        // notice is raised.
        if (IsDeferringEvents()) {
            QueuePendingEvent(std::make_unique<PendingDataSetEvent>(PendingDataSetEvent::Added,
                std::make_unique<ZData::ZDataSetAddedEventArgs>(
                    runId, ParameterRunGroup, dataGroupNumber, record)));
            return;
        }
        ZData::ZDataSetAddedEventArgs args(runId, ParameterRunGroup, dataGroupNumber, record);
        RaiseDataSetAdded(args);
    }
    TakeInCurrentRun(false);
}

void ZDataParameterMeasurement::OnPendingEventRaised(int32_t kind)
{
    if (kind == PendingDataSetEvent::Added)
        TakeInCurrentRun(true);
    else if (kind == PendingDataSetEvent::Deleted || kind == PendingDataSetEvent::Undeleted)
        RefillAllDataSets();
}

ZData::IDataEdit* ZDataParameterMeasurement::GetDataEdit(const QUuid& dataSetId)
{
    return LookupDataSet(dataSetId);
}

void ZDataParameterMeasurement::DeleteDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    // Its own data sets are not deleted this way.
    RemoveRunRecord(dataSetId, keepForUndo, true);
}

void ZDataParameterMeasurement::UndeleteDataSet(const QUuid& dataSetId)
{
    RestoreRunRecord(dataSetId, true);
}

// Value kind and decimals

void ZDataParameterMeasurement::RaiseDataTypeChanged(int32_t previousKind, int32_t newKind)
{
    // Several changes during one hold become a single notice, so only the first previous kind is
    // kept. If the kind goes from text to number and back, the notice starts from text and
    // RaiseHeldNotices adds the kind that is valid then.
    if (mHoldingNotices) {
        if (!mHeld.mKind)
            mHeld.mKindBefore = previousKind;
        mHeld.mKind = true;
        return;
    }
    if (DataTypeChanged.HandlerCount() == 0)
        return;
    ZData::ZDataTypeChangedEventArgs args(previousKind, newKind);
    DataTypeChanged.Raise(*this, args);
}

// Settles the kind by searching all stored values rather than the changed one. A non-zero result
// of FindNonNumericValue is taken as "no text found". Without a manager the parameter counts as
// numeric, but no attribute is stored. The notice goes out even when the kind stays the same.
void ZDataParameterMeasurement::EvaluateValueKind(int32_t number, int32_t previousKind)
{
    Q_UNUSED(number);
    if (HoldsTexts())
        return;
    auto* manager = ZDataParameterManager::Instance();
    int32_t found = 0;
    if (!manager || manager->FindNonNumericValue(GetEUID(), found) != 0) {
        mTextValueNumber = 0;
        if (manager)
            manager->SetParameterAttributes(GetEUID(), NumberAttribute);
        RaiseDataTypeChanged(previousKind, NumberKind);
        return;
    }
    // Remembering where a text was found lets UpdateValueKind skip the search while that value
    // stands.
    mTextValueNumber = found;
    manager->ClearParameterAttributes(GetEUID(), NumberAttribute);
    RaiseDataTypeChanged(previousKind, TextKind);
}

// Follows one changed value with as few full searches as possible. mTextValueNumber holds 0 for
// numeric, the run or trial of one known text value, -1 for a text of unknown place, or -2 to
// force a full evaluation. Suppose it is 4: a change in 6 is ignored, and a new text in 4 changes
// nothing. A number in 4 starts a search; if that finds a text in 9, 9 is remembered, otherwise
// the parameter becomes numeric.
void ZDataParameterMeasurement::UpdateValueKind(const QVariant& value, int32_t number)
{
    if (HoldsTexts())
        return;
    auto* manager = ZDataParameterManager::Instance();
    if (mTextValueNumber == -2) {
        EvaluateValueKind(number, 0);
        return;
    }
    if (mTextValueNumber == 0) {
        // A single text is enough to make the whole parameter text, so no search is needed in this
        // direction.
        if (!IsNumberValue(value)) {
            mTextValueNumber = number;
            if (manager)
                manager->ClearParameterAttributes(GetEUID(), NumberAttribute);
            RaiseDataTypeChanged(NumberKind, TextKind);
        }
        return;
    }
    // The known text value is still there.
    if (number != mTextValueNumber && mTextValueNumber != -1)
        return;
    if (!IsNumberValue(value))
        return;
    int32_t found = 0;
    if (!manager || manager->FindNonNumericValue(GetEUID(), found) != 0) {
        mTextValueNumber = 0;
        if (manager)
            manager->SetParameterAttributes(GetEUID(), NumberAttribute);
        RaiseDataTypeChanged(TextKind, NumberKind);
        return;
    }
    // Another text remains, so the kind is still text and no notice is due.
    mTextValueNumber = found;
}

// The format changes at once; only its notice waits during a hold. The first format before the
// hold is kept, so one notice spans all changes. Calling the base's setter leaves automatic
// decimals on.
void ZDataParameterMeasurement::SetFixedDecimals(int decimals)
{
    const ZNumberFormatter before = GetNumberFormatter();
    ZNumberFormatter after = before;
    after.SetFixedDecimals(decimals);
    ZDataMeasurement::SetNumberFormatter(after);
    if (mHoldingNotices) {
        if (!mHeld.mFormat)
            mHeld.mFormatBefore = before;
        mHeld.mFormat = true;
        return;
    }
    ZData::ZNumberFormatterChangedEventArgs args(before, after);
    FireNumberFormatterChanged(args);
}

// With onlyIncrease and 3 decimals shown, a value with 5 places sets 5 and one with 3 does
// nothing. One with 1 place may have replaced the value that needed 3, so the largest count is
// asked of the manager. Without onlyIncrease the manager is always asked.
void ZDataParameterMeasurement::UpdateDecimals(int count, bool onlyIncrease)
{
    const int decimals = GetNumberFormatter().GetFixedDecimals();
    if (onlyIncrease && count > decimals) {
        SetFixedDecimals(count);
        return;
    }
    if (onlyIncrease && count >= decimals)
        return;
    auto* manager = ZDataParameterManager::Instance();
    const int largest = manager ? manager->GetMaxDecimalPlaces(GetEUID()) : count;
    if (largest != decimals)
        SetFixedDecimals(largest);
}

void ZDataParameterMeasurement::OnParameterValueChanged(
    ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
{
    if (args.ParameterId != GetEUID())
        return;
    // While this thread holds a write lock, notices and data set updates are collected in mHeld
    // instead of being carried out under the lock.
    const bool hold = ZRecursiveReadWriteLock::IsAnyWriteLockedByCurrentThread();
    const bool wasHolding = mHoldingNotices;
    mHoldingNotices = hold;
    // Must be read before UpdateValueKind changes it: a parameter that has just turned numeric
    // needs its decimals worked out from all values, not only raised.
    const bool wasNumeric = mTextValueNumber == 0;
    // Number 0 is passed on as -1, because storing 0 as the place of a text would read as
    // "numeric".
    UpdateValueKind(args.NewValue, args.Number == 0 ? -1 : int32_t(args.Number));
    if (mAutoDetectNumberFormat && GetValueKind() == NumberKind) {
        bool error = false;
        int decimals = 0;
        ZNumberFormatter::ParseNumberText(args.NewValue.toString(), &error, &decimals);
        if (!error)
            UpdateDecimals(decimals, wasNumeric);
    }
    // A run or trial that gets its first value gets its record first: the notice of the value is
    // raised for the record, so its listeners hear of the first value too.
    const bool firstValue = args.Number != 0 && ZDataParameterDataInfo::IsValue(args.NewValue);
    if (mSourceType == RunParameterType && args.Group == ParameterRunGroup && firstValue
        && !mRunInfos.Contains(int32_t(args.Number)))
        mRunInfos.Populate(this, GetEUID());
    else if (mSourceType != RunParameterType && args.Group == ParameterTrialGroup && firstValue)
        mTrialInfos.Populate(this, GetEUID());
    if (hold) {
        // Group and number are stored rather than a record pointer, so the record is looked up
        // only when the notice is raised.
        mHeld.mSingletons.append(qMakePair(args.Group, int32_t(args.Number)));
    } else if (DataSetSingletonValueChanged.HandlerCount() > 0) {
        if (args.Group == ParameterTrialGroup)
            mTrialInfos.RaiseSingletonValueChanged(args.Group, int32_t(args.Number));
        else
            mRunInfos.RaiseSingletonValueChanged(args.Group, int32_t(args.Number));
    }
    ZData::IDataParameterControl* manager = Manager();
    if (mSourceType == RunParameterType) {
        // A run's value also affects its trial, so a run parameter makes sure that the trial's
        // data set exists.
        const uint32_t trial = manager && args.Number != 0 ? manager->GetTrialOfRun(args.Number) : 0;
        if (trial != 0 && hold)
            mHeld.mTrials.append(trial);
        else if (trial != 0)
            EnsureTrialDataSet(manager->GetTrialRowId(trial), int32_t(trial));
    } else if (hold) {
        mHeld.mRefillAll = true;
    } else {
        if (mAllTrialsDataSet)
            FillDataParameterDataSet(*mAllTrialsDataSet);
        if (mAllRunsDataSet)
            FillDataParameterDataSet(*mAllRunsDataSet);
    }
    // The earlier flag is put back rather than cleared, so a nested call does not end the hold of
    // the outer one.
    mHoldingNotices = wasHolding;
    // One queued callback serves all changes up to the end of the writes; further changes only add
    // to mHeld.
    if (!hold || mHeld.IsEmpty() || mHeldNoticesQueued)
        return;
    mHeldNoticesQueued = true;
    ZRecursiveReadWriteLock::RunWhenWritesEnd([this, alive = std::weak_ptr<char>(mLifetime)] {
        if (!alive.expired())
            RaiseHeldNotices();
    });
}

void ZDataParameterMeasurement::RaiseHeldNotices()
{
    // The flag and the held notices are reset before anything is raised. A handler that changes a
    // value again then starts a new batch and can queue its own callback.
    mHeldNoticesQueued = false;
    const HeldNotices held = std::move(mHeld);
    mHeld = HeldNotices();
    if (held.mKind)
        RaiseDataTypeChanged(held.mKindBefore, GetValueKind());
    if (held.mFormat) {
        ZData::ZNumberFormatterChangedEventArgs args(held.mFormatBefore, GetNumberFormatter());
        FireNumberFormatterChanged(args);
    }
    for (const QPair<int32_t, int32_t>& value : held.mSingletons) {
        // Checked on each pass, since a handler may remove itself or others while the notices go
        // out.
        if (DataSetSingletonValueChanged.HandlerCount() == 0)
            break;
        if (value.first == ParameterTrialGroup)
            mTrialInfos.RaiseSingletonValueChanged(value.first, value.second);
        else
            mRunInfos.RaiseSingletonValueChanged(value.first, value.second);
    }
    ZData::IDataParameterControl* manager = Manager();
    QVector<uint32_t> ensured;
    for (const uint32_t trial : held.mTrials) {
        // A trial is handled once however many of its runs changed: held trials 3, 3, 5 give one
        // call for 3 and one for 5.
        if (!manager || ensured.contains(trial))
            continue;
        ensured.append(trial);
        EnsureTrialDataSet(manager->GetTrialRowId(trial), int32_t(trial));
    }
    if (held.mRefillAll) {
        if (mAllTrialsDataSet)
            FillDataParameterDataSet(*mAllTrialsDataSet);
        if (mAllRunsDataSet)
            FillDataParameterDataSet(*mAllRunsDataSet);
    }
}

void ZDataParameterMeasurement::OnRunRowsChanged(
    ZData::IDataParameterControl& control, ZData::ZDataParameterRowChangedEventArgs& args)
{
    if (mSourceType == TrialParameterType) {
        RefillAllDataSets();
        return;
    }
    // The same event reports deleted and restored runs. It counts as restored only if the manager
    // has the run and its row id matches; the id check keeps another row under the same number
    // from passing for it.
    const bool undeleted = control.HasRun(args.Number) && !control.GetRunRowId(args.Number).isNull()
        && control.GetRunRowId(args.Number) == args.RowId;
    QUuid trialId;
    uint32_t trialNumber = 0;
    EnsureTrialOfRow(control, args, trialId, trialNumber);
    // The sets are refilled before any trial event is raised, so listeners that read them see the
    // new rows.
    RefillAllDataSets();
    if (!undeleted) {
        // The deleted run held the remembered text. Reporting a numeric "0" for it makes
        // UpdateValueKind search for another text and turn to number if there is none. A text
        // remembered in a different run needs no check.
        if (int32_t(args.Number) == mTextValueNumber)
            UpdateValueKind(QStringLiteral("0"), int32_t(args.Number));
        else if (mTextValueNumber == 0)
            EvaluateValueKind(int32_t(args.Number), NumberKind);
        if (trialNumber != 0)
            RaiseTrialEvent(
                TrialRunDeleted, ZData::TrialEventArgs(trialId, int32_t(trialNumber), nullptr, true));
        return;
    }
    // A restored run can bring a text back, so the whole parameter is evaluated again.
    EvaluateValueKind(int32_t(args.Number), mTextValueNumber != 0 ? TextKind : NumberKind);
    RaiseTrialEvent(TrialRunAdded, ZData::TrialEventArgs(trialId, int32_t(trialNumber), nullptr, false));
}

// Trials

void ZDataParameterMeasurement::OnRepositoryTrialAdded(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    // As in the two handlers below, the refill comes first, so the sets are current when listeners
    // hear of the trial. A run parameter then passes the event on itself, while a trial parameter
    // leaves the rest to its trial records.
    RefillAllDataSets();
    if (mSourceType == RunParameterType) {
        EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
        RaiseTrialEvent(TrialAdded, args);
        return;
    }
    AddTrialRecord(args);
}

void ZDataParameterMeasurement::OnRepositoryTrialDeleted(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    RefillAllDataSets();
    if (mSourceType == RunParameterType) {
        RaiseTrialEvent(
            TrialDeleted, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, nullptr, args.mFlag));
        return;
    }
    RemoveTrialRecord(args);
}

void ZDataParameterMeasurement::OnRepositoryTrialUndeleted(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    RefillAllDataSets();
    if (mSourceType == RunParameterType) {
        // The restored trial's data set must exist before TrialUndeleted is raised, because
        // listeners may ask for it by the trial's id.
        EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
        RaiseTrialEvent(
            TrialUndeleted, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, nullptr, args.mFlag));
        return;
    }
    RestoreTrialRecord(args);
}

// Saved form

void ZDataParameterMeasurement::SaveSourceSettings(QDomElement& element)
{
    SaveKindKeys(element);
    XmlWriteBoolAttribute(element, ParameterAutoFormatKey, mAutoDetectNumberFormat);
    SaveRecords(element);
}

void ZDataParameterMeasurement::LoadSourceSettings(QDomElement& element)
{
    int group = 0;
    int type = 0;
    LoadKindKeys(element, group, type);
    if (type != RunParameterType && type != TrialParameterType) {
        qWarning() << "ZDataParameterMeasurement::LoadSourceSettings : source type" << type
                   << "read as a run parameter";
        type = RunParameterType;
    }
    // The stored group is read but not applied: as in InitFromParameter, the group is always the
    // run group.
    SetDataGroup(ParameterRunGroup);
    mSourceType = type;
    LoadRecords(element);
    bool automatic = true;
    // A missing attribute means automatic decimals.
    if (!XmlReadBoolAttribute(element, ParameterAutoFormatKey, automatic))
        automatic = true;
    mAutoDetectNumberFormat = automatic;
    CreateAllDataSets(false);
    int32_t attributes = 0;
    ZData::IDataParameterControl* manager = Manager();
    if (manager && manager->GetParameterAttributes(GetEUID(), attributes) == 0) {
        mIsUserCreated = (attributes & ParameterUserCreated) != 0;
        QString name;
        // A built-in parameter takes its name from the manager; a user-created one is left with
        // the name it has.
        if (!mIsUserCreated && manager->GetParameterName(GetEUID(), name) == 0)
            ZDataSource::SetLongName(name);
    }
    ConnectParameterEvents();
    ListenToRunStarts(true);
    // An empty value with number 0 counts as numeric, so this only settles open states: -2 leads
    // to a full evaluation and -1 to a search. A numeric parameter or a text with a known place
    // stays as it is.
    UpdateValueKind(QVariant(), 0);
    EnsureTrialDataSets();
    LoadAggregateDataSets(element);
}
