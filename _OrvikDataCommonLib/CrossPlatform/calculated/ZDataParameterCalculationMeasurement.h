#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterFaces.h"

namespace ZData {
class IDataInfo;
} // namespace ZData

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
    // Of the measurement: its rows are runs (7) or trials (8); it names no source of its own.
    int32_t GetNaturalIndependentVariable(QUuid&) const { return IsOfRuns() ? 7 : 8; }

    // Reading by run or trial: the run records of 1016, the trial records of 1017, else the own data
    // sets.
    ZData::IDataRead* GetDataRead(const QUuid& dataSetId) override;
    ZData::IDataRead* GetLastDataRead(int32_t dataGroup) override;
    QUuid GetLastDataSetId(int32_t dataGroup) override;
    // Flags with 0x10000 list the trials (the per-trial data sets of 1016, the all-trials data set of
    // 1017), flags with 1 the records (while hidden, 1016 lists the manager's runs that have an own
    // data set); other flags the own data sets.
    void GetDataSetIds(QList<QUuid>& ids, int32_t flags) override;
    // Flags with 0x10000 count the trials as listed; others the own data sets.
    int32_t CountDataSets(int32_t flags) override;
    // The records the listing of those flags names: with 0x10000 the per-trial data sets, with 1 the
    // run (1016) or trial (1017) records, else the own data sets.
    void ListDataInfos(QList<ZData::IDataInfo*>& infos, int32_t flags);
    // A run of the experiment: unless notices are held back, the all sets take it in at once.
    int32_t StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime, bool flag) override;
    // The all sets get fresh storages of the new reference mode; a hidden calculation is not saved.
    bool SetHidden(bool hidden) override;
    ZData::IDataParameterReferenceMeasurementAccess* GetDataParameterPart() override { return this; }
    // Its value per run or trial, whatever the formula.
    bool IsOneValuePerRun() const override { return true; }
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
    // An input's runs come and go: the all sets follow the runs the manager has then.
    void OnDataSetAdded(ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args) override;
    void OnDataSetDeleted(ZDataAssociation& association, ZData::ZDataSetDeletedEventArgs& args) override;
    void OnDataSetUndeleted(ZDataAssociation& association, ZData::ZDataSetUndeletedEventArgs& args) override;

    // The data-source keys, the kind, the all sets' attributes (their name and symbol come back), the
    // records' symbols; the values live in the parameter manager.
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

protected:
    void OnRunComputationStarted(ZData::IDataBundlenD* bundle, const QUuid& dataSetId) override;
    void LoadFixedDataSetAttributes(const QDomElement& element, bool allRuns) override;
    int32_t RemoveAllDataSets(int32_t reason) override;
    int32_t GetInputDataGroup(ZData::IDataMeasurement* input) const override;
    // The own data sets that stand for the records listed with flags 1.
    void ListOwnDataSets(QList<PendingDataSet>& list) override;
    // The all sets' edits go with the formula, unless the calculation is hidden.
    void OnCalculationCleared() override;
    bool UsesDataParameters() const override;
    // A hidden trial calculation read by a trial calculation.
    bool IsDataParameterInput(const ZCalcSymbolBinding& binding) const override;
    // Notices held back reach the listeners: the all sets (and, for added data sets and started runs,
    // the current trial's data set) follow.
    void OnPendingEventRaised(int32_t kind) override;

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
