#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementRunToDataInfoMap.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementTrialNumberToInfoMap.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IAggregateDataSetOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

class ZAggregateDataSet;

namespace ZData {
class IDataParameterControl;
class IRepositoryTrialControl;
class ZDataParameterRowChangedEventArgs;
class ZDataParameterValueChangedEventArgs;
class ZRunMovedToTrialEventArgs;
} // namespace ZData

// One run parameter (1014) or trial parameter (1015) shown as a measurement: its rows are runs or
// trials, its values read from the parameter manager whenever asked, never copied. It keeps a record
// per run or trial with a value, the all-runs data set (and all-trials data set of a trial parameter),
// a data set per trial of a run parameter, and whether every value reads as a number (mirrored in the
// parameter's flag 0x400). Its EUID is the parameter's id. The repository owns it; main thread only.
class ZDataParameterMeasurement : public ZDataMeasurementFace<ZData::IDataMeasurement>,
                                  public ZData::ITrialMeasurement,
                                  public ZData::IDataParameterReferenceMeasurementAccess,
                                  public ZData::IAggregateDataSetOwner
{
public:
    static constexpr int32_t RunParameterType = 1014;
    static constexpr int32_t TrialParameterType = 1015;
    // The parameter manager's mark that every value is a number.
    static constexpr int32_t NumberAttribute = 0x400;
    static constexpr int32_t NumberKind = 1;
    static constexpr int32_t TextKind = 2;

    // dataGroup: 2048 for a trial parameter, anything else a run parameter.
    ZDataParameterMeasurement(int32_t dataGroup, const QUuid& parameterId);
    // Before loading.
    ZDataParameterMeasurement();
    ~ZDataParameterMeasurement() override;

    using ZDataMeasurementFace<ZData::IDataMeasurement>::GetDataToken;
    using ZDataMeasurementFace<ZData::IDataMeasurement>::GetEUID;

    // 2 (text) for the sampling rates and mode, and while some value is not a number; else 1.
    int32_t GetValueKind() const;
    bool IsUserCreated() const { return mIsUserCreated; }
    bool GetAutoDetectNumberFormat() const { return mAutoDetectNumberFormat; }
    int32_t GetTextValueNumber() const { return mTextValueNumber; }
    ZDataSet* GetAllRunsDataSet() const { return mAllRunsDataSet; }
    ZDataSet* GetAllTrialsDataSet() const { return mAllTrialsDataSet; }
    ZDataParameterMeasurementRunToDataInfoMap& GetRunInfos() { return mRunInfos; }
    ZDataParameterMeasurementTrialNumberToInfoMap& GetTrialInfos() { return mTrialInfos; }
    int32_t GetLastAggregateNumber() const { return mLastAggregateNumber; }

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return mSourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return true; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return false; }
    double GetResolution() const override { return 1e-8; }
    int32_t GetIndependentVariableType() const override { return 7; }
    double GetAccuracy() const override { return 1e-8; }
    // Renaming the measurement renames the parameter.
    void SetLongName(const QString& name) override;
    // An explicit format ends the automatic decimals.
    void SetNumberFormatter(const ZNumberFormatter& format) override;
    ZData::IDataParameterReferenceMeasurementAccess* GetDataParameterPart() override { return this; }

    // Reading by run or trial: the records stand for the runs (1014) or trials (1015).
    ZData::IDataRead* GetDataRead(const QUuid& dataSetId) override;
    ZData::IDataRead* GetLastDataRead(int32_t dataGroup) override;
    QUuid GetLastDataSetId(int32_t dataGroup) override;
    // Flags with 0x10000 list trials, flags with 1 the records; others the own data sets.
    void GetDataSetIds(QList<QUuid>& ids, int32_t flags) override;
    int32_t CountDataSets(int32_t flags) override;

    // Runs: a run of the experiment gets a record, a deleted one loses it (kept for undo).
    void CreateDataParameterDataSet(int32_t dataGroup, int32_t dataGroupNumber, QUuid& dataSetId) override;
    void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) override;
    void UndeleteDataSet(const QUuid& dataSetId) override;
    void RefillDataSet(const QUuid& dataSetId) override;
    // The all sets again from the parameter manager.
    void RefillAllDataSets();

    // The data-source keys, the kind, the automatic format, the records' symbols and the aggregates.
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Trial measurement.
    ZData::IDataMeasurement* GetDataMeasurement() override { return this; }
    ZData::ITrialInfo* GetTrialInfo(const QUuid& trialId) override;
    void GetTrialInfos(QList<ZData::ITrialInfo*>& infos) override;
    QUuid GetTrialMeasurementEUID() const override { return ZDataSource::GetEUID(); }
    ZData::IDataSource* GetDataParameterSource() override { return this; }
    ZDataToken GetDefaultToken() override { return ZDataSource::GetDataToken(); }
    void RegisterRunListEntry(const QUuid&, const QString&) override { }
    void GetTrialsOfDataSet(const QUuid&, QList<QUuid>& trials) override { trials.clear(); }
    ZData::IDataSource* GetCurrentDataSource() override { return this; }
    void InputChange(bool) override { }

    // Parameter access.
    QUuid GetEUID() override { return ZDataSource::GetEUID(); }
    ZDataToken GetDataToken() override { return ZDataSource::GetDataToken(); }
    ZData::IDataInfo* GetRunInfo(int32_t runNumber) override;
    ZData::IDataInfo* GetTrialInfo(int32_t trialNumber) override;
    uint32_t GetRunValueText(int32_t runNumber, QVariant& text) override;
    uint32_t GetRunValue(int32_t runNumber, ZDataValue& value) override;
    uint32_t GetTrialValueText(int32_t trialNumber, QVariant& text) override;
    uint32_t GetTrialValue(int32_t trialNumber, ZDataValue& value) override;

    // Aggregate data sets.
    uint32_t CreateAggregateDataSet(ZDataToken& token, const QUuid& dataSetId, bool flag) override;
    uint32_t DeleteAggregateDataSet(const QUuid& dataSetId) override;
    uint32_t SetLayoutOption(const QUuid& dataSetId, bool option) override;
    uint32_t AddMember(const QUuid& dataSetId, const QUuid& memberId) override;
    uint32_t AddMembers(const QUuid& dataSetId, const QList<QUuid>& memberIds) override;
    uint32_t AddAllMembers(const QUuid& dataSetId, int32_t dataGroup) override;
    uint32_t RemoveMember(const QUuid& dataSetId, const QUuid& memberId, bool keepForUndo) override;
    uint32_t RemoveMembers(const QUuid& dataSetId, const QList<QUuid>& memberIds, bool keepForUndo) override;
    uint32_t ClearMembers(const QUuid& dataSetId) override;
    uint32_t RestoreMember(const QUuid& dataSetId, const QUuid& memberId) override;
    uint32_t RefreshMember(const QUuid& dataSetId, const QUuid& memberId) override;
    uint32_t SetAggregateFlag(const QUuid& dataSetId, bool flag) override;
    uint32_t ContainsMember(const QUuid& dataSetId, const QUuid& memberId) override;
    uint32_t GetMembers(const QUuid& dataSetId, QList<QUuid>& memberIds) override;

