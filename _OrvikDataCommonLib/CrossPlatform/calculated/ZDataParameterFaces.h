#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementRunToDataInfoMap.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementTrialNumberToInfoMap.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IAggregateDataSetOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"

class QDomElement;
class ZAggregateDataSet;
class ZDataAdapter;
class ZDataSet;

namespace ZData {
class IDataParameterControl;
class IRepositoryTrialControl;
class ZDataParameterRowChangedEventArgs;
class ZDataParameterValueChangedEventArgs;
class ZRunMovedToTrialEventArgs;
} // namespace ZData

// What a run or trial parameter shown as a measurement (1014, 1015) and a calculation publishing one
// (1016, 1017) have alike, joined to their measurement base: the trial, parameter-access and aggregate
// faces, a record per run or trial, the all-runs (and all-trials) data set, values read from the
// parameter manager, the subscriptions to the manager and the repository's trials, the saved records
// and aggregates, and the deletion notice given while the whole object stands. A kind answers the
// handlers in which the two differ. Main thread only.
template <class Base>
class ZDataParameterFaces : public Base,
                            public ZData::ITrialMeasurement,
                            public ZData::IDataParameterReferenceMeasurementAccess,
                            public ZData::IAggregateDataSetOwner
{
public:
    using Base::Base;
    using Base::GetDataToken;
    using Base::GetEUID;

    // 1015 and 1017 follow trials; 1014 and 1016 runs.
    bool OfTrials() const;
    ZDataSet* GetAllRunsDataSet() const { return mAllRunsDataSet; }
    ZDataSet* GetAllTrialsDataSet() const { return mAllTrialsDataSet; }
    ZDataParameterMeasurementRunToDataInfoMap& GetRunInfos() { return mRunInfos; }
    ZDataParameterMeasurementTrialNumberToInfoMap& GetTrialInfos() { return mTrialInfos; }
    int32_t GetLastAggregateNumber() const { return mLastAggregateNumber; }
    // The all sets again from the parameter manager.
    void RefillAllDataSets();
    // Renaming the measurement renames the parameter.
    void SetLongName(const QString& name) override;
    // Beside the fixed ids, an id of a run (a run kind) or a trial (a trial kind) names its record;
    // otherwise the own data set of that id.
    ZData::IDataInfo* GetDataInfoById(const QUuid& id);
    // The run record of that group and number, else the own data set.
    virtual ZData::IDataInfo* GetDataInfoByGroup(int32_t dataGroup, int32_t number);
    // Of a data set: the all sets list runs (7) or trials (8), the others are rows by index (2).
    int32_t GetNaturalIndependentVariableType(const QUuid& dataSetId) const override;
    // Beside the fixed ids and the own data sets, an id of a run (a run kind) or a trial (a trial kind)
    // reads that one's value; null for any other id. The caller owns the adapter.
    ZDataAdapter* CreateDataSetAdapter(const QUuid& dataSetId) override;

    // Trial measurement.
    ZData::IDataMeasurement* GetDataMeasurement() override { return this; }
    ZData::ITrialInfo* GetTrialInfo(const QUuid& trialId) override { return mTrialInfos.FindById(trialId); }
    void GetTrialInfos(QList<ZData::ITrialInfo*>& infos) override;
    QUuid GetTrialMeasurementEUID() const override { return Base::GetEUID(); }
    ZData::IDataSource* GetDataParameterSource() override { return this; }
    ZDataToken GetDefaultToken() override { return Base::GetDataToken(); }
    void RegisterRunListEntry(const QUuid&, const QString&) override { }
    void GetTrialsOfDataSet(const QUuid&, QList<QUuid>& trials) override { trials.clear(); }
    ZData::IDataSource* GetCurrentDataSource() override { return this; }
    void InputChange(bool) override { }

    // Parameter access.
    QUuid GetEUID() override { return Base::GetEUID(); }
    ZDataToken GetDataToken() override { return Base::GetDataToken(); }
    ZData::IDataInfo* GetRunInfo(int32_t runNumber) override;
    ZData::IDataInfo* GetTrialInfo(int32_t trialNumber) override;
    uint32_t GetRunValueText(int32_t runNumber, QVariant& text) override;
    uint32_t GetRunValue(int32_t runNumber, ZDataValue& value) override;
    uint32_t GetTrialValueText(int32_t trialNumber, QVariant& text) override;
    uint32_t GetTrialValue(int32_t trialNumber, ZDataValue& value) override;

    // Aggregate data sets.
    ZData::IAggregateDataSetOwner* GetAggregateDataSetOwner() override { return this; }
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

protected:
    static constexpr int32_t RunGroup = 1;
    static constexpr int32_t TrialGroup = 2048;

    // The all-runs data set and, following trials, the all-trials one, where missing; references alone
    // keep the rows' references rather than reading the values.
    void CreateAllDataSets(bool referencesAlone);
    ZDataSet* MakeAllDataSet(bool allRuns, bool referencesAlone);
    void ConnectParameterEvents();
    void DisconnectParameterEvents();
    // Tells the listeners of the data source that it goes for good, once: a kind calls it from its own
    // destructor, after its data sets went, so that they still reach every face of it.
    void AnnounceDeletion();
    void RaiseTrialEvent(
        ZEvent<ZData::ITrialMeasurement&, ZData::TrialEventArgs&>& event, const ZData::TrialEventArgs& args);
    // After a new run: the all sets and the current trial's data set take it in; announced, the trial
    // hears that it gained a run.
    void TakeInCurrentRun(bool announce);
    // The parameter's value of the run (its trial's, following trials); false when none.
    bool RunValue(int32_t runNumber, QVariant& value);
    bool TrialValue(int32_t trialNumber, QVariant& value);
    // The trial a deleted or restored run row belonged to, its data set ensured; false when none.
    bool EnsureTrialOfRow(ZData::IDataParameterControl& control,
        ZData::ZDataParameterRowChangedEventArgs& args, QUuid& trialId, uint32_t& trialNumber);
    // Takes the run's record out (to the deleted ones when kept), announcing the data set's deletion
    // when asked; false when the run had none.
    bool RemoveRunRecord(const QUuid& runId, bool keepForUndo, bool announce);
    // Takes the run's record back, or makes one, announcing the data set's return when asked; false when
    // the id names no run or the run has its record.
    bool RestoreRunRecord(const QUuid& runId, bool announce);
    // Trial records of a kind that follows trials, each change announced with the record.
    void AddTrialRecord(ZData::TrialEventArgs& args);
    void RemoveTrialRecord(ZData::TrialEventArgs& args);
    void RestoreTrialRecord(ZData::TrialEventArgs& args);
    // The data-source keys, the data group and the source type.
    void SaveKindKeys(QDomElement& element);
    // As saved; a missing number reads as 0.
    void LoadKindKeys(QDomElement& element, int& dataGroup, int& sourceType);
    // The record map of the kind (its symbols) and the aggregates to be saved, as child elements.
    void SaveRecords(QDomElement& element);
    // The record map of the kind from the parameter manager, then its saved symbols.
    void LoadRecords(QDomElement& element);
    void LoadAggregateDataSets(QDomElement& element);

    // The subscriptions; the kinds differ in what they make of them.
    virtual void OnParameterValueChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterValueChangedEventArgs& args)
        = 0;
    virtual void OnRunRowsChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterRowChangedEventArgs& args)
        = 0;
    virtual void OnRepositoryTrialAdded(ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args)
        = 0;
    void OnRepositoryTrialDeleting(ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args);
    virtual void OnRepositoryTrialDeleted(
        ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args)
        = 0;
    virtual void OnRepositoryTrialUndeleted(
        ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args)
        = 0;
    void OnRunMovedToTrial(ZData::IRepositoryTrialControl& control, ZData::ZRunMovedToTrialEventArgs& args);

    ZDataParameterMeasurementRunToDataInfoMap mRunInfos;
    ZDataParameterMeasurementTrialNumberToInfoMap mTrialInfos;
    ZDataSet* mAllRunsDataSet = nullptr;
    ZDataSet* mAllTrialsDataSet = nullptr;
    int32_t mLastAggregateNumber = 0;

private:
    ZAggregateDataSet* FindAggregate(const QUuid& dataSetId);

    ZData::IDataParameterControl* mConnectedManager = nullptr;
    ZData::IRepositoryTrialControl* mConnectedTrials = nullptr;
};
