// ZDataParameterMeasurement: a run or trial parameter shown as a measurement.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAggregateDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZRunParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZTrialParameterTrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterRowAccessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterRowChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QVariant>

#include <limits>
#include <memory>

namespace {
const QString ParameterDataGroupKey = QStringLiteral("DataGroup");
const QString ParameterSourceTypeKey = QStringLiteral("DataMeasSourceType");
const QString ParameterAutoFormatKey = QStringLiteral("AutoDetectNumberFormat");
const QString ParameterAggregateElement = QStringLiteral("DataSet");
constexpr int32_t ParameterTrialGroup = 2048;
constexpr int32_t ParameterRunGroup = 1;
constexpr int32_t ParameterAggregateGroup = 13;
constexpr int32_t ParameterAllGroup = 2049;
// Listing flag of the trials rather than the runs.
constexpr int32_t TrialListFlag = 0x10000;
constexpr uint32_t NoSuchAggregate = 16;
constexpr uint32_t NothingToAdd = 15;
constexpr uint32_t EmptyRequest = 17;
constexpr int ParameterAllRunsText = 15000;
constexpr int32_t ParameterCustomUnit = 0x8000;
constexpr int32_t ParameterUserCreated = 0x1;

// A text counts as a number when the formatter reads it; no text is no value, not a text value.
bool IsNumberValue(const QVariant& value)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return true;
    bool error = false;
    ZNumberFormatter::ParseNumberText(text, &error);
    return !error;
}

bool HasParameterValue(const QVariant& value)
{
    return value.isValid() && !value.toString().isEmpty();
}
} // namespace

ZDataParameterMeasurement::ZDataParameterMeasurement(int32_t dataGroup, const QUuid& parameterId)
    : ZDataMeasurementFace<ZData::IDataMeasurement>(parameterId)
{
    InitFromParameter(dataGroup, true);
    StoreUnits(ParameterCustomUnit, ParameterCustomUnit);
    int32_t attributes = 0;
    if (ZData::IDataParameterControl* manager = Manager();
        manager && manager->GetParameterAttributes(GetEUID(), attributes) == 0) {
        if (mSourceType == TrialParameterType)
            mTrialInfos.Populate(this, GetEUID());
        else
            mRunInfos.Populate(this, GetEUID());
    }
    ConnectParameterEvents();
    EnsureTrialDataSets();
}

ZDataParameterMeasurement::ZDataParameterMeasurement()
    : ZDataMeasurementFace<ZData::IDataMeasurement>(QUuid())
{
    InitFromParameter(ParameterRunGroup, false);
}

ZDataParameterMeasurement::~ZDataParameterMeasurement()
{
    DisconnectParameterEvents();
    DeleteAllDataSets();
}

ZData::IDataParameterControl* ZDataParameterMeasurement::Manager() const
{
    return ZData::IDataParameterControl::Current();
}

void ZDataParameterMeasurement::InitFromParameter(int32_t dataGroup, bool createDataSets)
{
    int32_t attributes = 0;
    if (ZData::IDataParameterControl* manager = Manager();
        manager && manager->GetParameterAttributes(GetEUID(), attributes) == 0) {
        mIsUserCreated = (attributes & ParameterUserCreated) != 0;
        if (attributes & NumberAttribute)
            mTextValueNumber = 0;
    }
    const QUuid id = GetEUID();
    if (id == BuiltInParameterIds[RunNumberParameter] || id == BuiltInParameterIds[TrialNumberParameter]) {
        ZNumberFormatter format = GetNumberFormatter();
        format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
        format.SetFixedDecimals(0);
        ZDataMeasurement::SetNumberFormatter(format);
    }
    SetDataGroup(ParameterRunGroup);
    mSourceType = dataGroup == ParameterTrialGroup ? TrialParameterType : RunParameterType;
    if (createDataSets)
        CreateAllDataSets();
}