private:
    void InitFromParameter(int32_t dataGroup, bool createDataSets);
    void CreateAllDataSets();
    void ConnectParameterEvents();
    void DisconnectParameterEvents();
    ZAggregateDataSet* FindAggregate(const QUuid& dataSetId);
    // The parameter's value of the run (its trial's, for a trial parameter); false when none.
    bool RunValue(int32_t runNumber, QVariant& value);
    bool TrialValue(int32_t trialNumber, QVariant& value);
    void UpdateValueKind(const QVariant& value, int32_t number);
    void EvaluateValueKind(int32_t number, int32_t previousKind);
    void UpdateDecimals(int count, bool onlyIncrease);
    void SetFixedDecimals(int decimals);
    void RaiseDataTypeChanged(int32_t previousKind, int32_t newKind);
    void RaiseTrialEvent(
        ZEvent<ZData::ITrialMeasurement&, ZData::TrialEventArgs&>& event, const ZData::TrialEventArgs& args);
    void EnsureCurrentTrial();
    ZData::IDataParameterControl* Manager() const;

    void OnParameterValueChanged(
        ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args);
    void OnRunRowsChanged(ZData::IDataParameterControl&, ZData::ZDataParameterRowChangedEventArgs& args);
    void OnTrialAdded(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args);
    void OnTrialDeleting(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args);
    void OnTrialDeleted(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args);
    void OnTrialUndeleted(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args);
    void OnRunMovedToTrial(ZData::IRepositoryTrialControl&, ZData::ZRunMovedToTrialEventArgs& args);

    bool mIsUserCreated = false;
    bool mAutoDetectNumberFormat = true;
    int32_t mLastAggregateNumber = 0;
    int32_t mSourceType = RunParameterType;
    // -2 not worked out, 0 every value a number, -1 the default row holds a text, else the run or trial
    // number of a text value.
    int32_t mTextValueNumber = -2;
    ZDataParameterMeasurementRunToDataInfoMap mRunInfos;
    ZDataParameterMeasurementTrialNumberToInfoMap mTrialInfos;
    ZDataSet* mAllRunsDataSet = nullptr;
    ZDataSet* mAllTrialsDataSet = nullptr;
    ZData::IDataParameterControl* mConnectedManager = nullptr;
    ZData::IRepositoryTrialControl* mConnectedTrials = nullptr;
};
