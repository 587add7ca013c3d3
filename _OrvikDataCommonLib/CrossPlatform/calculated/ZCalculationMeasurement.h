#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationThreadOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCommonCalculationHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociationContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <QMap>
#include <QVector>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QDomElement;
class ZDataSet;
class ZDataTransactionHolder;
class ZDataValue;
class ZExpressionChangedEventArgs;
struct CalculationRunRecord;
struct ZCalcSymbolBinding;

namespace ZData {
class IDataBundle;
class IDataBundlenD;
class IDataRead;
class ZBundleDataChangedEventArgs;
class ZDataChangedEventArgs;
class ZIndependentVariableTypeChangedEventArgs;
class ZInputUnitChangedEventArgs;
class IRepository;
class ManualSamplingTargetsChangedEventArgs;
} // namespace ZData

// A measurement whose runs a formula computes from other measurements: each run of the formula's first
// input gets a data set of the same group and number, and a run record: a bundle aligning the inputs'
// data sets of that run and a calculation thread. Setting the formula with a recompute, or telling the
// source to recalculate, computes every run again; afterwards each change of a bundle's rows becomes
// work orders for the run's thread (the rows before and after it within the formula's look-back
// window too). Inside BeginUpdate/EndUpdate, and on a thread without a message queue, runs compute
// synchronously. A computed data set keeps its id across computations and saves. Runs of the
// experiment do not collect into it. The repository owns it; main thread only.
class ZCalculationMeasurement
    : public ZCommonCalculationHolder<ZDataMeasurementFace<ZData::ICalculationMeasurement>>,
      public ZData::IDataBundleOwner,
      public ICalculationThreadOwner,
      public ZDataAssociationContainer
{
public:
    static constexpr int32_t SourceType = 1007;
    static constexpr int32_t SensorMeasurementType = 1000;
    static constexpr int32_t ModelDataGroup = 3;
    // A formula over data sets it names, in place of runs.
    static constexpr int32_t MixedDataGroup = 10;
    // What saving keeps of an own data set (CalcDataType).
    enum CalcDataType : int32_t {
        // Computed: the attributes alone, the values come back by computing.
        CalcComputed = 0,
        // Computed, with the user's edit transactions, which come back once recomputed.
        CalcComputedWithEdits = 1,
        // The values themselves (snapshots, data sets loaded with values).
        CalcStored = 2,
        // Made by the user through the measurement: not saved by it.
        CalcNotSaved = 3
    };

    explicit ZCalculationMeasurement(const QUuid& euid);
    // Made before loading, which gives it its EUID.
    ZCalculationMeasurement();
    ~ZCalculationMeasurement() override;
    // Deleted for good: its runs stop first, as in the destructor, then its data sets go and the
    // deletion is heard while the whole calculation still answers (a calculation reading it releases
    // its runs through it). The cross-run and data-parameter kinds announce from their destructors.
    void AnnounceDeletedForGood() override;
    // The repository empties itself: bundle changes are ignored from now on and the inputs are no
    // longer followed.
    void SetMarkFlag() override;

    // Expression holder. The expression is not owned.
    void SetExpression(
        ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData) override;
    void RaiseCalculationSourceChanged() override;

    // Calculation.
    void CollectInputTokens(bool recursive, bool sensorsOnly, QList<ZDataToken>& tokens) override;
    // Computes every run again (with keep, not those holding edits or stored values); inside
    // BeginUpdate/EndUpdate it waits for the outermost EndUpdate.
    void Recalculate(bool keep) override;
    // Stops every run's thread, then the calculations hidden inside the formula; false when one was
    // still inside a row and had to be parked (the expression may go only once
    // ZCalculationThread::RunWhenParkedEnd runs).
    bool StopCalculations() override;
    void Rebuild() override { Recalculate(false); }
    // Computes every run again over the inputs as they were followed last, without looking at them
    // again; inside BeginUpdate/EndUpdate it waits for the outermost EndUpdate (which recalculates).
    void RefreshCalculation();
    void BeginUpdate() override { ++mUpdateDepth; }
    int32_t EndUpdate() override;
    void QueryFirstRunBundle(int32_t) override { }
    void RunWhenCalculationsEnd(std::function<void()> task) override;

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return mSourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return true; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    // The repository starts and stops only a calculation whose data sets follow the runs.
    bool TakesPartInCollection() const override { return mDataSetsTrackRuns; }
    bool IsCalculated() const override { return true; }
    double GetResolution() const override { return 1e-8; }
    // The independent variable: rows by index for an index-based formula, else the measurement's type.
    int32_t GetIndependentVariableType() const override;
    int32_t GetNaturalIndependentVariableType(const QUuid& dataSetId) const override;
    // Rows by index name no source; a model names the source of its x values, the model range at the
    // root of its input chain, with the type its run computes in (4 for a model, 0 without a run).
    int32_t GetDataSetNaturalIndependentVariable(const QUuid& dataSetId, QUuid& sourceId) const override;
    // The same for the measurement: 4 for a model, else 1 in time and 2 by index.
    int32_t GetNaturalIndependentVariable(QUuid& sourceId) const;
    // Where a model's x values come from: from the source, calculations of one input are followed to
    // that input's source, up to a model range or a source of another kind.
    QUuid FindRootIndependentSource(const QUuid& sourceId) const;
    // Evenly spaced when every input is (a pinned input: its data set); the interval is the largest of
    // the inputs'. A formula of one value has no spacing.
    bool IsFixedInterval() const override;
    double GetFixedInterval() const override;
    bool IsDataSetFixedInterval(const QUuid& dataSetId) const override;
    // A formula that reports one value over each run's rows (a statistic of the run, say).
    bool IsOneValuePerRun() const override;
    // A bundle aligning on time may take this measurement's rows as its time base.
    bool IsTimeReference() const override { return mTimeReference; }
    void SetTimeReference(bool reference) { mTimeReference = reference; }

    // The value monitors that show this calculation's current value; it is monitored while any does.
    void IncrementMonitorCount() { ++mMonitorCount; }
    void DecrementMonitorCount() { mMonitorCount = mMonitorCount > 0 ? mMonitorCount - 1 : 0; }
    int32_t GetMonitorCount() const { return mMonitorCount; }
    bool IsMonitored() const { return mMonitorCount > 0; }

    // Units set while someone listens: the formula is told that this source is changing, so that it
    // does not take the change for one of its inputs.
    void SetCustomUnitString(const QString& text, int32_t value) override;
    void SetGenericTypeAndUnit(int32_t type, int32_t unit, bool alsoDefault, int32_t value) override;
    void SetGenericType(int32_t type, const QString& unitText, int32_t value) override;

    // Saved form: the attributes of computed data sets (with their edits), stored data sets whole.
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;
    void CreateDataSet(QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber, const QUuid& givenId,
        const QString& name, int32_t indVarType, bool readOnly, IDataStorage* independentStorage,
        IDataStorage* dependentStorage, double zeroOffset) override;
    void CreateNumberedDataSet(
        QUuid& dataSetId, const QString& pattern, int32_t number, int32_t indVarType) override;
    int32_t GetCalcDataType(const QUuid& dataSetId) const
    {
        return mCalcDataTypes.value(dataSetId, CalcComputed);
    }
    int32_t GetMeasurementIndVarType() const { return mMeasurementIndVarType; }
    // As a kind's own saved form gives it.
    void SetMeasurementIndVarType(int32_t type)
    {
        mMeasurementIndVarType = type;
        mKnownIndVarType = GetIndependentVariableType();
    }
    // How the run bundles align the inputs' rows: 1 by index, 3 on the times of the master time source,
    // each input interpolated there (every input that reads runs has time as its independent variable).
    int32_t GetAlignmentMode() const { return mAlignmentMode; }
    // The run bundles' column of the times, -1 outside time mode.
    int32_t GetKeyColumn() const { return mKeyColumn; }
    // Whether its data sets follow the runs of an input; a model, and a formula over tables or fixed
    // data sets alone, has none that do.
    bool GetDataSetsTrackRuns() const { return mDataSetsTrackRuns; }
    // Every input is a trial parameter (or trial calculation) of a trial calculation: its data sets
    // are the trials', not the runs'.
    bool GetAllParameterInputs() const { return mAllParameterInputs; }
    // Edit transactions loaded and not yet applied again.
    int GetWaitingTransactionCount() const { return int(mLoadedTransactions.size()); }

    // Around a formula change: stored data sets are put aside (kept for undelete with keep) and the
    // edits of the runs being computed taken out; true when a stored data set was put aside.
    bool SnapshotStoredDataSets(bool keep);
    // Brings the last snapshot back: its stored data sets, and its edits re-applied once the runs hold
    // enough rows again. False when it held nothing.
    bool RestoreStoredDataSets();

    // Whoever deletes an own data set, its run's thread stops writing into it first.
    void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) override;
    // Own data sets come back with the runs of the inputs, not when the repository restores a run.
    void UndeleteDataSet(const QUuid&) override { }

    // Storages of an own data set: an index for rows by index; in time, while the formula samples by
    // hand and the run's bundle has a sampling record, equally spaced at the run's period, and over
    // columns that are all equally spaced at one interval, at that interval; else values.
    using ZCommonCalculationHolder::CreateStorages;
    void CreateStorages(
        const QUuid& dataSetId, IDataStorage*& independentStorage, IDataStorage*& dependentStorage);
    // Fresh storages for an own data set whose independent storage no longer suits its run.
    void ResetDataSetStorage(ZDataSet& dataSet);
    // The period of the run's bundle from its sampling record, only while the formula samples by hand;
    // the record's second value becomes the run's sample period. False without a period.
    bool GetRunPeriod(const QUuid& dataSetId, double& period);
    // The interval of the run's columns (its time column aside) when each is equally spaced at the same
    // one and the formula gives a value per row; false otherwise.
    bool GetColumnsInterval(const QUuid& dataSetId, double& interval) const;
    // Set from the formula each time the inputs are followed: whether it samples by hand.
    bool GetSamplePeriodMode() const { return mSamplePeriodMode; }
    // The run's sample period; 0 without a run record.
    double GetDataSetInterval(const QUuid& dataSetId) const override;

    // A run of the experiment that starts is computed once its inputs have it (later, while actions
    // are batched); only a calculation whose data sets follow runs heeds starts and stops.
    int32_t StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime, bool flag) override;
    void StartCollectionShort(
        const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode) override;
    // A resumed run selects no data set of a calculation.
    void ResumeCollection(const QUuid&, int32_t) override { }
    // The recording mode follows the repository's only out of a pre-start.
    void StartTimedCollection(double startTime, double secondTime, int32_t mode, double stopTime) override;
    void StopCollection(double endTime) override;
    // Whether the run can be computed now: false with waiting > 0 while inputs still lack it. The data
    // set computed takes calculationId.
    bool ResolveRunDataSets(
        const QUuid& runId, int32_t group, int32_t number, int32_t& waiting, QUuid& calculationId);
    // Runs matched to tables by number: the data set of each input for group and number (pinned, fixed,
    // else the input's of that group and number) recorded under the own data set's id (a new one when
    // there is none), which is answered; null when an input has none.
    QUuid TrackDataSets(int32_t group, int32_t number);
    // The input data sets recorded for an own data set, by input position; empty when none are.
    QVector<QUuid> GetTrackedDataSets(const QUuid& dataSetId) const
    {
        return mTrackedDataSets.value(dataSetId);
    }
    // Beside an input that follows runs, a table of several data sets that does not: each run reads the
    // table's data set of its number, else its newest one numbered below, and moves on to another as
    // the table changes, the other runs left alone.
    bool GetFollowsLatestDataSets() const { return mFollowsLatest; }
    // The table's newest data set that runs follow; null when it is not followed.
    QUuid GetFollowedDataSet(const QUuid& tableId) const { return mFollowedDataSets.value(tableId); }
    // Records, for the own data set of that id, the data set each input gives the run of that number;
    // false (nothing recorded) when some input has none.
    bool TrackLatestDataSets(const QUuid& dataSetId, int32_t number);
    // The run of the own data set reads dataSetId at that input position from now on: computed again
    // (a run holding edits or stored values keeps them).
    void RefollowRun(const QUuid& ownId, int32_t number, int position, const QUuid& dataSetId);
    void CreateAndComputeDataSet(const QUuid& runId, int32_t group, int32_t number, bool live);
    // An input's data set of that run came back; one the formula is pinned to builds it again.
    void CreateAndComputeDataSetForRun(const QUuid& runId, int32_t group, int32_t number);
    // The runs are matched to data sets typed in by number from now on; the first pending run without
    // a record records the first free input's typed data set of its number (the other inputs' are
    // recorded when its computation is made).
    void TrackUserEnteredRuns();
    // Whether runs are matched to data sets typed in by their numbers.
    bool GetRunMapping() const;
    // With the calculation services registered, an input that changed how many data sets it keeps: a
    // formula that the check leaves unusable loses every run and data set, any other is built again.
    void ReconsiderCalculation();
    static constexpr int32_t InputUndeletedAction = 3;
    static constexpr int32_t RunStartedAction = 4;
    bool IsSamePendingEvent(
        const PendingDataSetEvent* queued, const PendingDataSetEvent* added) const override;
    void RaisePendingAction(PendingDataSetEvent& event) override;

    // Bundle owner.
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    bool OnWorkOrderCompleted(
        ZData::IDataBundlenD* bundle, ZDataSet* dataSet, uint32_t first, uint32_t last) override;

    // The inputs' runs: a run of the first input that reads a column gets a computed data set, which
    // goes (kept for undo when the run is) and comes back with it; a run that another input gets or
    // loses is computed again.
    void OnDataSetAdded(ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args) override;
    void OnDataSetDeleted(ZDataAssociation& association, ZData::ZDataSetDeletedEventArgs& args) override;
    void OnDataSetUndeleted(ZDataAssociation& association, ZData::ZDataSetUndeletedEventArgs& args) override;
    void OnBaseUnitChanged(ZDataAssociation&, ZData::ZUnitChangedEventArgs&) override { }
    void OnDefaultUnitChanged(ZDataAssociation&, ZData::ZUnitChangedEventArgs&) override { }
    // A run pinned in the formula was recorded again under its number: the formula reads the new one.
    void OnDataSetReplaced(ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args) override;
    // Whether an input keeps a data set per run decides how its data sets are matched to the runs: every
    // run is matched again.
    void OnDataSetsTrackRunsChanged(ZDataAssociation&, ZData::ZDataSetsTrackRunsChangedEventArgs&) override;
    // A value an input gives once per run (or trial) changed: the runs reading it are computed again.
    void OnSingletonValueChanged(
        ZDataAssociation&, ZData::ZDataSetSingletonValueChangedEventArgs& args) override;
    // A formula over trial parameters alone computes one data set per trial: a trial added or back
    // gets its data set computed, a deleted one loses it.
    void OnTrialAdded(ZDataAssociation& association, ZData::TrialEventArgs& args) override;
    void OnTrialDeleted(ZDataAssociation& association, ZData::TrialEventArgs& args) override;
    void OnTrialUndeleted(ZDataAssociation& association, ZData::TrialEventArgs& args) override;
    // An input source that goes takes the computed runs with it (a hidden calculation's only empties
    // them); once it and every other input are back the calculation is built again.
    void OnSourceDeleted(ZDataAssociation& association, ZData::ZDataSourceDeletedEventArgs& args) override;
    void OnSourceUndeleted(
        ZDataAssociation& association, ZData::ZDataSourceUndeletedEventArgs& args) override;
    // The value an input gives once per run changed: that run is computed again with it.
    void OnDataSetChanged(
        ZDataAssociation& association, ZDataSet& dataSet, ZData::ZDataChangedEventArgs& args) override;
    void OnDataSetCleared(ZDataAssociation&, ZDataSet&, ZData::ZDataChangedEventArgs&) override { }
    // Inputs that write frames (a triggered stream): the run of the same id starts its next frame with
    // the first input that starts one, and completes it once every input completed theirs and the
    // frame's rows are computed from them.
    void OnDataSetFrameStarted(ZDataAssociation& association, ZDataSet& dataSet) override;
    void OnDataSetFrameCompleted(ZDataAssociation& association, ZDataSet& dataSet) override;

    // Computes every row of the run again with the single-value inputs of now.
    void RecomputeRun(const QUuid& dataSetId);
    // While the run's thread writes into it.
    bool IsDataSetBusy(const QUuid& dataSetId) const;
    int GetRunRecordCount() const { return int(mRunRecords.size()); }
    // Whether the runs follow data typed in: a table's numbered data sets decide them, or (walking the
    // free inputs) one such input does with anyInput, or every input is one or gives a single data
    // set. inputTracksRuns, when given, says whether a free input follows runs.
    bool IsUserDataDriven(bool anyInput, bool walk, bool* inputTracksRuns = nullptr) const;
    ZData::IDataBundlenD* GetRunBundle(const QUuid& dataSetId) const;

