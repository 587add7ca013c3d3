#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementRunToDataInfoMap.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementTrialNumberToInfoMap.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"

namespace ZData {
class IDataParameterControl;
class IRepositoryTrialControl;
class ZDataParameterRowChangedEventArgs;
class ZDataParameterValueChangedEventArgs;
class ZRunMovedToTrialEventArgs;
} // namespace ZData

// A formula that gives one value per run (1016) or per trial (1017): computed as any calculation, a
// run per own data set (which carries the run's id), and each run's first row published as the
// calculation's own parameter value in the parameter manager. Its all-runs data set (and all-trials
// data set of 1017) and per-trial data sets list the rows by reference: reading values while visible,
// keeping the references themselves while hidden. The repository owns it; main thread only.
class ZDataParameterCalculationMeasurement : public ZCalculationMeasurement,
                                             public ZData::ITrialMeasurement,
                                             public ZData::IDataParameterReferenceMeasurementAccess
{
public:
    static constexpr int32_t RunSourceType = 1016;
    static constexpr int32_t TrialSourceType = 1017;

    ZDataParameterCalculationMeasurement(const QUuid& euid, bool ofRuns);
    ~ZDataParameterCalculationMeasurement() override;

    using ZCalculationMeasurement::GetDataToken;
    using ZCalculationMeasurement::GetEUID;

    bool IsOfRuns() const { return GetDataSourceType() == RunSourceType; }
    ZDataSet* GetAllRunsDataSet() const { return mAllRunsDataSet; }
    ZDataSet* GetAllTrialsDataSet() const { return mAllTrialsDataSet; }
    ZDataParameterMeasurementRunToDataInfoMap& GetRunInfos() { return mRunInfos; }
    ZDataParameterMeasurementTrialNumberToInfoMap& GetTrialInfos() { return mTrialInfos; }
    // 2 while hidden (the all sets keep references), else 1.
    int32_t ReferenceMode() const { return IsHidden() ? 2 : 1; }

    int32_t GetIndependentVariableType() const override { return IsOfRuns() ? 7 : 8; }
    void SetLongName(const QString& name) override;
    // The all sets get fresh storages of the new reference mode; a hidden calculation is not saved.
    bool SetHidden(bool hidden) override;
    ZData::IDataParameterReferenceMeasurementAccess* GetDataParameterPart() override { return this; }
    // A computed run's data set carries the run's id, under which its value is published.
    void CreateDataSet(QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber, const QUuid& givenId,
        const QString& name, int32_t indVarType, bool readOnly, IDataStorage* independentStorage,
        IDataStorage* dependentStorage, double zeroOffset) override;
    // A new run of the experiment: the all sets and the current trial's data set take it in.
    void CreateDataParameterDataSet(int32_t dataGroup, int32_t dataGroupNumber, QUuid& dataSetId) override;
    void RefillAllDataSets();
    void RefillDataSet(const QUuid& dataSetId) override;

    // The data-source keys, the kind, the records' symbols; the values live in the parameter manager.
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Trial measurement.
    ZData::IDataMeasurement* GetDataMeasurement() override { return this; }
    ZData::ITrialInfo* GetTrialInfo(const QUuid& trialId) override { return mTrialInfos.FindById(trialId); }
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

protected:
    void OnRunComputationStarted(ZData::IDataBundlenD* bundle, const QUuid& dataSetId) override;
    void LoadFixedDataSetAttributes(const QDomElement& element, bool allRuns) override;
    int32_t RemoveAllDataSets(int32_t reason) override;
    int32_t GetInputDataGroup(ZData::IDataMeasurement* input) const override;

private:
    ZDataSet* MakeAllDataSet(bool allRuns);
    void CreateAllDataSets();
    void ConnectParameterEvents();
    void DisconnectParameterEvents();
    bool RunValue(int32_t runNumber, QVariant& value);
    bool TrialValue(int32_t trialNumber, QVariant& value);
    void WriteAllSetRow(ZDataSet* dataSet, uint32_t number, const ZDataValue& value);
    void RaiseTrialEvent(
        ZEvent<ZData::ITrialMeasurement&, ZData::TrialEventArgs&>& event, const ZData::TrialEventArgs& args);

    void OnParameterValueChanged(
        ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args);
    void OnRunRowsChanged(ZData::IDataParameterControl&, ZData::ZDataParameterRowChangedEventArgs& args);
    void OnRepositoryTrialAdded(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args);
    void OnRepositoryTrialDeleted(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args);
    void OnRepositoryTrialUndeleted(ZData::IRepositoryTrialControl&, ZData::TrialEventArgs& args);
    void OnRunMovedToTrial(ZData::IRepositoryTrialControl&, ZData::ZRunMovedToTrialEventArgs& args);

    ZDataParameterMeasurementRunToDataInfoMap mRunInfos;
    ZDataSet* mAllRunsDataSet = nullptr;
    ZDataSet* mAllTrialsDataSet = nullptr;
    ZDataParameterMeasurementTrialNumberToInfoMap mTrialInfos;
    ZData::IDataParameterControl* mConnectedManager = nullptr;
    ZData::IRepositoryTrialControl* mConnectedTrials = nullptr;
};