void ZDataParameterMeasurement::CreateAllDataSets()
{
    mAllRunsDataSet = CreateParameterDataSet(true, false);
    if (mAllRunsDataSet) {
        mAllRunsDataSet->SetNameDirect(ZResourceManager::GetString(ParameterAllRunsText));
        AddDataSet(mAllRunsDataSet);
    }
    if (mSourceType != TrialParameterType)
        return;
    mAllTrialsDataSet = CreateParameterDataSet(false, false);
    if (mAllTrialsDataSet) {
        mAllTrialsDataSet->SetNameDirect(QStringLiteral("All Trials"));
        AddDataSet(mAllTrialsDataSet);
    }
}

void ZDataParameterMeasurement::ConnectParameterEvents()
{
    DisconnectParameterEvents();
    mConnectedManager = Manager();
    if (mConnectedManager) {
        mConnectedManager->RunParameterValueChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnParameterValueChanged));
        mConnectedManager->RunDeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnRunRowsChanged));
        mConnectedManager->RunUndeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnRunRowsChanged));
        if (mSourceType == TrialParameterType)
            mConnectedManager->TrialParameterValueChanged.AddHandler(
                ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnParameterValueChanged));
    }
    mConnectedTrials = ZDataRepository::TrialControl();
    if (mConnectedTrials) {
        mConnectedTrials->TrialAdded.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnTrialAdded));
        mConnectedTrials->TrialDeleting.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnTrialDeleting));
        mConnectedTrials->TrialDeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnTrialDeleted));
        mConnectedTrials->TrialUndeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnTrialUndeleted));
        mConnectedTrials->RunMovedToTrial.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnRunMovedToTrial));
    }
}

void ZDataParameterMeasurement::DisconnectParameterEvents()
{
    // Either may be gone already; only the registered ones are told.
    if (mConnectedManager && mConnectedManager == Manager()) {
        mConnectedManager->RunParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnParameterValueChanged));
        mConnectedManager->RunDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnRunRowsChanged));
        mConnectedManager->RunUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnRunRowsChanged));
        mConnectedManager->TrialParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnParameterValueChanged));
    }
    if (mConnectedTrials && mConnectedTrials == ZDataRepository::TrialControl()) {
        mConnectedTrials->TrialAdded.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnTrialAdded));
        mConnectedTrials->TrialDeleting.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnTrialDeleting));
        mConnectedTrials->TrialDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnTrialDeleted));
        mConnectedTrials->TrialUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnTrialUndeleted));
        mConnectedTrials->RunMovedToTrial.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterMeasurement::OnRunMovedToTrial));
    }
    mConnectedManager = nullptr;
    mConnectedTrials = nullptr;
}

int32_t ZDataParameterMeasurement::GetValueKind() const
{
    const QUuid id = ZDataSource::GetEUID();
    if (id == BuiltInParameterIds[SamplingRatesParameter]
        || id == BuiltInParameterIds[RecordingModeParameter])
        return TextKind;
    return mTextValueNumber != 0 ? TextKind : NumberKind;
}

void ZDataParameterMeasurement::SetLongName(const QString& name)
{
    ZDataSource::SetLongName(name);
    if (ZData::IDataParameterControl* manager = Manager(); manager && !GetEUID().isNull())
        manager->RenameParameter(GetEUID(), name);
}

void ZDataParameterMeasurement::SetNumberFormatter(const ZNumberFormatter& format)
{
    mAutoDetectNumberFormat = false;
    ZDataMeasurement::SetNumberFormatter(format);
}

void ZDataParameterMeasurement::RefillAllDataSets()
{
    if (mAllRunsDataSet)
        FillDataParameterDataSet(*mAllRunsDataSet);
    if (mAllTrialsDataSet)
        FillDataParameterDataSet(*mAllTrialsDataSet);
}

void ZDataParameterMeasurement::RefillDataSet(const QUuid& dataSetId)
{
    if (ZDataSet* dataSet = LookupDataSet(dataSetId)) {
        if (dataSet->GetDataGroup() == ParameterTrialGroup)
            RefillTrialDataSet(*dataSet, int32_t(dataSet->GetDataGroupNumber()));
        else
            FillDataParameterDataSet(*dataSet);
    }
}

void ZDataParameterMeasurement::EnsureCurrentTrial()
{
    ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl();
    ZData::IDataParameterControl* manager = Manager();
    const uint32_t current = trials ? trials->GetCurrentTrialNumber() : 0;
    if (manager && current != 0)
        EnsureTrialDataSet(manager->GetTrialRowId(current), int32_t(current));
}