protected:
    // Called after a run's computation started and after each applied work order.
    virtual void OnRunComputationStarted(ZData::IDataBundlenD*, const QUuid&) { }
    // Saved attributes of the two data sets with fixed ids (of the data-parameter calculations); a
    // run summary's row per run (under the runs' fixed id) is made again, its rows from its runs.
    virtual void LoadFixedDataSetAttributes(const QDomElement& element, bool allRuns);
    // One data set this measurement should have: the run it follows.
    struct PendingDataSet
    {
        QUuid mDataSetId;
        int32_t mDataGroup = 1;
        int32_t mDataGroupNumber = 0;
    };
    // Deletes every own data set for good; 0.
    virtual int32_t RemoveAllDataSets(int32_t reason);
    // Lets the repository delete a run's bundle, its inputs first.
    virtual void ReleaseRunBundle(ZData::IDataBundlenD* bundle, const QUuid& dataSetId);
    // The data sets that should exist: the key input's data sets of its data group.
    virtual void BuildPendingDataSets(bool keepSingle);
    // The data group the bound formula gives the measurement.
    int32_t ExpressionDataGroup() const;
    // The id of the one data set of a formula without a free input.
    QUuid SingleDataSetId(bool keepSingle);
    // Without a formula: no inputs, no runs, no data.
    virtual void ClearCalculation();
    virtual void OnCalculationCleared() { }
    virtual bool UsesDataParameters() const { return false; }
    virtual bool IsDataParameterInput(const ZCalcSymbolBinding&) const { return false; }
    // The data group of the input's data sets that runs are computed from.
    virtual int32_t GetInputDataGroup(ZData::IDataMeasurement*) const { return 1; }
    // Replaces the list with the own data sets that runs are computed into: runs, runs of tables and
    // the model.
    virtual void ListOwnDataSets(QList<PendingDataSet>& list);
    // Matches the own data sets to the pending ones by data group and number, whatever their ids: a
    // match is computed again (with keepData, one holding edits or stored values keeps them), a pending
    // one without a match is taken back from the deleted ones or made, and a plain computed one
    // without a match is dropped, kept for undelete; edited, stored and the user's own stay.
    void SyncDataSetsWithRuns(bool keepData);
    // The list BuildPendingDataSets fills.
    QList<PendingDataSet>& PendingDataSets() { return mPendingDataSets; }

    // For the calculated data parameters, which differ in their type alone.
    ZCalculationMeasurement(const QUuid& euid, int32_t sourceType);
    // The undelete of the measurement base, and the data set followed again.
    void UndeleteOwnDataSet(const QUuid& dataSetId);
    // A new bundle of the repository for a run; null when it gives none.
    virtual ZData::IDataBundlenD* NewRunBundle();

