// ZDataParameterCalculationMeasurement: one computed value per run or trial, published as a parameter.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZRunParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZTrialParameterTrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZParameterReferenceCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterRowAccessor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterRowChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>
#include <QVariant>

#include <cmath>
#include <memory>

namespace {
const QString CalculatedParameterGroupKey = QStringLiteral("DataGroup");
const QString CalculatedParameterTypeKey = QStringLiteral("DataMeasSourceType");
const QString CalculatedParameterIndVarKey = QStringLiteral("MeasurementIndVarType");
constexpr int32_t CalculatedParameterTrialGroup = 2048;
constexpr int32_t CalculatedParameterRunGroup = 1;
// The per-trial data sets of run parameters, as a trial calculation reads them.
constexpr int32_t CalculatedParameterTrialInputGroup = 0x10001;
constexpr int CalculatedParameterAllRunsText = 15000;

bool CalculatedParameterHasValue(const QVariant& value)
{
    return value.isValid() && !value.toString().isEmpty();
}
} // namespace

ZDataParameterCalculationMeasurement::ZDataParameterCalculationMeasurement(const QUuid& euid, bool ofRuns)
    : ZCalculationMeasurement(euid, ofRuns ? RunSourceType : TrialSourceType)
{
    // The loading form: LoadSourceSettings makes the rest.
    if (euid.isNull())
        return;
    CreateAllDataSets();
    int32_t attributes = 0;
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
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
    DisconnectParameterEvents();
}

ZDataSet* ZDataParameterCalculationMeasurement::MakeAllDataSet(bool allRuns)
{
    ZDataSet* dataSet = CreateParameterDataSet(allRuns, ReferenceMode() == 2);
    if (!dataSet)
        return nullptr;
    dataSet->SetNameDirect(
        allRuns ? ZResourceManager::GetString(CalculatedParameterAllRunsText) : QStringLiteral("All Trials"));
    AddDataSet(dataSet);
    return dataSet;
}

void ZDataParameterCalculationMeasurement::CreateAllDataSets()
{
    if (!mAllRunsDataSet)
        mAllRunsDataSet = MakeAllDataSet(true);
    if (!IsOfRuns() && !mAllTrialsDataSet)
        mAllTrialsDataSet = MakeAllDataSet(false);
}

void ZDataParameterCalculationMeasurement::ConnectParameterEvents()
{
    DisconnectParameterEvents();
    mConnectedManager = ZData::IDataParameterControl::Current();
    if (mConnectedManager) {
        mConnectedManager->RunParameterValueChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnParameterValueChanged));
        mConnectedManager->RunDeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRunRowsChanged));
        mConnectedManager->RunUndeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRunRowsChanged));
        if (!IsOfRuns())
            mConnectedManager->TrialParameterValueChanged.AddHandler(
                ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnParameterValueChanged));
    }
    mConnectedTrials = ZDataRepository::TrialControl();
    if (mConnectedTrials) {
        mConnectedTrials->TrialAdded.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRepositoryTrialAdded));
        mConnectedTrials->TrialDeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRepositoryTrialDeleted));
        mConnectedTrials->TrialUndeleted.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRepositoryTrialUndeleted));
        mConnectedTrials->RunMovedToTrial.AddHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRunMovedToTrial));
    }
}

void ZDataParameterCalculationMeasurement::DisconnectParameterEvents()
{
    if (mConnectedManager && mConnectedManager == ZData::IDataParameterControl::Current()) {
        mConnectedManager->RunParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnParameterValueChanged));
        mConnectedManager->RunDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRunRowsChanged));
        mConnectedManager->RunUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRunRowsChanged));
        mConnectedManager->TrialParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnParameterValueChanged));
    }
    if (mConnectedTrials && mConnectedTrials == ZDataRepository::TrialControl()) {
        mConnectedTrials->TrialAdded.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRepositoryTrialAdded));
        mConnectedTrials->TrialDeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRepositoryTrialDeleted));
        mConnectedTrials->TrialUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRepositoryTrialUndeleted));
        mConnectedTrials->RunMovedToTrial.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataParameterCalculationMeasurement::OnRunMovedToTrial));
    }
    mConnectedManager = nullptr;
    mConnectedTrials = nullptr;
}

void ZDataParameterCalculationMeasurement::SetLongName(const QString& name)
{
    ZDataSource::SetLongName(name);
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (manager && !GetEUID().isNull())
        manager->RenameParameter(GetEUID(), name);
}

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
    SetPersistent(!hidden);
    RefillAllDataSets();
    return !hidden;
}