// Reading by run or trial

ZData::IDataRead* ZDataParameterMeasurement::GetDataRead(const QUuid& dataSetId)
{
    ZData::IDataRead* read = mSourceType == TrialParameterType ? mTrialInfos.GetDataReadById(dataSetId)
                                                               : mRunInfos.GetDataReadById(dataSetId);
    return read ? read : ZDataMeasurementFace<ZData::IDataMeasurement>::GetDataRead(dataSetId);
}

ZData::IDataRead* ZDataParameterMeasurement::GetLastDataRead(int32_t dataGroup)
{
    if (dataGroup == ParameterRunGroup && mSourceType == RunParameterType)
        return mRunInfos.GetLastDataRead(dataGroup);
    if (dataGroup == ParameterTrialGroup && mSourceType == TrialParameterType)
        return mTrialInfos.GetLastDataRead(dataGroup);
    return ZDataMeasurementFace<ZData::IDataMeasurement>::GetLastDataRead(dataGroup);
}

QUuid ZDataParameterMeasurement::GetLastDataSetId(int32_t dataGroup)
{
    if (dataGroup == ParameterAllGroup)
        return DataParameterDataSetId();
    if (mSourceType == TrialParameterType)
        return mTrialInfos.GetLastId(ParameterTrialGroup);
    if (dataGroup == ParameterTrialGroup)
        return ZDataMeasurementFace<ZData::IDataMeasurement>::GetLastDataSetId(dataGroup);
    return mRunInfos.GetLastId(ParameterRunGroup);
}

