#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterFaces.h"

// A formula that gives one value per run (1016) or per trial (1017): computed as any calculation, a
// run per own data set (which carries the run's id), and each run's first row published as the
// calculation's own parameter value in the parameter manager. Its all-runs data set (and all-trials
// data set of 1017) and per-trial data sets list the rows by reference: reading values while visible,
// keeping the references themselves while hidden. The repository owns it; main thread only.
class ZDataParameterCalculationMeasurement : public ZDataParameterFaces<ZCalculationMeasurement>
{
public:
    using Faces = ZDataParameterFaces<ZCalculationMeasurement>;
    static constexpr int32_t RunSourceType = 1016;
    static constexpr int32_t TrialSourceType = 1017;

    ZDataParameterCalculationMeasurement(const QUuid& euid, bool ofRuns);
    ~ZDataParameterCalculationMeasurement() override;

    bool IsOfRuns() const { return GetDataSourceType() == RunSourceType; }
    // 2 while hidden (the all sets keep references), else 1.
    int32_t ReferenceMode() const { return IsHidden() ? 2 : 1; }

    int32_t GetIndependentVariableType() const override { return IsOfRuns() ? 7 : 8; }
    // The all sets get fresh storages of the new reference mode; a hidden calculation is not saved.
    bool SetHidden(bool hidden) override;
    ZData::IDataParameterReferenceMeasurementAccess* GetDataParameterPart() override { return this; }
    // A computed run's data set carries the run's id, under which its value is published.
    void CreateDataSet(QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber, const QUuid& givenId,
        const QString& name, int32_t indVarType, bool readOnly, IDataStorage* independentStorage,
        IDataStorage* dependentStorage, double zeroOffset) override;
    // A new run of the experiment: the all sets and the current trial's data set take it in.
    void CreateDataParameterDataSet(int32_t dataGroup, int32_t dataGroupNumber, QUuid& dataSetId) override;
    // A run's record goes and comes back with the run, beside its computed data set.
    void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) override;
    void UndeleteDataSet(const QUuid& dataSetId) override;
    void RefillDataSet(const QUuid& dataSetId) override;

    // The data-source keys, the kind, the records' symbols; the values live in the parameter manager.
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

protected:
    void OnRunComputationStarted(ZData::IDataBundlenD* bundle, const QUuid& dataSetId) override;
    void LoadFixedDataSetAttributes(const QDomElement& element, bool allRuns) override;
    int32_t RemoveAllDataSets(int32_t reason) override;
    int32_t GetInputDataGroup(ZData::IDataMeasurement* input) const override;

    void OnParameterValueChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterValueChangedEventArgs& args) override;
    void OnRunRowsChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterRowChangedEventArgs& args) override;
    void OnRepositoryTrialAdded(
        ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args) override;
    void OnRepositoryTrialDeleted(
        ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args) override;
    void OnRepositoryTrialUndeleted(
        ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args) override;

private:
    void WriteAllSetRow(ZDataSet* dataSet, uint32_t number, const ZDataValue& value);
};