void ZDataParameterCalculationMeasurement::CreateDataSet(QUuid& dataSetId, int32_t dataGroup,
    int32_t dataGroupNumber, const QUuid& givenId, const QString& name, int32_t indVarType, bool readOnly,
    IDataStorage* independentStorage, IDataStorage* dependentStorage, double zeroOffset)
{
    QUuid id = givenId;
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (id.isNull() && manager && dataGroupNumber > 0)
        id = dataGroup == CalculatedParameterTrialGroup
                || (!IsOfRuns() && dataGroup != CalculatedParameterRunGroup)
            ? manager->GetTrialRowId(uint32_t(dataGroupNumber))
            : manager->GetRunRowId(uint32_t(dataGroupNumber));
    if (!id.isNull() && LookupDataSet(id))
        id = QUuid();
    ZCalculationMeasurement::CreateDataSet(dataSetId, dataGroup, dataGroupNumber, id, name, indVarType,
        readOnly, independentStorage, dependentStorage, zeroOffset);
}

void ZDataParameterCalculationMeasurement::CreateDataParameterDataSet(int32_t, int32_t, QUuid&)
{
    RefillAllDataSets();
    ZData::IRepositoryTrialControl* trials = ZDataRepository::TrialControl();
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    const uint32_t current = trials ? trials->GetCurrentTrialNumber() : 0;
    if (!manager || current == 0)
        return;
    const QUuid trialId = manager->GetTrialRowId(current);
    EnsureTrialDataSet(trialId, int32_t(current));
    RaiseTrialEvent(TrialRunAdded, ZData::TrialEventArgs(trialId, int32_t(current), nullptr, false));
}

void ZDataParameterCalculationMeasurement::RefillAllDataSets()
{
    for (ZDataSet* dataSet : { mAllRunsDataSet, mAllTrialsDataSet }) {
        if (dataSet)
            FillDataParameterDataSet(*dataSet);
    }
}

void ZDataParameterCalculationMeasurement::RefillDataSet(const QUuid&)
{
    EnsureTrialDataSets();
}

int32_t ZDataParameterCalculationMeasurement::RemoveAllDataSets(int32_t)
{
    QList<QUuid> ids;
    GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
    for (const QUuid& id : qAsConst(ids)) {
        if (id != DataParameterDataSetId() && id != AllTrialsParameterDataSetId())
            ZDataMeasurement::DeleteDataSet(id, false);
    }
    return 0;
}

int32_t ZDataParameterCalculationMeasurement::GetInputDataGroup(ZData::IDataMeasurement* input) const
{
    const int32_t type = input ? input->GetSourceType() : 0;
    if (!IsOfRuns() && (type == 1014 || type == RunSourceType))
        return CalculatedParameterTrialInputGroup;
    return CalculatedParameterRunGroup;
}

void ZDataParameterCalculationMeasurement::LoadFixedDataSetAttributes(const QDomElement&, bool allRuns)
{
    // Made afresh from the parameter manager, whatever the file held.
    if (allRuns && !mAllRunsDataSet)
        mAllRunsDataSet = MakeAllDataSet(true);
    else if (!allRuns && !mAllTrialsDataSet && !IsOfRuns())
        mAllTrialsDataSet = MakeAllDataSet(false);
}

// Publishing

void ZDataParameterCalculationMeasurement::WriteAllSetRow(
    ZDataSet* dataSet, uint32_t number, const ZDataValue& value)
{
    if (!dataSet || number == 0)
        return;
    dataSet->WriteValueAt(
        number - 1, ZDataValue::MakeSet(double(number)), value, ZDataSet::EditPolicy::Forced);
}