void ZDataParameterMeasurement::GetDataSetIds(QList<QUuid>& ids, int32_t flags)
{
    ZData::IDataParameterControl* manager = Manager();
    if ((flags & TrialListFlag) && manager) {
        ids.clear();
        for (const uint32_t trial : manager->GetTrialNumbers()) {
            const QUuid id = manager->GetTrialRowId(trial);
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
    ZDataMeasurementFace<ZData::IDataMeasurement>::GetDataSetIds(ids, flags);
}

int32_t ZDataParameterMeasurement::CountDataSets(int32_t flags)
{
    if ((flags & TrialListFlag) && mSourceType == RunParameterType) {
        QList<QUuid> trials;
        GetDataSetIds(trials, TrialListFlag);
        return int32_t(trials.size());
    }
    if ((flags & TrialListFlag) == 0 && (flags & ZData::IDataMeasurement::SelectRecorded))
        return mSourceType == TrialParameterType ? mTrialInfos.Count() : mRunInfos.Count();
    return ZDataMeasurementFace<ZData::IDataMeasurement>::CountDataSets(flags);
}

// Runs

void ZDataParameterMeasurement::CreateDataParameterDataSet(int32_t, int32_t dataGroupNumber, QUuid& dataSetId)
{
    ZData::IDataParameterControl* manager = Manager();
    if (mSourceType == RunParameterType && manager && dataGroupNumber > 0
        && !mRunInfos.Contains(dataGroupNumber)) {
        const QUuid runId = dataSetId.isNull() ? manager->GetRunRowId(uint32_t(dataGroupNumber)) : dataSetId;
        auto* record = new ZRunParameterDataInfo(this, runId, dataGroupNumber);
        mRunInfos.Insert(dataGroupNumber, record);
        ZData::ZDataSetAddedEventArgs args(runId, ParameterRunGroup, dataGroupNumber, record);
        RaiseDataSetAdded(args);
    }
    RefillAllDataSets();
    EnsureCurrentTrial();
}

void ZDataParameterMeasurement::DeleteDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    std::unique_ptr<ZDataParameterDataInfo> gone;
    ZDataParameterDataInfo* record = mRunInfos.RemoveById(dataSetId, keepForUndo);
    if (!keepForUndo)
        gone.reset(record);
    if (!record)
        return;
    ZData::ZDataSetDeletedEventArgs args(dataSetId, nullptr, keepForUndo);
    RaiseDataSetDeleted(args);
}

void ZDataParameterMeasurement::UndeleteDataSet(const QUuid& dataSetId)
{
    ZData::IDataParameterControl* manager = Manager();
    const uint32_t number = manager ? manager->GetRunNumber(dataSetId) : 0;
    if (number == 0 || mRunInfos.Contains(int32_t(number)))
        return;
    ZDataParameterDataInfo* record = mRunInfos.RestoreDeleted(int32_t(number));
    if (!record) {
        record = new ZRunParameterDataInfo(this, dataSetId, int32_t(number));
        mRunInfos.Insert(int32_t(number), record);
    }
    ZData::ZDataSetUndeletedEventArgs args(dataSetId, record);
    RaiseDataSetUndeleted(args);
}

// Values

bool ZDataParameterMeasurement::RunValue(int32_t runNumber, QVariant& value)
{
    ZData::IDataParameterControl* manager = Manager();
    if (!manager || runNumber <= 0)
        return false;
    if (mSourceType == RunParameterType) {
        value = QVariant();
        return manager->GetParameterValue(value, manager->GetRunRowId(uint32_t(runNumber)), GetEUID()) == 0
            && HasParameterValue(value);
    }
    const uint32_t trial = manager->GetTrialOfRun(uint32_t(runNumber));
    return trial != 0 && TrialValue(int32_t(trial), value);
}

bool ZDataParameterMeasurement::TrialValue(int32_t trialNumber, QVariant& value)
{
    ZData::IDataParameterControl* manager = Manager();
    value = QVariant();
    return manager && trialNumber > 0
        && manager->GetTrialParameterValue(value, uint32_t(trialNumber), GetEUID()) == 0
        && HasParameterValue(value);
}

uint32_t ZDataParameterMeasurement::GetRunValueText(int32_t runNumber, QVariant& text)
{
    QVariant value;
    if (!RunValue(runNumber, value))
        return ZData::NoDataConnection;
    text = value.toString();
    return ZData::NoError;
}

uint32_t ZDataParameterMeasurement::GetRunValue(int32_t runNumber, ZDataValue& out)
{
    QVariant value;
    out = ZDataValue();
    if (!RunValue(runNumber, value))
        return ZData::NoDataConnection;
    bool error = false;
    const double number = ZNumberFormatter::ParseNumberText(value.toString(), &error);
    if (error)
        return ZData::InvalidValue;
    out = ZDataValue::MakeSet(number);
    return ZData::NoError;
}

uint32_t ZDataParameterMeasurement::GetTrialValueText(int32_t trialNumber, QVariant& text)
{
    QVariant value;
    if (mSourceType != TrialParameterType || !TrialValue(trialNumber, value))
        return ZData::NoDataConnection;
    text = value.toString();
    return ZData::NoError;
}

uint32_t ZDataParameterMeasurement::GetTrialValue(int32_t trialNumber, ZDataValue& out)
{
    QVariant value;
    out = ZDataValue();
    if (mSourceType != TrialParameterType || !TrialValue(trialNumber, value))
        return ZData::NoDataConnection;
    bool error = false;
    const double number = ZNumberFormatter::ParseNumberText(value.toString(), &error);
    if (error)
        return ZData::InvalidValue;
    out = ZDataValue::MakeSet(number);
    return ZData::NoError;
}

ZData::IDataInfo* ZDataParameterMeasurement::GetRunInfo(int32_t runNumber)
{
    return mRunInfos.FindByGroupAndNumber(ParameterRunGroup, runNumber);
}

ZData::IDataInfo* ZDataParameterMeasurement::GetTrialInfo(int32_t trialNumber)
{
    return mTrialInfos.FindByGroupAndNumber(ParameterTrialGroup, trialNumber);
}

ZData::ITrialInfo* ZDataParameterMeasurement::GetTrialInfo(const QUuid& trialId)
{
    return mTrialInfos.FindById(trialId);
}

void ZDataParameterMeasurement::GetTrialInfos(QList<ZData::ITrialInfo*>& infos)
{
    infos.clear();
    QList<ZData::IDataInfo*> records;
    mTrialInfos.ListInfos(records);
    for (ZData::IDataInfo* record : qAsConst(records))
        infos.append(static_cast<ZDataParameterDataInfo*>(record)->AsTrialInfo());
}

// Value kind and decimals

void ZDataParameterMeasurement::RaiseDataTypeChanged(int32_t previousKind, int32_t newKind)
{
    if (DataTypeChanged.HandlerCount() == 0)
        return;
    ZData::ZDataTypeChangedEventArgs args(previousKind, newKind);
    DataTypeChanged.Raise(*this, args);
}

void ZDataParameterMeasurement::EvaluateValueKind(int32_t number, int32_t previousKind)
{
    Q_UNUSED(number);
    auto* manager = ZDataParameterManager::Instance();
    int32_t found = 0;
    if (!manager || manager->FindNonNumericValue(GetEUID(), found) != 0) {
        mTextValueNumber = 0;
        if (manager)
            manager->SetParameterAttributes(GetEUID(), NumberAttribute);
        RaiseDataTypeChanged(previousKind, NumberKind);
        return;
    }
    mTextValueNumber = found;
    manager->ClearParameterAttributes(GetEUID(), NumberAttribute);
    RaiseDataTypeChanged(previousKind, TextKind);
}

void ZDataParameterMeasurement::UpdateValueKind(const QVariant& value, int32_t number)
{
    auto* manager = ZDataParameterManager::Instance();
    if (mTextValueNumber == -2) {
        EvaluateValueKind(number, 0);
        return;
    }
    if (mTextValueNumber == 0) {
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
    mTextValueNumber = found;
}

void ZDataParameterMeasurement::SetFixedDecimals(int decimals)
{
    const ZNumberFormatter before = GetNumberFormatter();
    ZNumberFormatter after = before;
    after.SetFixedDecimals(decimals);
    ZDataMeasurement::SetNumberFormatter(after);
    ZData::ZNumberFormatterChangedEventArgs args(before, after);
    FireNumberFormatterChanged(args);
}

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
    const bool wasNumeric = mTextValueNumber == 0;
    UpdateValueKind(args.NewValue, args.Number == 0 ? -1 : int32_t(args.Number));
    if (mAutoDetectNumberFormat && GetValueKind() == NumberKind) {
        bool error = false;
        int decimals = 0;
        ZNumberFormatter::ParseNumberText(args.NewValue.toString(), &error, &decimals);
        if (!error)
            UpdateDecimals(decimals, wasNumeric);
    }
    if (DataSetSingletonValueChanged.HandlerCount() > 0) {
        if (args.Group == ParameterTrialGroup)
            mTrialInfos.RaiseSingletonValueChanged(args.Group, int32_t(args.Number));
        else
            mRunInfos.RaiseSingletonValueChanged(args.Group, int32_t(args.Number));
    }
    ZData::IDataParameterControl* manager = Manager();
    if (mSourceType == RunParameterType) {
        const uint32_t trial = manager && args.Number != 0 ? manager->GetTrialOfRun(args.Number) : 0;
        if (trial != 0)
            EnsureTrialDataSet(manager->GetTrialRowId(trial), int32_t(trial));
        // A run that gets its first value gets its record.
        if (args.Group == ParameterRunGroup && args.Number != 0 && !mRunInfos.Contains(int32_t(args.Number))
            && HasParameterValue(args.NewValue))
            mRunInfos.Populate(this, GetEUID());
    } else {
        if (args.Group == ParameterTrialGroup && args.Number != 0 && HasParameterValue(args.NewValue))
            mTrialInfos.Populate(this, GetEUID());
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
    const bool undeleted = control.HasRun(args.Number) && !control.GetRunRowId(args.Number).isNull()
        && control.GetRunRowId(args.Number) == args.RowId;
    QUuid trialId;
    uint32_t trialNumber = 0;
    if (args.Row) {
        QVariant trialText;
        if (args.Row->GetValue(BuiltInParameterIds[RunTrialParameter], trialText) == 0) {
            trialId = QUuid(trialText.toString());
            trialNumber = trialId.isNull() ? 0 : control.GetTrialNumber(trialId);
            if (trialNumber != 0)
                EnsureTrialDataSet(trialId, int32_t(trialNumber));
        }
    }
    RefillAllDataSets();
    if (!undeleted) {
        if (int32_t(args.Number) == mTextValueNumber)
            UpdateValueKind(QStringLiteral("0"), int32_t(args.Number));
        else if (mTextValueNumber == 0)
            EvaluateValueKind(int32_t(args.Number), NumberKind);
        if (trialNumber != 0)
            RaiseTrialEvent(
                TrialRunDeleted, ZData::TrialEventArgs(trialId, int32_t(trialNumber), nullptr, true));
        return;
    }
    EvaluateValueKind(int32_t(args.Number), mTextValueNumber != 0 ? TextKind : NumberKind);
    RaiseTrialEvent(TrialRunAdded, ZData::TrialEventArgs(trialId, int32_t(trialNumber), nullptr, false));
}

// Trials

void ZDataParameterMeasurement::RaiseTrialEvent(
    ZEvent<ZData::ITrialMeasurement&, ZData::TrialEventArgs&>& event, const ZData::TrialEventArgs& args)
{
    if (event.HandlerCount() == 0)
        return;
    ZData::TrialEventArgs copy = args;
    event.Raise(*this, copy);
}

void ZDataParameterMeasurement::OnTrialAdded(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    RefillAllDataSets();
    if (mSourceType == RunParameterType) {
        EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
        RaiseTrialEvent(TrialAdded, args);
        return;
    }
    if (mTrialInfos.Contains(args.mTrialNumber))
        return;
    auto* record = new ZTrialParameterTrialInfo(this, args.mTrialID, args.mTrialNumber);
    mTrialInfos.Insert(args.mTrialNumber, record);
    RaiseTrialEvent(TrialAdded, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record, args.mFlag));
}

void ZDataParameterMeasurement::OnTrialDeleting(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    if (mSourceType == RunParameterType) {
        RaiseTrialEvent(TrialDeleting, args);
        return;
    }
    if (ZData::ITrialInfo* record = mTrialInfos.FindById(args.mTrialID))
        RaiseTrialEvent(
            TrialDeleting, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record, args.mFlag));
}

