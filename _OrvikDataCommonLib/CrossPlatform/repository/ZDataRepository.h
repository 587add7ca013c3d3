#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IReferenceCacheServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurementServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ICalculationSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/CollectionState.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/subsystems/IMajorSubsystem.h"
#include "framework/core/timers/ZTimer.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>

class KeptSourceEntries;
class QByteArray;
class QDateTime;
class SurrogateTimeSync;
class ZDataBundle;
class ZDataMeasurement;
class ZDataTimer;
class ZIndexMeasurement;
class ZTimeMeasurement;
class ZWavelengthMeasurement;
class ZDataSet;
class ZDataParameterManager;
class ZDataSource;
class ZDataSummaryDefinition;
class ZExperimentalConstant;
class ZSensorMeasurement;
class ZTimerElapsedEventArgs;

namespace ZData {
class IIndependentMeasurement;
class ZDataReplayTimeUpdatedEventArgs;
} // namespace ZData

namespace Korvel {
class IInterface;
class IMeasurement;
class ISensor;
class IVideoMeasurement;
class IVideoSensor;
} // namespace Korvel

// The experiment's data store: the one repository of the process owns every data source of the open
// experiment, finds it by EUID, registers new ones and removes them, keeps the experiment's well-known
// names and reports storage failures. It lives from start-up to shut-down and is emptied, not destroyed,
// for a new experiment. It answers the data model's questions about sources, measurements, caches and
// reference columns, registering itself for them. Main thread only; its timers elapse there.
class ZDataRepository : public ZData::IRepository,
                        public ZData::IRepositoryRunControl,
                        public ZData::IRepositoryTrialControl,
                        public ZEventHandlerHost,
                        public IMajorSubsystem,
                        public IDataSourceServices,
                        public IDataMeasurementServices,
                        public ICalculationSourceServices,
                        public IReferenceCacheServices
{
public:
    // The well-known names: placeholders until start-up gives their localised texts.
    enum WellKnownName {
        SenseAndControlGroupName,
        IndexGroupName,
        FrequencyGroupName,
        ClockGroupName,
        UserEnteredDataGroupName,
        CalculationsGroupName,
        ExperimentConstantsGroupName,
        VideoGroupName,
        SpareGroupName,
        PreviewDataSetName,
        CrossRunName,
        CrossRunStandardDeviationName,
        CalibrationRunName,
        VideoAnalysisGroupName,
        HistogramGroupName,
        BinsNamePattern,
        CountsNamePattern,
        FFTNamePattern,
        FrequencyNamePattern,
        UserClockTimeNamePattern,
        PredictionSetNamePattern,
        PreparingDataText,
        WellKnownNameCount
    };
    static constexpr int32_t ManualRecordingMode = 2;
    // Element of the selection manager in the repository's section.
    static const QString SelectionManagerElement;

    // Creates the instance unless it exists, and initialises it once: unit groups from the catalog,
    // the selection manager, timers.
    static void CreateInstance();
    // Null before CreateInstance and after DestroyInstance.
    static ZDataRepository* Instance();
    static void DestroyInstance();
    static ZData::IRepositoryRunControl* RunControl();
    static ZData::IRepositoryTrialControl* TrialControl();

    ZDataRepository(const ZDataRepository&) = delete;
    ZDataRepository& operator=(const ZDataRepository&) = delete;
    ~ZDataRepository() override;

    // Major subsystem.
    void Initialize() override;
    void Reset() override;
    // What the destructor does before the members go: timers stopped, queued objects and every
    // source destroyed.
    void Cleanup() override;

    // Repository face.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void SetIndexGroupName(const QString& text) override { mNames[IndexGroupName] = text; }
    void SetFrequencyGroupName(const QString& text) override { mNames[FrequencyGroupName] = text; }
    void SetClockGroupName(const QString& text) override { mNames[ClockGroupName] = text; }
    void SetUserEnteredDataGroupName(const QString& text) override
    {
        mNames[UserEnteredDataGroupName] = text;
    }
    void SetSenseAndControlGroupName(const QString& text) override
    {
        mNames[SenseAndControlGroupName] = text;
    }
    void SetCalculationsGroupName(const QString& text) override { mNames[CalculationsGroupName] = text; }
    void SetExperimentConstantsGroupName(const QString& text) override
    {
        mNames[ExperimentConstantsGroupName] = text;
    }
    void SetVideoGroupName(const QString& text) override { mNames[VideoGroupName] = text; }
    void SetSpareGroupName(const QString& text) override { mNames[SpareGroupName] = text; }
    void SetPreviewDataSetName(const QString& text) override { mNames[PreviewDataSetName] = text; }
    void SetCrossRunName(const QString& text) override { mNames[CrossRunName] = text; }
    void SetCrossRunStandardDeviationName(const QString& text) override
    {
        mNames[CrossRunStandardDeviationName] = text;
    }
    void SetCalibrationRunName(const QString& text) override { mNames[CalibrationRunName] = text; }
    void SetVideoAnalysisGroupName(const QString& text) override { mNames[VideoAnalysisGroupName] = text; }
    void SetBinsNamePattern(const QString& text) override { mNames[BinsNamePattern] = text; }
    void SetCountsNamePattern(const QString& text) override { mNames[CountsNamePattern] = text; }
    void SetFFTNamePattern(const QString& text) override { mNames[FFTNamePattern] = text; }
    void SetFrequencyNamePattern(const QString& text) override { mNames[FrequencyNamePattern] = text; }
    void SetUserClockTimeNamePattern(const QString& text) override
    {
        mNames[UserClockTimeNamePattern] = text;
    }
    void SetPredictionSetNamePattern(const QString& text) override
    {
        mNames[PredictionSetNamePattern] = text;
    }
    void SetPreparingDataText(const QString& text) override { mNames[PreparingDataText] = text; }
    void SetTimeAutoText(const QString& text) override;
    void SetUserEnteredRunNameText(const QString& pattern) override;
    void SetTimeText2(const QString& text) override;
    void SetTimeText4(const QString& text) override;
    void SetTimeText3(const QString& text) override;
    void SetTimeText1(const QString& text) override;
    void SetTimeSymbolText(const QString& text) override;
    void SetFrequencyText(const QString& text) override;
    void SetModelText(const QString& text) override;
    void SetSetText(const QString& text) override;
    void SetRangeText(const QString& text) override;
    void SetUnitSystem(int32_t unitSystem) override { mUnitSystem = unitSystem; }
    int32_t GetUnitSystem() const override { return mUnitSystem; }
    int32_t CountVisibleSourcesOfType(int32_t type) override;
    QString GetSourceNameByConvention(ZData::IDataSource* source) override;
    bool VisitEntries(ZData::IVisitableEntries* entries, int32_t first, int32_t second) override;
    void ConstructDataSummary(ZDataSummary* node, const ZDataSummaryDefinition* definition, int32_t mode,
        int32_t dataSetFilter, int32_t genericType, int32_t unit,
        const QList<int32_t>& excludedGenericTypes) override;
    ZData::IMultiMeasurementDataTransport* CreateRunDataTransport(
        int32_t runNumber, bool noLimit, int32_t limit) override;
    ZData::IMultiMeasurementDataTransport* CreateTargetDataTransport(
        int32_t runNumber, bool noLimit, const QMap<QUuid, int32_t>& nextRows) override;
    ZData::IMultiMeasurementDataTransport* CreateEmptyDataTransport() override;
    void RaiseReplayTimeUpdated(const ZDataValue& time) override;
    void AddTimeSync(ZData::IDataTimeSyncAndControl* sync) override;
    void RemoveTimeSync(ZData::IDataTimeSyncAndControl* sync) override;
    bool IsCollecting() const override { return mCollectionState.mRecordingMode != 0; }
    int32_t GetRecordingMode() const override { return mCollectionState.mRecordingMode; }
    bool IsReplaySetupInProgress() const override { return mReplaySetupInProgress; }
    ZData::IDataSource* GetDataSource(const QUuid& euid) override;
    ZData::IDataSource* GetDeletedDataSource(const QUuid& euid) override;
    ZData::IDataSource* GetVideoDataSource(const QUuid& euid) override;
    ZData::IDataSource* GetDataSetSource(const QUuid& euid) override;
    ZData::ISensorMeasurement* GetSensorMeasurement(const QUuid& euid) override;
    ZData::ISingleValueDataSource* GetSingleValueSource(const QUuid& euid) override;
    ZData::IDataMeasurement* GetVideoAnalysisMeasurement(const QUuid& euid) override;
    ZData::IDataMeasurement* GetMeasurement(const QUuid& euid) override;
    ZDataSet* GetSourceDataSet(const QUuid& euid, const QUuid& dataSetId) override;
    uint32_t SetDataSetStartValue(const QUuid& euid, const QUuid& dataSetId, double value) override;
    uint32_t ShiftDataSetStartValue(const QUuid& euid, const QUuid& dataSetId, double delta) override;
    void AddConstantDefinition(int32_t id, const QString& name, const QString& symbol,
        const ZDataValue& value, const QString& unitText) override;
    void AddConstantDefinitionWithUnit(int32_t id, const QString& name, const QString& symbol,
        const ZDataValue& value, int32_t genericType, int32_t unit) override;
    ZDataToken CreateConstantWithUnitText(
        const QString& name, const ZDataValue& value, bool userDefined, const QString& unitText) override;
    ZDataToken CreateConstant(const QString& name, const ZDataValue& value, bool userDefined) override;
    ZDataToken CreateUserEnteredDataWithId(
        const QString& name, int32_t column, int32_t kind, const QUuid& euid) override;
    ZDataToken CreateUserEnteredData(
        const QString& name, int32_t column, int32_t kind, int32_t spare) override;
    ZDataToken CreateUserEnteredDataInGroup(
        const QString& name, int32_t column, int32_t dataGroup, int32_t kind) override;
    ZDataToken CreateSenseAndControlMeasurement(
        const QString& name, int32_t first, int32_t second, int32_t third, const QUuid& euid) override;
    ZDataToken CreateClockTimerMeasurement(bool tracksRuns, bool useFixedLengthDataSets) override;
    ZDataToken CreateVideoAnalysisMeasurement(int32_t genericType, const QString& name,
        const QString& objectName, int32_t independentVariableType, Korvel::IVideoSensor* videoSensor,
        const void* analysisObject) override;
    ZDataToken CreateConfigurableMeasurement(const QString& name, int32_t genericType, int32_t dataGroup,
        int32_t storageKind, int32_t valueKind, int32_t independentVariableType,
        int32_t naturalIndependentType, bool singleDataSet, bool tracksRuns, int32_t spare,
        bool saveWithExperiment) override;
    ZDataToken CreateSensorMeasurement(ZData::IDataSource* source, const QString& name) override;
    ZDataToken CreateDataParameterMeasurement(const QUuid& parameterId) override;
    void CreateCrossRunMeasurements(const QUuid& sourceId, const QString& name) override;
    ZData::IDataMeasurement* NewCalculationOfType(
        const QString& name, int32_t type, const QUuid& euid) override;
    ZData::IDataMeasurement* NewCalculationWithId(const QString& name, const QUuid& euid) override;
    ZData::IDataMeasurement* NewCalculation(const QString& name) override;
    ZData::ISingleValueDataSource* NewImmediateCalculationWithId(
        const QString& name, const QUuid& euid) override;
    ZData::ISingleValueDataSource* NewImmediateCalculation(const QString& name) override;
    ZData::IDataMeasurement* NewModelRange(
        const QString& name, double low, double high, int32_t points) override;
    ZData::IDataSource* NewVideoDataSource(const QString& name) override;
    ZDataToken CreateVideoSnapshotSource(const QString& name, bool noSensor) override;
    void AddDataSource(ZData::IDataSource* source) override;
    bool DeleteDataSource(const QUuid& euid, bool keepForUndo) override;
    bool UndeleteDataSource(const QUuid& euid) override;
    bool IsRunDataSetId(const QUuid& dataSetId) override;
    bool HasAlternativeUnitSensor() override;
    ZData::IDataBundle* CreateBundle1D(ZData::IDataBundleOwner* owner) override;
    ZData::IDataBundle* CreateBundle2D(ZData::IDataBundleOwner* owner) override;
    ZData::IDataBundle* CreateBundlenD(ZData::IDataBundleOwner* owner) override;
    ZData::IDataBundle* CreateBundleFFT(ZData::IDataBundleOwner* owner) override;
    ZData::IDataBundle* CreateBundleHistogram(ZData::IDataBundleOwner* owner) override;
    ZData::IDataBundle* CreateBundleCurveFit(ZData::IDataBundleOwner* owner) override;
    void DeleteBundle(ZData::IDataBundle* bundle) override;
    // Whether the bundle is one of the repository's, not yet let go of.
    bool HoldsBundle(const ZData::IDataBundle* bundle) const;
    // The sampling record of one of the repository's bundles: its period and a second value, kept
    // until the bundle goes. False, and nothing kept, for a bundle the repository does not hold.
    bool SetBundleSamplingRecord(const ZData::IDataBundle* bundle, double period, double secondValue);
    // False, both values 0, when the bundle has no record.
    bool GetBundleSamplingRecord(const ZData::IDataBundle* bundle, double& period, double& secondValue) const;
    ZDataToken GetDataSetTokenByName(const QUuid& euid, const QString& dataSetName, int32_t unit) override;
    ZDataToken GetDataSetTokenWithUnit(const QUuid& euid, const QUuid& dataSetId, int32_t unit) override;
    ZDataToken GetDataSetToken(const QUuid& euid, const QUuid& dataSetId) override;
    ZDataToken GetMasterTimeToken() override;
    ZDataToken GetMasterDateTimeToken() override;
    ZDataToken GetIndexToken() override;
    ZDataToken GetWavelengthToken() override;
    ZDataToken GetAnySourceToken() override;
    bool TokensMatch(const ZDataToken& first, const ZDataToken& second, int32_t flags) override;
    QUuid GetDataSetId(const QUuid& euid, int32_t dataGroup, int32_t groupNumber) override;
    void GetDataGroupOfToken(const ZDataToken& token, int32_t& dataGroup, int32_t& groupNumber) override;
    void GetDataGroupNumbers(const QUuid& euid, QList<int32_t>& numbers) override;
    ZDataSet* GetDataSetOfToken(const ZDataToken& token) override;
    QUuid GetPreviewRunId() override;
    // The row id of the run that monitoring collects into (number -4), whose data and movie are live
    // rather than recorded; null while there is no such row, and without a run group.
    QUuid GetCurrentParameterID();
    bool GetRunName(QString& text, const ZDataToken& token) override;
    bool GetRunNameOfNumber(int32_t runNumber, QString& text) override;
    ZData::IRepository* GetRepository() override { return this; }
    void ListDataSources(QList<ZData::IDataSource*>& sources) override;
    void AcquireSource(const ZDataToken& token) override;
    void ReleaseSource(const ZDataToken& token) override;
    void SetHoldSensorMeasurements(bool hold) override;
    ZData::IDataSource* FindSourceByName(const QString& text, int32_t kind) override;
    bool IsNameInUse(const QString& text, int32_t kind) override;
    bool IsNameInUseByOther(const QString& text, int32_t kind, const QUuid& euid) override;
    void SetCalculationServices(ZCalculationSupport::ICalculationServices* services) override;
    void ClearCalculationServices() override;
    void ReplaceDataSource(const QUuid& oldId, const QUuid& newId, int32_t undo) override;
    void UpdateCrossRunDataSource(const QUuid& sourceId, const QVector<int32_t>& runs) override;
    void UpdateCrossRunDataSourceRun(const QUuid& sourceId, int32_t runNumber, bool include) override;

    // The repository section of the experiment document.
    // The "DataSource" entries of the save, in source-list order.
    void SaveDataSources(QDomElement& element);
    void LoadDataSources(QDomElement& element);
    // The first step of a load: the predefined constants go for good, for the document's own.
    void RemovePredefinedConstants();
    // The section from outside: a "DataRepository" element, alone or as a child of the document's
    // root, read through the bounded document reader. False, loading nothing, when the bytes are no
    // such document.
    bool LoadSection(const QByteArray& bytes);
    // The sensor measurements the last load found no connected sensor for: loaded unbound, kept and
    // saved with their data, each bound when the hub announces its hardware measurement. For the
    // document reader to tell the user.
    const QList<QUuid>& GetMeasurementsLoadedUnbound() const { return mLoadedUnbound; }
    // Entries of the section kept unread until their classes exist.
    const KeptSourceEntries& GetKeptEntries() const { return *mKeptEntries; }

    // Services other measurements and the bundles call directly. Results: 0 done, 10 the data set's
    // storage keeps no offset, 12 no such live measurement or data set.
    int32_t SetIndependentDataOffset(const QUuid& euid, const QUuid& dataSetId, double offset);
    int32_t SetDependentDataOffset(const QUuid& euid, const QUuid& dataSetId, double offset);
    // Adds the run numbers of every sensor measurement, deleted ones too, that the vector lacks.
    void CollectSensorRunNumbers(QVector<int32_t>& runs);
    // Whether a cross-run measurement, deleted or not, summarises the source.
    bool HasCrossRunMeasurementsFor(const QUuid& sourceId) const;
    // The tree the data panel shows by default.
    static void BuildDefaultSummaryDefinition(ZDataSummaryDefinition* definition);

    // Run control.
    void DeleteRunByNumber(int32_t runNumber, bool keepForUndo, int32_t option) override;
    void UndeleteRun(const QUuid& runId) override;
    void DiscardRun(const QUuid& runId, int32_t option) override;
    bool HasDataInGroup(int32_t dataGroup, int32_t groupNumber) override;
    bool HasRecordedDataInGroup(int32_t dataGroup, int32_t groupNumber) override;
    void DeleteRun(const QUuid& runId, bool keepForUndo, int32_t option) override;
    void UndeleteRunById(QUuid runId) override;
    bool DeleteSnapshotDataSet(int32_t dataGroup, const QUuid& dataSetId, bool keepForUndo) override;
    bool UndeleteSnapshotDataSet(int32_t dataGroup, const QUuid& dataSetId) override;
    bool DiscardSnapshotDataSet(int32_t dataGroup, const QUuid& dataSetId) override;
    void CreateParameterRun(int32_t option, int32_t runNumber, const QString& name) override;
    // A run row of that id, number and name, as user data sets that follow runs add them; nothing for
    // the null id.
    void AddRun(const QUuid& runId, int32_t runNumber, const QString& name);

    // Collection.
    void BeginTimedCollection(int32_t dataGroup, int32_t runNumber, QString runName, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime) override;
    void ResumeCollection(int32_t runNumber) override;
    void EndPreStart(double triggerTime, double delay) override;
    int32_t TakeManualSample(const ZDataToken& target, const ZDataValue& value) override;
    void FinishTimedCollection() override;
    void BeginHarvest(const QVector<Korvel::ISensor*>& devices, int32_t runNumber, QString runName) override;
    void FinishHarvest() override { FinishTimedCollection(); }
    void BeginCollection(int32_t dataGroup, int32_t runNumber, QString runName, int32_t mode) override;
    void FinishCollection() override;
    void BeginHarvestUntimed(
        const QVector<Korvel::ISensor*>& devices, int32_t runNumber, QString runName) override;
    void FinishHarvestUntimed() override { FinishTimedCollection(); }
    void SetManualSamplingTarget(const ZDataToken& target) override;
    void SetManualSamplingTargets(const QVector<ZDataToken>& targets) override;
    ZDataToken GetFirstManualSamplingTarget() override;
    QVector<ZDataToken> GetManualSamplingTargets() override;
    void NotifySamplingRateChanged(Korvel::ISensor* sensor, double rate) override;
    void SetStopTime(double stopTime) override { mCollectionState.mStopTime = stopTime; }
    void SetStopMoment(const QDateTime& moment) override { mCollectionState.mStopMoment = moment; }
    // The saved names of the value files the collection in progress appends its values to; empty
    // while nothing is collected. Main thread.
    QStringList GetCollectingValueFiles() const;
    ZData::IDataReplayControl* GetDataReplayControl() override;
    void StartReplay(int32_t runNumber) override;
    void StopReplay() override;
    ZData::IDataTimer* GetDataTimer() override;
    // The finish that matches how the running collection began.
    void FinishAnyCollection();
    // Ends a running collection or replay, as a new experiment or the end of the repository does.
    void StopCollectionOrReplay();
    // A measurement reached its stop time: when none that collects toward one is left, the data timer
    // ends on it too.
    void CheckCollectionFinished();
    ZDataTimer* GetTimer() const { return mDataTimer; }
    SurrogateTimeSync* GetSurrogateTimeSync() const { return mSurrogateTimeSync.get(); }

    // Mirroring the connected hardware: what the hub announces, handled. The hub's events reach these
    // once the hardware manager raises them.
    void OnMeasurementAdded(Korvel::IMeasurement* measurement, bool readded);
    void OnMeasurementRemoved(Korvel::IMeasurement* measurement, bool keepForUndo);
    void OnMeasurementReattached(Korvel::IMeasurement* measurement);
    // Whether the measurement may go without loss.
    bool OnMeasurementQuery(Korvel::IMeasurement* measurement);
    void OnMeasurementStateChanged(Korvel::IMeasurement* measurement);
    // Around the measurements of a new sensor the masters recompute once.
    void OnSensorMeasurementsArriving();
    void OnSensorMeasurementsArrived();
    // The hub's preset answer stays unless a mirror is in use or holds data.
    bool OnSensorQuery(Korvel::ISensor* sensor, bool answer);
    void OnSensorChannelChanged(Korvel::ISensor* sensor);
    void OnSensorConnectionChanged(Korvel::ISensor* sensor);
    void OnVideoMeasurementAdded(Korvel::IVideoMeasurement* measurement);
    void OnVideoMeasurementRemoved(Korvel::IVideoMeasurement* measurement, bool keepForUndo);
    void OnVideoMeasurementReattached(Korvel::IVideoMeasurement* measurement);
    bool OnVideoSensorQuery(Korvel::IVideoSensor* sensor);
    void OnInterfaceSubtypeChanged(
        Korvel::IInterface* interface, int32_t newSubtype, int32_t previousSubtype);

    // Trial control.
    QUuid CreateTrial(uint32_t trialNumber, const QString& name) override;
    void DeleteTrial(uint32_t trialNumber, bool keepForUndo) override;
    void UndeleteTrial(const QUuid& trialId) override;
    void DiscardTrial(const QUuid& trialId) override;
    bool TrialExists(uint32_t trialNumber) override;
    void SetCurrentTrial(uint32_t trialNumber) override;
    uint32_t GetCurrentTrialNumber() override;
    void MoveRunToTrial(uint32_t runNumber, uint32_t trialNumber) override;

    // Runs and their parameters.
    static ZDataParameterManager* GetDataParameterManager();
    // Writes the run's row: a new row joins the current trial (none for the preview run) with its
    // number, name and the trial's presets, and any other row of the number goes for good; every row
    // gets the mode and the sampling period of each sensor not excluded.
    void WriteRunParameters(const QUuid& runId, const QVector<ZData::IConnectedSensors::Sensor>& sensors,
        int32_t runNumber, const QString& name, int32_t mode);
    const QUuid& GetCurrentTrialId() const { return mCurrentTrialId; }
    // Every data measurement raises the data-set notices it held back: the master time measurement,
    // then the master date-time measurement, then the others in list order.
    void DeliverDeferredEvents();
    // The built-in masters, made by Initialize and by every Reset; null once removed.
    ZTimeMeasurement* GetMasterTime() const { return mMasterTime; }
    ZTimeMeasurement* GetMasterDateTime() const { return mMasterDateTime; }
    ZIndexMeasurement* GetMasterIndex() const { return mMasterIndex; }
    ZWavelengthMeasurement* GetMasterWavelength() const { return mMasterWavelength; }
    // The masters stop following their sources until ResumeMasters: many sources arriving or leaving
    // at once cost each master one catch-up, not one per source (and one new value file per source).
    QList<ZData::IIndependentMeasurement*> SuspendMasters();
    static void ResumeMasters(const QList<ZData::IIndependentMeasurement*>& suspended);

    const QString& GetWellKnownName(WellKnownName name) const { return mNames[name]; }
    ZCalculationSupport::ICalculationServices* GetCalculationServices() const override
    {
        return mCalculationServices;
    }
    // Counter of the prediction sets that two-column bundles name.
    int32_t GetPredictionSetCount() const { return mPredictionSetCount; }
    int32_t AdvancePredictionSetCount() { return ++mPredictionSetCount; }
    const ZData::CollectionState& GetCollectionState() const { return mCollectionState; }
    // Every source, deleted ones included, in registration order.
    const QList<ZDataSource*>& GetSources() const { return mSources; }

    // Registry.
    // The live measurement (types 1000 to 1005, 1007, 1009 to 1017) with that EUID; null otherwise.
    ZDataSource* FindMeasurement(const QUuid& euid) const;
    // Takes the source out of the list at once and destroys it after the cleanup timer elapsed, so
    // that a source inside its own call can finish it.
    void QueueSourceForDeletion(ZData::IDataSource* source);
    // Destroys every source, each announced as deleted for good; every bundle goes.
    void RemoveAllSources();
    // A private independent source of a bundle: 1 time, 2 date and time, 3 index, 4 wavelength, the
    // first, second and fourth tied to the master of their kind. Appended without an event; null for
    // other kinds and while the master of the kind is missing.
    ZData::IIndependentMeasurement* CreateBundleIndependentSource(int32_t kind, ZDataBundle* bundle);
    // A predefined constant, in the order of the definitions, for each definition whose type number no
    // predefined constant has yet; made after every reset and every load.
    void AddPredefinedConstants();
    // The frozen FFT (2) or histogram (1) snapshots of a base source, made by the bundles of those kinds.
    ZDataToken CreateSnapshotMeasurement(
        int32_t genericType, const QString& name, const QUuid& baseSourceId, int32_t snapshotType);
    // The data set a token names: of the live source with its EUID (every source that keeps data sets,
    // the index measurement's presented one included), or, for a bundle's id, of the bundle's input.
    // Null for a null data-set id and for sources and bundles unknown or marked deleted.
    ZDataSet* FindDataSetByToken(const ZDataToken& token);
    // Files a new bundle under its id and hands out its face; a bundle filed under that id before
    // goes as DeleteBundle lets it go. Null for null.
    ZData::IDataBundle* AddBundle(ZDataBundle* bundle);
    // The filed bundle with that id; null when none is.
    ZDataBundle* FindBundle(const QUuid& bundleId) const;
    // The id a held bundle is filed under; null for any other.
    QUuid FiledBundleId(const ZData::IDataBundle* bundle) const;
    // The full update of the sensor measurements' channel-id names after their long names, and the
    // update of the channel in their symbols.
    void UpdateChannelNameDisplay();
    void UpdateChannelSymbolDisplay();
    // Kind -1 a text cache, 1 a number cache, with the capacity reserved (clamped by the cache) and the
    // epsilon set; null for any other kind. Owned by the caller.
    IDataStorage* CreateCache(
        int32_t kind, uint32_t capacity, double epsilon, bool keepTrailingUnset, bool deleteOnClose) override;
    static IDataStorage* CreateIntervalCache(double interval);
    static IDataStorage* CreateIndexCache();
    // steps + 1 values from begin to end, or begin, begin + increment, ... up to the end.
    static IDataStorage* CreateModelRangeCache(double begin, double end, uint32_t steps);
    static IDataStorage* CreateModelRangeCache(double begin, double end, double increment);
    // A new, empty cache of the same storage kind and settings; null for the other kinds.
    static IDataStorage* CloneCacheLayout(const IDataStorage* cache);
    // The number of values a new cache reserves for a sample period in seconds.
    int32_t GetInitialReserveCount(double period, bool burst) const;
    // The same count for a bundle input's aligned cache; "separate" counts as burst.
    uint32_t GetCachePreallocation(double samplePeriod, bool separate) override;
    // The same rule for a given recording mode.
    static int32_t InitialReserveCountFor(int32_t recordingMode, double period, bool burst);

    // Storage failures of data sets are reported once, on the next turn of the event loop.
    void ReportStorageError();
    // Whether every source that collects to a stop time has reached it.
    bool IsCollectionFinished() const;
    // The summary group of a definition below a node (the builder of ConstructDataSummary).
    void ConstructDataSummaryGroup(ZDataSummary* node, const ZDataSummaryDefinition* definition, int32_t mode,
        int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excludedGenericTypes);
    // The measurement behind a source face: a data measurement's class, or null.
    static ZDataMeasurement* ToDataMeasurement(ZData::IDataSource* source);

    // Services of the data model.
    ZData::IDataSource* FindDataSource(const QUuid& euid) override { return GetDataSource(euid); }
    void GetMasterTimeToken(ZDataToken& out) override { out = GetMasterTimeToken(); }
    void GetIndexToken(ZDataToken& out) override { out = GetIndexToken(); }
    QString GetCalibrationRunName() override { return mNames[CalibrationRunName]; }
    ZData::IDataSource* FindDeletedDataSource(const QUuid& euid) override
    {
        return GetDeletedDataSource(euid);
    }
    void OnLongNameChanged(ZDataSource& source, const QString& oldName, const QString& newName) override;
    void OnSymbolNameChanged() override;
    void RaiseGenericTypeUnitChanged(ZData::ZDataSourceGenericTypeUnitChangedArgs& args) override;
    ZData::IDataMeasurement* AsDataMeasurement(ZData::IDataSource* source) override;
    int32_t GetValueByNumber(const QUuid& parameterId, uint32_t number, QVariant& out) override;
    int32_t GetValueForRecord(const QUuid& parameterId, const QUuid& recordId, QVariant& out) override;
    int32_t SetValueByNumber(uint32_t number, const QUuid& parameterId, const QVariant& value) override;
    int32_t SetValueForRecord(
        const QUuid& parameterId, const QUuid& recordId, const QVariant& value) override;
    QUuid GetRunID(uint32_t runNumber) override;
    QUuid GetTrialID(uint32_t trialNumber) override;
    bool HasMeasurement(const QUuid& sourceId) override;
    uint32_t GetLastValueOfRun(const QUuid& sourceId, const QUuid& runId, ZDataValue& out) override;
    uint32_t GetLastDisplayValueOfRun(const QUuid& sourceId, const QUuid& runId, ZTextValue& out) override;

private:
    // A predefined constant, made again by every Reset.
    struct ConstantDefinition
    {
        int32_t mId = 0;
        QString mName;
        QString mSymbol;
        ZDataValue mValue;
        // 0x8000 with the custom text.
        int32_t mUnit = 0;
        int32_t mGenericType = 0;
        QString mUnitText;
    };

    ZDataRepository();
    // The live source of one of the types; null otherwise.
    ZDataSource* FindLiveOfTypes(const QUuid& euid, bool (*accepts)(int32_t)) const;
    QList<ZDataSource*> LiveSensorMeasurements() const;
    // Sets the long name and registers the source; its token, the empty token for null.
    ZDataToken RegisterMade(ZDataSource* source, const QString& name);
    // Registration of a constant: names, value, the list and the source-added event; the masters
    // follow no constant.
    ZDataToken AddConstant(ZExperimentalConstant* constant, const QString& name, const ZDataValue& value);
    void TellMasters(const ZDataToken& token);
    void RaiseSourceAdded(ZData::IDataSource* source);
    // Deletion and restoration with the dependants, each source visited once.
    bool DeleteVisiting(const QUuid& euid, bool keepForUndo, QSet<QUuid>& visited);
    bool UndeleteVisiting(const QUuid& euid, QSet<QUuid>& visited);
    void MarkDeleted(ZDataSource* source, bool keepForUndo);
    // A single value that leaves the live sources no longer gives the master index its row.
    void UnlinkSingleValue(ZDataSource* source);
    // The source's part in the running collection ends.
    void EndCollectionOf(ZDataSource* source);
    // The channel-name rules for a source other than a sensor measurement that was deleted or restored.
    void OnNonSensorSourceDeleted(const QString& longName);
    void OnNonSensorSourceRestored(const QString& longName);
    // The independent-variable kind of a live independent source; -1 otherwise.
    int32_t IndependentKindOf(const QUuid& euid) const;
    ZDataSource* FindMasterById(const QUuid& euid) const;

    // Collection steps.
    // The run of that number in data group 1, else a new id.
    QUuid RunIdFor(int32_t dataGroup, int32_t runNumber) const;
    void SetRunTime(const QUuid& runId, int parameter, const QDateTime& time);
    // The masters, then every other taking-part data measurement (not deleted), in list order.
    QList<ZDataMeasurement*> CollectingMeasurements() const;
    void RaiseCollectionEvent(bool started, int32_t newMode, int32_t oldMode, bool resumed);
    void BeginRun(bool timed, int32_t dataGroup, int32_t runNumber, const QString& runName, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime);
    // The steps every finish shares around the stopping of the measurements.
    void FinishRun(const std::function<void()>& stopMeasurements);
    // The harvest's two forms.
    void BeginHarvestRun(
        const QVector<Korvel::ISensor*>& devices, int32_t runNumber, const QString& runName, bool timed);
    // Summary steps of the group kinds.
    void AddSummarySources(ZDataSummary* node, const ZDataSummaryDefinition* child, int32_t mode,
        int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded);
    void AddSummarySensors(ZDataSummary* node, const ZDataSummaryDefinition* child, int32_t mode,
        int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded);
    void AddSummaryDataSets(ZDataSummary* node, int32_t dataSetFilter);
    void AddSummaryCalculations(ZDataSummary* node, const ZDataSummaryDefinition* child, int32_t mode,
        int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded);
    void AddSummaryConstants(ZDataSummary* node, const ZDataSummaryDefinition* child, int32_t mode,
        int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded);
    void AddSummaryVideoAnalyses(ZDataSummary* node, const ZDataSummaryDefinition* child, int32_t mode,
        int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded);
    // The analyses of the video source node, or of the one above a hidden sources' group.
    void AddSummaryVideoSourceAnalyses(ZDataSummary* node, const ZDataSummaryDefinition* child, int32_t mode,
        int32_t dataSetFilter, int32_t genericType, int32_t unit, const QList<int32_t>& excluded);
    // A video analysis the mode shows and the exclusions leave, and its video source.
    bool IsListedVideoAnalysis(ZDataSource& source, int32_t mode, const QList<int32_t>& excluded,
        Korvel::IVideoSensor*& video) const;
    bool HasVideoAnalysisOfType(
        Korvel::IVideoSensor* video, int32_t mode, int32_t genericType, const QList<int32_t>& excluded) const;
    void AddSummaryParameters(ZDataSummary* node, int32_t kind);
    // Document steps.
    void LoadMaster(const QDomElement& section, const QString& name, ZDataSource* master);
    // One "DataSource" entry of a sensor measurement; its run numbers join the list.
    void LoadSensorEntry(QDomElement& entry, const QUuid& euid, QVector<int32_t>& runNumbers);
    // Registers a sensor measurement the load found no hardware for, and tells why.
    void KeepUnbound(ZSensorMeasurement* measurement, QDomElement& entry, const char* reason);
    // A measurement loaded unbound takes the hardware measurement now announced, with its virtual
    // copies; false when none waits for it.
    bool BindLoadedMeasurement(const QUuid& euid, Korvel::IMeasurement* measurement);
    void RestoreCurrentTrial(const QDomElement& section);
    int32_t SetDataOffset(const QUuid& euid, const QUuid& dataSetId, double offset, bool dependent);
    // The cross-run pair of a source: the whole run list, or one run in or out.
    void UpdateCrossRun(const QUuid& sourceId, const QVector<int32_t>* runs, int32_t runNumber, bool include);
    // Hardware mirror steps.
    void ApplyChannelNameRules();
    void RestoreMirror(ZDataSource* source, Korvel::IMeasurement* measurement);
    // Use counts of the live mirror and whether it holds data sets; false when there is none.
    bool MirrorHolds(const QUuid& euid, int32_t& useCount, bool& hasData) const;

    // The live data measurements, in list order.
    QList<ZDataMeasurement*> LiveDataMeasurements() const;
    // Defers the notices of each measurement, applies the change and delivers them.
    template <class Change> void ChangeDataSets(const QList<ZDataMeasurement*>& measurements, Change change);
    // The first source with that EUID, deleted or live; null for a null EUID.
    ZDataSource* FindSource(const QUuid& euid) const;
    // The data set of a run of a live data measurement; null when there is none.
    ZDataSet* FindRunDataSet(const QUuid& sourceId, const QUuid& runId) const;
    // Marks the source deleted, announces it for good, takes it out of the list and destroys it.
    void RemoveSourceForGood(ZDataSource* source);
    // A master that leaves the list is no longer one.
    void ForgetMaster(const ZDataSource* source);
    // The wavelength, index, time and date-time masters, each in the list without an event.
    void CreateBuiltInSources();
    // Every live data measurement follows the replay time.
    void OnReplayTimeUpdated(
        ZData::IDataReplayControl& control, ZData::ZDataReplayTimeUpdatedEventArgs& args);
    void OnCleanupTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void OnErrorTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void DeletePendingObjects();
    void Register();
    void Unregister();

    bool mInitialised = false;
    bool mSuspendNameUpdates = false;
    QList<ZDataSource*> mSources;
    ZData::CollectionState mCollectionState;
    QList<ConstantDefinition> mConstantDefinitions;
    QString mNames[WellKnownNameCount];
    int32_t mUnitSystem = -1;
    int32_t mPredictionSetCount = 0;
    ZTimer mErrorTimer;
    bool mErrorReported = false;
    ZTimer mCleanupTimer;
    QMap<QUuid, ZDataBundle*> mBundles;
    // The same bundles hashed by id: an edit finds its bundle without ordered comparisons of ids.
    QHash<QUuid, ZDataBundle*> mBundlesById;
    // The id of each filed bundle by its face: a bundle is found without a walk over all of them.
    QHash<const ZData::IDataBundle*, QUuid> mBundleIds;
    struct SamplingRecord
    {
        double mPeriod = 0.0;
        double mSecondValue = 0.0;
    };
    // By bundle id.
    QMap<QUuid, SamplingRecord> mSamplingRecords;
    QList<ZDataBundle*> mPendingBundles;
    QList<ZDataSource*> mPendingSources;
    ZCalculationSupport::ICalculationServices* mCalculationServices = nullptr;
    QUuid mCurrentTrialId;
    ZWavelengthMeasurement* mMasterWavelength = nullptr;
    ZIndexMeasurement* mMasterIndex = nullptr;
    ZTimeMeasurement* mMasterTime = nullptr;
    ZTimeMeasurement* mMasterDateTime = nullptr;
    ZDataTimer* mDataTimer = nullptr;
    std::unique_ptr<SurrogateTimeSync> mSurrogateTimeSync;
    bool mReplaySetupInProgress = false;
    bool mHoldSensorMeasurements = false;
    std::unique_ptr<KeptSourceEntries> mKeptEntries;
    QList<QUuid> mLoadedUnbound;
};