void ZDataParameterCalculationMeasurement::OnRunComputationStarted(
    ZData::IDataBundlenD*, const QUuid& dataSetId)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    ZDataSet* own = LookupDataSet(dataSetId);
    if (!manager || !own)
        return;
    const uint32_t runNumber = manager->GetRunNumber(dataSetId);
    const uint32_t trialNumber = manager->GetTrialNumber(dataSetId);
    const uint32_t number = IsOfRuns() ? runNumber : trialNumber;
    ZDataValue value;
    if (own->GetValue(0, value) == ZData::NoError) {
        const QVariant published = value.IsUnset()
            ? QVariant()
            : QVariant(value.IsSet() && !std::isnan(value.GetValue()) ? value.GetValue() : std::nan(""));
        const bool stored = number != 0 && manager->SetValue(number, GetEUID(), published) == 0;
        if (stored) {
            RefillAllDataSets();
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
    if (!IsHidden() && IsOfRuns()) {
        WriteAllSetRow(mAllRunsDataSet, runNumber, ZDataValue());
    } else if (!IsHidden()) {
        if (trialNumber != 0)
            manager->SetValue(trialNumber, GetEUID(), QVariant());
        RefillAllDataSets();
    } else if (!IsOfRuns()) {
        WriteAllSetRow(mAllTrialsDataSet, trialNumber, ZDataValue());
    }
}

// Values

bool ZDataParameterCalculationMeasurement::RunValue(int32_t runNumber, QVariant& value)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    value = QVariant();
    if (!manager || runNumber <= 0)
        return false;
    if (IsOfRuns())
        return manager->GetParameterValue(value, manager->GetRunRowId(uint32_t(runNumber)), GetEUID()) == 0
            && CalculatedParameterHasValue(value);
    const uint32_t trial = manager->GetTrialOfRun(uint32_t(runNumber));
    return trial != 0 && TrialValue(int32_t(trial), value);
}

bool ZDataParameterCalculationMeasurement::TrialValue(int32_t trialNumber, QVariant& value)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    value = QVariant();
    return manager && trialNumber > 0
        && manager->GetTrialParameterValue(value, uint32_t(trialNumber), GetEUID()) == 0
        && CalculatedParameterHasValue(value);
}

uint32_t ZDataParameterCalculationMeasurement::GetRunValueText(int32_t runNumber, QVariant& text)
{
    QVariant value;
    if (!RunValue(runNumber, value))
        return ZData::NoDataConnection;
    text = value.toString();
    return ZData::NoError;
}

uint32_t ZDataParameterCalculationMeasurement::GetRunValue(int32_t runNumber, ZDataValue& out)
{
    QVariant value;
    out = ZDataValue();
    if (!RunValue(runNumber, value))
        return ZData::NoDataConnection;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return ZData::InvalidValue;
    out = ZDataValue::MakeSet(number);
    return ZData::NoError;
}

uint32_t ZDataParameterCalculationMeasurement::GetTrialValueText(int32_t trialNumber, QVariant& text)
{
    QVariant value;
    if (IsOfRuns() || !TrialValue(trialNumber, value))
        return ZData::NoDataConnection;
    text = value.toString();
    return ZData::NoError;
}

uint32_t ZDataParameterCalculationMeasurement::GetTrialValue(int32_t trialNumber, ZDataValue& out)
{
    QVariant value;
    out = ZDataValue();
    if (IsOfRuns() || !TrialValue(trialNumber, value))
        return ZData::NoDataConnection;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return ZData::InvalidValue;
    out = ZDataValue::MakeSet(number);
    return ZData::NoError;
}

ZData::IDataInfo* ZDataParameterCalculationMeasurement::GetRunInfo(int32_t runNumber)
{
    return mRunInfos.FindByGroupAndNumber(CalculatedParameterRunGroup, runNumber);
}

ZData::IDataInfo* ZDataParameterCalculationMeasurement::GetTrialInfo(int32_t trialNumber)
{
    return mTrialInfos.FindByGroupAndNumber(CalculatedParameterTrialGroup, trialNumber);
}

void ZDataParameterCalculationMeasurement::GetTrialInfos(QList<ZData::ITrialInfo*>& infos)
{
    infos.clear();
    QList<ZData::IDataInfo*> records;
    mTrialInfos.ListInfos(records);
    for (ZData::IDataInfo* record : qAsConst(records))
        infos.append(static_cast<ZDataParameterDataInfo*>(record)->AsTrialInfo());
}

// Parameter and trial events

void ZDataParameterCalculationMeasurement::RaiseTrialEvent(
    ZEvent<ZData::ITrialMeasurement&, ZData::TrialEventArgs&>& event, const ZData::TrialEventArgs& args)
{
    if (event.HandlerCount() == 0)
        return;
    ZData::TrialEventArgs copy = args;
    event.Raise(*this, copy);
}