void ZDataParameterMeasurement::OnTrialDeleted(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    RefillAllDataSets();
    if (mSourceType == RunParameterType) {
        RaiseTrialEvent(
            TrialDeleted, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, nullptr, args.mFlag));
        return;
    }
    ZDataParameterDataInfo* record = mTrialInfos.RemoveByNumber(args.mTrialNumber, args.mFlag);
    std::unique_ptr<ZDataParameterDataInfo> gone(args.mFlag ? nullptr : record);
    if (record)
        RaiseTrialEvent(TrialDeleted,
            ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record->AsTrialInfo(), args.mFlag));
}

void ZDataParameterMeasurement::OnTrialUndeleted(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    RefillAllDataSets();
    if (mSourceType == RunParameterType) {
        EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
        RaiseTrialEvent(
            TrialUndeleted, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, nullptr, args.mFlag));
        return;
    }
    ZDataParameterDataInfo* record = mTrialInfos.RestoreDeleted(args.mTrialNumber);
    if (!record) {
        record = new ZTrialParameterTrialInfo(this, args.mTrialID, args.mTrialNumber);
        mTrialInfos.Insert(args.mTrialNumber, record);
    }
    RaiseTrialEvent(TrialUndeleted,
        ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record->AsTrialInfo(), args.mFlag));
}