private:
    // Computes the run's rows into the own data set of that group and number (made when missing) from
    // the inputs' data sets of the run, or those they are pinned to.
    // With keep, a run holding edits or stored values is not computed again.
    // True when the run was cleared and computed again.
    // A run that cannot get a bundle makes and restores no data set; revived is the id of a data set
    // kept for undo that comes back for the run once it can be computed.
    bool ComputeRun(const ZDataSet& run, int32_t group, int32_t number, bool keep = false,
        const QUuid& revived = QUuid());
    // Empties the run's data set into fresh storages and queues every row its bundle holds.
    void StartRunComputation(CalculationRunRecord& record, ZDataSet& target);
    // Names an own data set after the key input's data set of its run; a run keeps its name, and one
    // whose key data set is gone takes the placeholder of a calculated set.
    void NameDataSet(ZDataSet& dataSet, const QUuid& dataSetId);
    // The data set of the first input fixed to one (pinned, or an untracked table's only data set), null
    // when none is.
    ZDataSet* FixedDataSet() const;
    // The ids of every own data set, two of one group and number included.
    QList<QUuid> AllOwnDataSetIds() const;
    // Null, with noBundle set, when the repository gives no bundle.
    CalculationRunRecord* CreateRunComputation(const ZDataSet& run, const QUuid& ownId, bool& noBundle);
    // The same for a run known by its id, number, name and independent-variable type alone, before
    // its data set exists.
    CalculationRunRecord* CreateRunComputation(const QUuid& runId, int32_t number, const QString& runName,
        int32_t indVarType, const QUuid& ownId, bool& noBundle, int32_t group = DataGroupRun);
    // The data set an input gives the run of that number: pinned, its one data set, a table's matched
    // one, else its run; null when it has none.
    ZDataSet* InputDataSetForRun(
        const ZCalcSymbolBinding& binding, int index, int32_t number, int32_t group = DataGroupRun) const;
    bool InputsHaveRun(int32_t number, int32_t group = DataGroupRun) const;
    // Whether a data set the formula is pinned to is gone (or its source).
    bool PinnedDataSetMissing() const;
    void DropRunRecord(const QUuid& dataSetId);
    void DropAllRunRecords();
    // One value per input: the single-value inputs' values for the run, unset for bundle columns.
    QVector<ZDataValue> CollectSingleValueInputs(const ZDataSet& own);
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);
    // The rows a change of the bundle recomputes reach back to row 0 (and on to the last) when the
    // formula asks for it; true then.
    bool WidenToEarlierRows(
        ZDataSet& own, const ZData::ZBundleDataChangedEventArgs& args, int32_t& first, int32_t& last) const;
    // A run bundle's column changed unit: the formula's input on that column is told, when the unit
    // stays of its family.
    void OnInputUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args);
    // One association per input source; the first that reads a column decides the runs.
    void AnalyzeInputs();
    void PlaceInputColumns(QList<ZCalcSymbolBinding>& bindings);
    // An input that gives one value per run (or trial) is read beside the run's rows, not as a column.
    bool IsSingleValueInput(const ZCalcSymbolBinding& binding) const;
    // After the inputs are followed: when every input gives a single value, which decides the runs
    // (a trial calculation over trial parameters alone computes the trials instead).
    void ClassifySingleValueInputs(const QList<ZCalcSymbolBinding>& bindings);
    // A formula over parameters alone: a trial calculation over trial parameters gives every trial the
    // key trial parameter has its computed data set; any other formula every run the key run
    // parameter has, or over trial parameters every run of the experiment. The computed ones of trials
    // or runs gone go (kept for undelete). False for any other formula.
    bool SyncParameterDataSets(bool keep);
    // Every input a parameter, outside a trial calculation over trial parameters: runs are computed.
    bool ParameterRunsOnly() const;
    // The data set of that trial or run, taken, undeleted or made, computed from the single values
    // of now.
    bool ComputeSingleValueRun(const QUuid& id, int32_t group, int32_t number, bool keep);
    bool IsFollowedBy(const ZDataAssociation& association) const;
    // The input's value for the run (a trial's value for each of its runs); unset when it has none.
    ZDataValue ReadSingleValueInput(ZData::IDataMeasurement& input, const ZDataSet& own) const;
    // Runs the change of this source's unit inside the formula's source-changing bracket.
    void ChangeUnit(const std::function<void()>& change);
    // A calculated input whose independent variable changes (time or index) changes how the runs
    // align: the calculation is built again.
    void FollowInputTypes(const QList<ZCalcSymbolBinding>& bindings);
    void StopFollowingInputTypes();
    void OnInputIndependentVariableTypeChanged(
        ZData::IDataMeasurement& input, ZData::ZIndependentVariableTypeChangedEventArgs& args);
    // Tells the listeners when the independent variable changed since before.
    void RaiseIndependentVariableTypeChange(int32_t before);
    // The formula's inputs, without the time input this measurement added to it.
    void InputBindings(QList<ZCalcSymbolBinding>& bindings) const;
    // Aligns the runs on time when every input reading runs is in time: the formula is told where the
    // times are (the master time source, a column of its own unless an input reads it).
    void ChooseAlignment(const QList<ZCalcSymbolBinding>& bindings);
    // Takes back the time input given to the formula.
    void RemoveTimeInput();
    void LowerInputUseCounts();
    // What the destructor and a deletion for good share: stop following, lower the use counts, let
    // the associations and run records go.
    void ReleaseForDeletion();
    // The data set an input is fixed to: its binding's, else the one kept for its index; null when none.
    QUuid FixedDataSetId(const ZCalcSymbolBinding& binding, int index) const;
    // Raises DataSetsTrackRunsChanged when it changes.
    void SetDataSetsTrackRuns(bool track);
    // A model formula (the model group, no runs followed) binds its one data set; false for any other
    // formula.
    bool BindModel();
    // A model over a range it can walk computes its rows over its one input's only (or pinned) data
    // set, under that data set's id.
    void BindModelToInput();
    // A model over a range it cannot walk (open or endless) computes each value when asked, over the
    // span of its input: a model range or a calculated measurement.
    void BindModelToSource();
    // The one data set of a model under that id, every other own data set removed; with a null id
    // none. The storages are taken over (deleted when not used).
    void InstallModelDataSet(const QUuid& dataSetId, IDataStorage* independent, IDataStorage* dependent);
    // A model computed when asked reads its values through the formula: before the formula is
    // replaced, its data set (also one kept for undo) gives up that storage for an empty one.
    void ReleaseModelEvaluation();
    // A data set of an untracked table came or went: every run is matched again (only the runs whose
    // table data set changes, while runs follow the latest); false for other inputs.
    bool FollowTableChange(ZDataAssociation& association);
    // Whether runs follow the latest data sets of tables, and which: forgets the recorded data sets of
    // computed runs (before the runs are matched) or records those of runs without (after).
    void PrepareFollowingLatest();
    void RecordFollowedDataSets();
    // Moves each run whose table data set changed on to its new one; false when runs should be matched
    // again instead (they no longer follow the latest, or a run lost every table data set).
    bool RefollowRuns();
    ZData::IDataMeasurement* KeyInput() const;
    // The position of the first input read through the association; -1 when it is not one of ours.
    int InputIndexOf(const ZDataAssociation& association) const;
    // The association's source keeps no data set per run, is read by an input before the time input
    // this measurement added, and now keeps exactly count data sets.
    bool HoldsDataSetCount(const ZDataAssociation& association, int count) const;
    // A source that is not in the repository (yet) but that an import knows of counts as its answer
    // says: a source following runs or one of several data sets may decide the runs.
    void CountImportedInput(const ZCalcSymbolBinding& binding);
    // While an import holds this measurement back, its data sets are not matched to runs.
    bool IsHeldBack() const;
    // Every run record dropped, and every own data set removed; a hidden calculated input's runs come
    // back with it, so they are only emptied.
    void LoseAllRuns(bool hiddenInput);
    // Whether an input of that source (any, with a null one) is pinned to the data set, or reads it as
    // its one data set.
    bool ReadsAsFixed(const QUuid& sourceId, const QUuid& dataSetId) const;
    // The own data sets of the inputs as followed: matched to the runs and computed, made or dropped.
    void ComputeDataSets(bool keep);
    // An input that follows runs is data typed in, or a calculation that has such an input.
    bool HasUserEnteredInput() const;
    // Computes the key input's run of that group and number, if it has one.
    bool ComputeRunOf(int32_t group, int32_t number, const QUuid& revived = QUuid());
    // Every own data set, made or loaded, passes through here.
    void AttachDataSet(ZDataSet* dataSet);
    void OnOwnDataSetChanged(ZData::IDataRead& reader, ZData::ZDataChangedEventArgs& args);
    static constexpr int SettingsChange = 4;
    void OnExpressionChanged(
        ZCalculationSupport::ICalculationExpression& expression, ZExpressionChangedEventArgs& args);
    // Applies the data set's waiting edits once it holds every value they touch.
    void ApplyWaitingTransactions(ZDataSet& dataSet);
    // A formula over sensors: the run of a recording becomes the current data set, collecting (live)
    // or computing.
    void MarkRunCollecting(ZDataSet* own, bool live);
    void OnManualSamplingTargetsChanged(
        ZData::IRepository& repository, const ZData::ManualSamplingTargetsChangedEventArgs& args);
    void StopFollowingTargets();
    // Own data sets of this kind whose rows go by index keep an index as independent values.
    bool RowsAreIndexed() const;
    // Completes the run's frame once every input completed theirs and the rows the bundle handed over
    // for it are written; false while it waits.
    bool CompleteComputedFrame(ZDataSet& own);
    // The data set of a row per run of a run summary, when one was asked for, written again from the
    // runs' values.
    void RefreshRunValues();
    // The bundle mode that hands over whole frames.
    static constexpr int FramesBurstMode = 1;

    int32_t mSourceType = SourceType;
    int32_t mUpdateDepth = 0;
    bool mRecalculationPending = false;
    // While a formula is bound: the binding announces the change of the independent variable once.
    bool mHoldTypeChanges = false;
    // The independent variable as last bound, recalculated or loaded.
    int32_t mKnownIndVarType = 2;
    bool mTimeReference = false;
    int32_t mMonitorCount = 0;
    bool mDataSetsTrackRuns = true;
    bool mAllParameterInputs = false;
    bool mDeleting = false;
    bool mSamplePeriodMode = false;
    std::map<QUuid, std::unique_ptr<CalculationRunRecord>> mRunRecords;
    // The runs' threads evaluate the one expression in turn: its per-run state is not theirs to share.
    // The main thread holds it too for what reads or writes that state or the bindings the workers read.
    std::shared_ptr<std::mutex> mEvaluationLock = std::make_shared<std::mutex>();
    template <typename Access> auto UnderEvaluationLock(Access&& access) const
    {
        std::lock_guard<std::mutex> lock(*mEvaluationLock);
        return access();
    }
    std::vector<std::unique_ptr<ZDataAssociation>> mAssociations;
    QUuid mKeyInput;
    // Per input: the one data set it gives every run; null where it follows runs or is pinned.
    QVector<QUuid> mInputDataSets;
    // Own data sets deleted for undo with the key input's run, by that run's id.
    QMap<QUuid, QUuid> mDeletedRuns;
    QList<PendingDataSet> mPendingDataSets;
    int32_t mMeasurementIndVarType = 2;
    // What the measurement's x values naturally are (1 time, 2 index, 4 a model's source) and, for a
    // model, the source they come from.
    int32_t mNaturalIndVarType = 2;
    QUuid mNaturalIndependentSource;
    // The model data set whose values the formula computes when asked.
    QUuid mEvaluatedModel;
    int32_t mAlignmentMode = 1;
    int32_t mKeyColumn = -1;
    // The position of the time input added to the formula, -1 when none was.
    int32_t mTimeColumnInput = -1;
    QMap<QUuid, int32_t> mCalcDataTypes;
    std::map<QUuid, std::unique_ptr<ZDataTransactionHolder>> mLoadedTransactions;
    // What a formula change put aside.
    struct SnapshotRecord
    {
        QList<QUuid> mStored;
        std::map<QUuid, std::unique_ptr<ZDataTransactionHolder>> mTransactions;
    };
    std::vector<SnapshotRecord> mSnapshotStack;
    // The run that started before all of its inputs had it; it is computed when the last one does.
    struct WaitingRun
    {
        QUuid mRunId;
        int32_t mDataGroup = 1;
        int32_t mDataGroupNumber = 0;
        int32_t mCount = 0;
    };
    WaitingRun mWaitingRun;
    // Following the repository's targets of sampling by hand during a recording; a change of them
    // takes the sampled row again.
    bool mFollowingTargets = false;
    bool mResetPending = false;
    // Own data set id -> the input data sets it is computed from, by input position.
    QMap<QUuid, QVector<QUuid>> mTrackedDataSets;
    bool mFollowsLatest = false;
    // Runs matched to data sets typed in by number, though no table decides them.
    bool mRunMapping = false;
    // The key input is a source an import knows of, whose data sets follow runs.
    bool mImportedKeyTracksRuns = false;
    // Table source -> its newest data set, while runs follow the latest.
    QMap<QUuid, QUuid> mFollowedDataSets;
    // Sensor inputs whose use count this calculation raised (sampling by hand), once per input.
    QList<QUuid> mCountedInputs;
    // Calculated inputs whose independent-variable changes this calculation follows.
    QList<QUuid> mTypeFollowedInputs;
    // What each association follows, noted when made: a source deleted for good may not be asked.
    struct FollowedInput
    {
        QUuid mSourceId;
        bool mHiddenCalculation = false;
        // The first input reading the source.
        int mInputIndex = -1;
    };
    QMap<const ZDataAssociation*, FollowedInput> mFollowedInputs;
    // Runs whose bundle handed over a frame, by own data set id: the rows to write before the run's
    // frame completes.
    QMap<QUuid, uint32_t> mFramesToComplete;
};