void ZDataParameterCalculationMeasurement::OnParameterValueChanged(
    ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
{
    if (args.ParameterId != GetEUID())
        return;
    if (!CalculatedParameterHasValue(args.OldValue) && args.Group != CalculatedParameterTrialGroup
        && args.Number != 0 && !mRunInfos.Contains(int32_t(args.Number)))
        mRunInfos.Insert(
            int32_t(args.Number), new ZRunParameterDataInfo(this, args.RowId, int32_t(args.Number)));
    if (args.Group == CalculatedParameterTrialGroup && args.Number != 0
        && !mTrialInfos.Contains(int32_t(args.Number)))
        mTrialInfos.Populate(this, GetEUID());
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
    QVariant trialText;
    if (args.Row && args.Row->GetValue(BuiltInParameterIds[RunTrialParameter], trialText) == 0) {
        trialId = QUuid(trialText.toString());
        trialNumber = trialId.isNull() ? 0 : control.GetTrialNumber(trialId);
        if (trialNumber != 0)
            EnsureTrialDataSet(trialId, int32_t(trialNumber));
    }
    const bool undeleted = control.GetRunRowId(args.Number) == args.RowId && !args.RowId.isNull();
    if (!undeleted && trialNumber != 0)
        RaiseTrialEvent(TrialRunDeleted, ZData::TrialEventArgs(trialId, int32_t(trialNumber), nullptr, true));
    else if (undeleted)
        RaiseTrialEvent(TrialRunAdded, ZData::TrialEventArgs(trialId, int32_t(trialNumber), nullptr, false));
}

void ZDataParameterCalculationMeasurement::OnRepositoryTrialAdded(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
    if (IsOfRuns()) {
        RaiseTrialEvent(TrialAdded, args);
        return;
    }
    RefillAllDataSets();
    if (mTrialInfos.Contains(args.mTrialNumber))
        return;
    auto* record = new ZTrialParameterTrialInfo(this, args.mTrialID, args.mTrialNumber);
    mTrialInfos.Insert(args.mTrialNumber, record);
    RaiseTrialEvent(TrialAdded, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record, args.mFlag));
}

void ZDataParameterCalculationMeasurement::OnRepositoryTrialDeleted(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    if (IsOfRuns()) {
        EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
        RefillAllDataSets();
        RaiseTrialEvent(
            TrialDeleted, ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, nullptr, args.mFlag));
        return;
    }
    ZDataParameterDataInfo* record = mTrialInfos.RemoveByNumber(args.mTrialNumber, args.mFlag);
    // Handlers see a live record; one not kept goes afterwards.
    std::unique_ptr<ZDataParameterDataInfo> gone(args.mFlag ? nullptr : record);
    RefillAllDataSets();
    if (record)
        RaiseTrialEvent(TrialDeleted,
            ZData::TrialEventArgs(args.mTrialID, args.mTrialNumber, record->AsTrialInfo(), args.mFlag));
}

void ZDataParameterCalculationMeasurement::OnRepositoryTrialUndeleted(
    ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args)
{
    EnsureTrialDataSet(args.mTrialID, args.mTrialNumber);
    if (IsOfRuns()) {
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

void ZDataParameterCalculationMeasurement::OnRunMovedToTrial(
    ZData::IRepositoryTrialControl&, ZData::ZRunMovedToTrialEventArgs& args)
{
    RefillAllDataSets();
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!IsOfRuns() || !manager)
        return;
    for (const uint32_t trial : { args.mPreviousTrialNumber, args.mNewTrialNumber }) {
        if (trial != 0)
            EnsureTrialDataSet(manager->GetTrialRowId(trial), int32_t(trial));
    }
}

// Saved form

void ZDataParameterCalculationMeasurement::SaveSourceSettings(QDomElement& element)
{
    ZDataSource::SaveSourceSettings(element);
    XmlWriteIntAttribute(element, CalculatedParameterGroupKey, GetDataGroup());
    XmlWriteIntAttribute(element, CalculatedParameterTypeKey, GetDataSourceType());
    XmlWriteIntAttribute(element, CalculatedParameterIndVarKey, GetMeasurementIndVarType());
    if (IsOfRuns())
        mRunInfos.Save(element);
    else
        mTrialInfos.Save(element);
    SaveAggregateDataSets(element);
}

void ZDataParameterCalculationMeasurement::LoadSourceSettings(QDomElement& element)
{
    ZDataSource::LoadSourceSettings(element);
    int group = 0;
    XmlReadIntAttribute(element, CalculatedParameterGroupKey, group);
    SetDataGroup(group);
    SetPersistent(true);
    if (IsOfRuns()) {
        mRunInfos.Populate(this, GetEUID());
        mRunInfos.Load(element);
    } else {
        mTrialInfos.Populate(this, GetEUID());
        mTrialInfos.Load(element);
    }
    CreateAllDataSets();
    ConnectParameterEvents();
    EnsureTrialDataSets();
}