void ZDataParameterMeasurement::OnRunMovedToTrial(
    ZData::IRepositoryTrialControl&, ZData::ZRunMovedToTrialEventArgs& args)
{
    RefillAllDataSets();
    ZData::IDataParameterControl* manager = Manager();
    if (mSourceType != RunParameterType || !manager)
        return;
    for (const uint32_t trial : { args.mPreviousTrialNumber, args.mNewTrialNumber }) {
        if (trial != 0)
            EnsureTrialDataSet(manager->GetTrialRowId(trial), int32_t(trial));
    }
}

// Aggregates

ZAggregateDataSet* ZDataParameterMeasurement::FindAggregate(const QUuid& dataSetId)
{
    ZDataSet* dataSet = dataSetId.isNull() ? nullptr : LookupDataSet(dataSetId);
    return dataSet ? dynamic_cast<ZAggregateDataSet*>(dataSet->GetAggregateDataSet()) : nullptr;
}

uint32_t ZDataParameterMeasurement::CreateAggregateDataSet(
    ZDataToken& token, const QUuid& dataSetId, bool flag)
{
    token = ZDataToken();
    // A number read from a file may stand at the top of the range.
    if (mLastAggregateNumber == std::numeric_limits<int32_t>::max()) {
        qWarning() << "ZDataParameterMeasurement::CreateAggregateDataSet : no aggregate number left after"
                   << mLastAggregateNumber;
        return ZData::InvalidOperation;
    }
    ZAggregateDataSet* made
        = ZDataMeasurement::CreateAggregateDataSet(dataSetId, mLastAggregateNumber + 1, flag);
    if (!made)
        return ZData::InvalidOperation;
    ++mLastAggregateNumber;
    AddDataSet(made);
    token = made->GetToken();
    return ZData::NoError;
}

uint32_t ZDataParameterMeasurement::DeleteAggregateDataSet(const QUuid& dataSetId)
{
    if (!LookupDataSet(dataSetId))
        return NoSuchAggregate;
    ZDataMeasurement::DeleteDataSet(dataSetId, false);
    return ZData::NoError;
}

uint32_t ZDataParameterMeasurement::SetLayoutOption(const QUuid& dataSetId, bool option)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    aggregate->SetExpandPerTrial(option);
    return ZData::NoError;
}

uint32_t ZDataParameterMeasurement::AddMember(const QUuid& dataSetId, const QUuid& memberId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    return aggregate ? aggregate->AddContainedDataSet(memberId) : NoSuchAggregate;
}

uint32_t ZDataParameterMeasurement::AddMembers(const QUuid& dataSetId, const QList<QUuid>& memberIds)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    uint32_t result = ZData::NoError;
    for (const QUuid& member : memberIds) {
        const uint32_t added = aggregate->AddContainedDataSet(member);
        if (added != ZData::NoError)
            result = added;
    }
    return result;
}

uint32_t ZDataParameterMeasurement::AddAllMembers(const QUuid& dataSetId, int32_t dataGroup)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    QList<QUuid> members;
    if (mSourceType == TrialParameterType) {
        if (ZData::IDataParameterControl* manager = Manager()) {
            for (const uint32_t trial : manager->GetTrialNumbers())
                members.append(manager->GetTrialRowId(trial));
        }
    } else {
        QList<ZDataSet*> own;
        GetDataSets(own, ZData::IDataMeasurement::SelectAll);
        for (const ZDataSet* dataSet : qAsConst(own)) {
            if (dataSet->GetDataGroup() == dataGroup)
                members.append(dataSet->GetID());
        }
    }
    if (members.isEmpty())
        return NothingToAdd;
    return AddMembers(dataSetId, members);
}

uint32_t ZDataParameterMeasurement::RemoveMember(
    const QUuid& dataSetId, const QUuid& memberId, bool keepForUndo)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    return aggregate ? aggregate->RemoveContainedDataSet(memberId, keepForUndo) : NoSuchAggregate;
}

uint32_t ZDataParameterMeasurement::RemoveMembers(
    const QUuid& dataSetId, const QList<QUuid>& memberIds, bool keepForUndo)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    uint32_t result = EmptyRequest;
    for (const QUuid& member : memberIds) {
        const uint32_t removed = aggregate->RemoveContainedDataSet(member, keepForUndo);
        if (removed != ZData::NoError)
            result = removed;
    }
    return result;
}

uint32_t ZDataParameterMeasurement::ClearMembers(const QUuid& dataSetId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    return aggregate ? aggregate->ClearAll() : NoSuchAggregate;
}

uint32_t ZDataParameterMeasurement::RestoreMember(const QUuid& dataSetId, const QUuid& memberId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    return aggregate ? aggregate->RestoreContainedDataSet(memberId) : NoSuchAggregate;
}

uint32_t ZDataParameterMeasurement::RefreshMember(const QUuid& dataSetId, const QUuid& memberId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    if (!aggregate->ContainsDataSet(memberId))
        return NothingToAdd;
    aggregate->RemoveContainedDataSet(memberId, false);
    return aggregate->AddContainedDataSet(memberId);
}

uint32_t ZDataParameterMeasurement::SetAggregateFlag(const QUuid& dataSetId, bool flag)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    aggregate->SetExcludedFromSave(flag);
    return ZData::NoError;
}

uint32_t ZDataParameterMeasurement::ContainsMember(const QUuid& dataSetId, const QUuid& memberId)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    return aggregate && aggregate->ContainsDataSet(memberId) ? ZData::NoError : NoSuchAggregate;
}

uint32_t ZDataParameterMeasurement::GetMembers(const QUuid& dataSetId, QList<QUuid>& memberIds)
{
    ZAggregateDataSet* aggregate = FindAggregate(dataSetId);
    if (!aggregate)
        return NoSuchAggregate;
    memberIds = aggregate->GetContainedIds();
    return ZData::NoError;
}

// Saved form

void ZDataParameterMeasurement::SaveSourceSettings(QDomElement& element)
{
    ZDataSource::SaveSourceSettings(element);
    XmlWriteIntAttribute(element, ParameterDataGroupKey, GetDataGroup());
    XmlWriteIntAttribute(element, ParameterSourceTypeKey, mSourceType);
    XmlWriteBoolAttribute(element, ParameterAutoFormatKey, mAutoDetectNumberFormat);
    if (mSourceType == TrialParameterType)
        mTrialInfos.Save(element);
    else
        mRunInfos.Save(element);
    SaveAggregateDataSets(element);
}

void ZDataParameterMeasurement::LoadSourceSettings(QDomElement& element)
{
    ZDataSource::LoadSourceSettings(element);
    int group = 0;
    int type = 0;
    XmlReadIntAttribute(element, ParameterDataGroupKey, group);
    XmlReadIntAttribute(element, ParameterSourceTypeKey, type);
    if (type != RunParameterType && type != TrialParameterType) {
        qWarning() << "ZDataParameterMeasurement::LoadSourceSettings : source type" << type
                   << "read as a run parameter";
        type = RunParameterType;
    }
    SetDataGroup(ParameterRunGroup);
    mSourceType = type;
    if (mSourceType == TrialParameterType) {
        mTrialInfos.Populate(this, GetEUID());
        mTrialInfos.Load(element);
    } else {
        mRunInfos.Populate(this, GetEUID());
        mRunInfos.Load(element);
    }
    bool automatic = true;
    if (!XmlReadBoolAttribute(element, ParameterAutoFormatKey, automatic))
        automatic = true;
    mAutoDetectNumberFormat = automatic;
    CreateAllDataSets();
    int32_t attributes = 0;
    ZData::IDataParameterControl* manager = Manager();
    if (manager && manager->GetParameterAttributes(GetEUID(), attributes) == 0) {
        mIsUserCreated = (attributes & ParameterUserCreated) != 0;
        QString name;
        if (!mIsUserCreated && manager->GetParameterName(GetEUID(), name) == 0)
            ZDataSource::SetLongName(name);
    }
    ConnectParameterEvents();
    UpdateValueKind(QVariant(), 0);
    EnsureTrialDataSets();
    for (QDomElement child = element.firstChildElement(ParameterAggregateElement); !child.isNull();
         child = child.nextSiblingElement(ParameterAggregateElement)) {
        const int number = child.attribute(QStringLiteral("DataGroupNumber")).toInt();
        ZAggregateDataSet* aggregate = ZDataMeasurement::CreateAggregateDataSet(QUuid(), number, false);
        if (!aggregate)
            continue;
        aggregate->Load(child);
        if (aggregate->GetDataGroup() != ParameterAggregateGroup || aggregate->GetID().isNull()
            || LookupDataSet(aggregate->GetID())) {
            qWarning() << "ZDataParameterMeasurement::LoadSourceSettings : an aggregate data set"
                       << aggregate->GetID() << "of group" << aggregate->GetDataGroup() << "skipped";
            delete aggregate;
            continue;
        }
        mLastAggregateNumber = std::max(mLastAggregateNumber, int32_t(aggregate->GetDataGroupNumber()));
        AddDataSet(aggregate);
    }
}
