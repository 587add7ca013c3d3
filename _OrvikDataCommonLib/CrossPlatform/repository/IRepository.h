#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceGenericTypeUnitChangedArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataSourceColorChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/DataCollectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ManualSamplingTargetsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/RepositoryErrorEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceReplacedEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

class ZDataSet;
class ZDataSummary;
class ZDataSummaryDefinition;
class ZDataValue;

namespace ZCalculationSupport {
class ICalculationServices;
}

namespace Korvel {
class IVideoSensor;
}

namespace ZData {
class IDataBundle;
class IDataBundleOwner;
class IDataMeasurement;
class IDataSource;
class IDataTimeSyncAndControl;
class IMultiMeasurementDataTransport;
class ISensorMeasurement;
class ISingleValueDataSource;
class IVisitableEntries;

// The experiment's data store as the rest of the program sees it: its sources, its well-known names
// and its events. Each event is raised only while it has a handler, with the repository as sender.
// Main thread only.
class IRepository : public ISavable
{
public:
    ~IRepository() override = default;

    virtual void SetIndexGroupName(const QString& text) = 0;
    virtual void SetFrequencyGroupName(const QString& text) = 0;
    virtual void SetClockGroupName(const QString& text) = 0;
    virtual void SetUserEnteredDataGroupName(const QString& text) = 0;
    virtual void SetSenseAndControlGroupName(const QString& text) = 0;
    virtual void SetCalculationsGroupName(const QString& text) = 0;
    virtual void SetExperimentConstantsGroupName(const QString& text) = 0;
    virtual void SetVideoGroupName(const QString& text) = 0;
    virtual void SetSpareGroupName(const QString& text) = 0;
    virtual void SetPreviewDataSetName(const QString& text) = 0;
    virtual void SetCrossRunName(const QString& text) = 0;
    virtual void SetCrossRunStandardDeviationName(const QString& text) = 0;
    virtual void SetCalibrationRunName(const QString& text) = 0;
    virtual void SetVideoAnalysisGroupName(const QString& text) = 0;
    virtual void SetBinsNamePattern(const QString& text) = 0;
    virtual void SetCountsNamePattern(const QString& text) = 0;
    virtual void SetFFTNamePattern(const QString& text) = 0;
    virtual void SetFrequencyNamePattern(const QString& text) = 0;
    virtual void SetUserClockTimeNamePattern(const QString& text) = 0;
    virtual void SetPredictionSetNamePattern(const QString& text) = 0;
    virtual void SetPreparingDataText(const QString& text) = 0;
    // Default texts that other classes keep: the preview run's name, the name of a run of user-entered
    // data (and of a run started without a name), the time measurements' four names and their symbol,
    // the frequency measurement's name, and the names of calculations' models and sets and of model
    // ranges.
    virtual void SetTimeAutoText(const QString& text) = 0;
    virtual void SetUserEnteredRunNameText(const QString& pattern) = 0;
    virtual void SetTimeText2(const QString& text) = 0;
    virtual void SetTimeText4(const QString& text) = 0;
    virtual void SetTimeText3(const QString& text) = 0;
    virtual void SetTimeText1(const QString& text) = 0;
    virtual void SetTimeSymbolText(const QString& text) = 0;
    virtual void SetFrequencyText(const QString& text) = 0;
    virtual void SetModelText(const QString& text) = 0;
    virtual void SetSetText(const QString& text) = 0;
    virtual void SetRangeText(const QString& text) = 0;
    // 0 and 1 choose between a catalog's two default units of a sensor, -1 neither.
    virtual void SetUnitSystem(int32_t unitSystem) = 0;
    virtual int32_t GetUnitSystem() const = 0;
    // Empties the experiment.
    virtual void Reset() = 0;
    // Live, visible sources of the type.
    virtual int32_t CountVisibleSourcesOfType(int32_t type) = 0;
    // The name the source's naming convention chooses.
    virtual QString GetSourceNameByConvention(IDataSource* source) = 0;
    // Fills the node after the definition with the sources that pass the filters: mode 0 visible
    // sources, 1 invisible ones, 2 both, 3 also hidden ones; the data-set filter selects data sets;
    // generic type and unit -1 accept any; sources of the excluded generic types are left out.
    virtual void ConstructDataSummary(ZDataSummary* node, const ZDataSummaryDefinition* definition,
        int32_t mode, int32_t dataSetFilter, int32_t genericType, int32_t unit,
        const QList<int32_t>& excludedGenericTypes)
        = 0;
    // Multi-measurement data transports, owned by the caller: the data sets of a run of every sensor
    // measurement from row 0 (at most limit rows a block unless noLimit); the same from the row the map
    // gives each measurement's EUID (0 when absent); an empty one to fill with received blocks.
    virtual IMultiMeasurementDataTransport* CreateRunDataTransport(
        int32_t runNumber, bool noLimit, int32_t limit)
        = 0;
    virtual IMultiMeasurementDataTransport* CreateTargetDataTransport(
        int32_t runNumber, bool noLimit, const QMap<QUuid, int32_t>& nextRows)
        = 0;
    virtual IMultiMeasurementDataTransport* CreateEmptyDataTransport() = 0;
    // Visits each entry of the object with the two values; false.
    virtual bool VisitEntries(IVisitableEntries* entries, int32_t first, int32_t second) = 0;
    // Raises the surrogate time sync's time report while a plain collection runs.
    virtual void RaiseReplayTimeUpdated(const ZDataValue& time) = 0;

    // Lookups by EUID: the live source with that EUID (respectively the one marked deleted) when it
    // is of the kind asked for; null for a null or unknown EUID.
    virtual IDataSource* GetDataSource(const QUuid& euid) = 0;
    virtual IDataSource* GetDeletedDataSource(const QUuid& euid) = 0;
    virtual IDataSource* GetVideoDataSource(const QUuid& euid) = 0;
    virtual IDataSource* GetDataSetSource(const QUuid& euid) = 0;
    virtual ISensorMeasurement* GetSensorMeasurement(const QUuid& euid) = 0;
    virtual ISingleValueDataSource* GetSingleValueSource(const QUuid& euid) = 0;
    virtual IDataMeasurement* GetVideoAnalysisMeasurement(const QUuid& euid) = 0;
    virtual IDataMeasurement* GetMeasurement(const QUuid& euid) = 0;
    virtual ZDataSet* GetSourceDataSet(const QUuid& euid, const QUuid& dataSetId) = 0;
    // The start of the independent values of a measurement's data set (the first time of a fixed-rate
    // run), set or moved by a delta as one undoable offset of the data set, announced as a
    // modification of every row. InvalidValue for a value that is not a number or when the measurement
    // or data set is missing, InvalidOperation when its storage takes no start.
    virtual uint32_t SetDataSetStartValue(const QUuid& euid, const QUuid& dataSetId, double value) = 0;
    virtual uint32_t ShiftDataSetStartValue(const QUuid& euid, const QUuid& dataSetId, double delta) = 0;

    // Predefined constants, made again by every Reset; definitions last as long as the process.
    virtual void AddConstantDefinition(int32_t id, const QString& name, const QString& symbol,
        const ZDataValue& value, const QString& unitText)
        = 0;
    virtual void AddConstantDefinitionWithUnit(int32_t id, const QString& name, const QString& symbol,
        const ZDataValue& value, int32_t genericType, int32_t unit)
        = 0;

    // Creation and registration. Each answers the new source's token, the empty token when the
    // source could not be made.
    virtual ZDataToken CreateConstantWithUnitText(
        const QString& name, const ZDataValue& value, bool userDefined, const QString& unitText)
        = 0;
    virtual ZDataToken CreateConstant(const QString& name, const ZDataValue& value, bool userDefined) = 0;
    virtual ZDataToken CreateUserEnteredDataWithId(
        const QString& name, int32_t column, int32_t kind, const QUuid& euid)
        = 0;
    virtual ZDataToken CreateUserEnteredData(const QString& name, int32_t column, int32_t kind, int32_t spare)
        = 0;
    virtual ZDataToken CreateUserEnteredDataInGroup(
        const QString& name, int32_t column, int32_t dataGroup, int32_t kind)
        = 0;
    virtual ZDataToken CreateSenseAndControlMeasurement(
        const QString& name, int32_t first, int32_t second, int32_t third, const QUuid& euid)
        = 0;
    // A clock timer that tracks runs, or makes user data sets (of a fixed length when asked).
    virtual ZDataToken CreateClockTimerMeasurement(bool tracksRuns, bool useFixedLengthDataSets) = 0;
    // A quantity tracked or measured on the frames of a video sensor (none for no sensor); the analysis
    // object groups the measurements of one tracked object and is not owned.
    virtual ZDataToken CreateVideoAnalysisMeasurement(int32_t genericType, const QString& name,
        const QString& objectName, int32_t independentVariableType, Korvel::IVideoSensor* videoSensor,
        const void* analysisObject)
        = 0;
    // A measurement whose owner writes its data sets, shaped by the configuration values.
    virtual ZDataToken CreateConfigurableMeasurement(const QString& name, int32_t genericType,
        int32_t dataGroup, int32_t storageKind, int32_t valueKind, int32_t independentVariableType,
        int32_t naturalIndependentType, bool singleDataSet, bool tracksRuns, int32_t spare,
        bool saveWithExperiment)
        = 0;
    // A virtual copy of a sensor measurement, bound to the same hardware measurement.
    virtual ZDataToken CreateSensorMeasurement(IDataSource* source, const QString& name) = 0;
    virtual ZDataToken CreateDataParameterMeasurement(const QUuid& parameterId) = 0;
    virtual void CreateCrossRunMeasurements(const QUuid& sourceId, const QString& name) = 0;

    // Creation without registration: the caller configures the source and then adds it.
    virtual IDataMeasurement* NewCalculationOfType(const QString& name, int32_t type, const QUuid& euid) = 0;
    virtual IDataMeasurement* NewCalculationWithId(const QString& name, const QUuid& euid) = 0;
    virtual IDataMeasurement* NewCalculation(const QString& name) = 0;
    virtual ISingleValueDataSource* NewImmediateCalculationWithId(const QString& name, const QUuid& euid) = 0;
    virtual ISingleValueDataSource* NewImmediateCalculation(const QString& name) = 0;
    virtual IDataMeasurement* NewModelRange(const QString& name, double low, double high, int32_t points) = 0;
    virtual IDataSource* NewVideoDataSource(const QString& name) = 0;

    virtual ZDataToken CreateVideoSnapshotSource(const QString& name, bool noSensor) = 0;
    // Registers the source unless a live source has its EUID already.
    virtual void AddDataSource(IDataSource* source) = 0;
    // Marks the source deleted for undo (or removes it for good), its dependants after it; false
    // for built-in and hardware-bound sources and when nothing was deleted.
    virtual bool DeleteDataSource(const QUuid& euid, bool keepForUndo) = 0;
    // Restores a source marked deleted, then the dependants it had; false when none is marked.
    virtual bool UndeleteDataSource(const QUuid& euid) = 0;

    // The collection state: a recording mode other than 0 means collecting.
    virtual bool IsCollecting() const = 0;
    virtual int32_t GetRecordingMode() const = 0;
    // True while a replay's start or stop binds or releases the sources.
    virtual bool IsReplaySetupInProgress() const = 0;

    // Whether a sensor measurement has a run data set with that id.
    virtual bool IsRunDataSetId(const QUuid& dataSetId) = 0;
    virtual bool HasAlternativeUnitSensor() = 0;

    // Data bundles, owned by the repository; a deleted bundle goes on the next turn of the event loop.
    virtual IDataBundle* CreateBundle1D(IDataBundleOwner* owner) = 0;
    virtual IDataBundle* CreateBundle2D(IDataBundleOwner* owner) = 0;
    virtual IDataBundle* CreateBundlenD(IDataBundleOwner* owner) = 0;
    virtual IDataBundle* CreateBundleFFT(IDataBundleOwner* owner) = 0;
    virtual IDataBundle* CreateBundleHistogram(IDataBundleOwner* owner) = 0;
    virtual IDataBundle* CreateBundleCurveFit(IDataBundleOwner* owner) = 0;
    virtual void DeleteBundle(IDataBundle* bundle) = 0;

    // Tokens.
    virtual ZDataToken GetDataSetTokenByName(const QUuid& euid, const QString& dataSetName, int32_t unit) = 0;
    virtual ZDataToken GetDataSetTokenWithUnit(const QUuid& euid, const QUuid& dataSetId, int32_t unit) = 0;
    virtual ZDataToken GetDataSetToken(const QUuid& euid, const QUuid& dataSetId) = 0;
    virtual ZDataToken GetMasterTimeToken() = 0;
    virtual ZDataToken GetMasterDateTimeToken() = 0;
    virtual ZDataToken GetIndexToken() = 0;
    virtual ZDataToken GetWavelengthToken() = 0;
    // Stands for any independent source; its id is made at each program start.
    virtual ZDataToken GetAnySourceToken() = 0;
    // Flags: 0x1 same data group, 0x2 same run number, 0x10 same source (any independent source of
    // the same kind for independent sources), 0x20 same data set, 0x40 same unit.
    virtual bool TokensMatch(const ZDataToken& first, const ZDataToken& second, int32_t flags) = 0;

    // Data sets and their groups.
    virtual QUuid GetDataSetId(const QUuid& euid, int32_t dataGroup, int32_t groupNumber) = 0;
    // 4095 and -1 when the token's source is missing.
    virtual void GetDataGroupOfToken(const ZDataToken& token, int32_t& dataGroup, int32_t& groupNumber) = 0;
    virtual void GetDataGroupNumbers(const QUuid& euid, QList<int32_t>& numbers) = 0;
    virtual ZDataSet* GetDataSetOfToken(const ZDataToken& token) = 0;
    // The row id of the preview run (run number -4); the null id when it has none.
    virtual QUuid GetPreviewRunId() = 0;
    // The name of the run whose id the token's data set carries, else the name of that data set of the
    // token's measurement; false, with the text empty, when there is neither.
    virtual bool GetRunName(QString& text, const ZDataToken& token) = 0;

    // Use counts of the source a token names, and of every live sensor measurement while held.
    virtual void AcquireSource(const ZDataToken& token) = 0;
    virtual void ReleaseSource(const ZDataToken& token) = 0;
    virtual void SetHoldSensorMeasurements(bool hold) = 0;

    // Names. Kinds: 0 generic-type name, 1 short name, 3 symbol name, other kinds the long name.
    virtual IDataSource* FindSourceByName(const QString& text, int32_t kind) = 0;
    // Kind 0 generic-type names, 3 long names of sources other than constants, other kinds long names.
    virtual bool IsNameInUse(const QString& text, int32_t kind) = 0;
    virtual bool IsNameInUseByOther(const QString& text, int32_t kind, const QUuid& euid) = 0;
    // The new source takes the old one's presentation and accuracy, the two record each other and every
    // bundle reads the new one; undo 1 when the undo of a replacement puts the old source back. Nothing
    // happens unless both are live sources.
    virtual void ReplaceDataSource(const QUuid& oldId, const QUuid& newId, int32_t undo) = 0;
    // The cross-run mean and standard deviation of a measurement over a list of its runs, made when
    // missing; the second form adds or takes out one run.
    virtual void UpdateCrossRunDataSource(const QUuid& sourceId, const QVector<int32_t>& runs) = 0;
    virtual void UpdateCrossRunDataSourceRun(const QUuid& sourceId, int32_t runNumber, bool include) = 0;
    // Time syncs register with the data timer through these; null is ignored.
    virtual void AddTimeSync(IDataTimeSyncAndControl* sync) = 0;
    virtual void RemoveTimeSync(IDataTimeSyncAndControl* sync) = 0;
    virtual void SetCalculationServices(ZCalculationSupport::ICalculationServices* services) = 0;
    virtual void ClearCalculationServices() = 0;

    ZEvent<IRepository&, ZDataSourceEventArgs&> DataSourceAdded;
    ZEvent<IRepository&, ZDataSourceDeletedEventArgs&> DataSourceDeleted;
    ZEvent<IRepository&, ZDataSourceUndeletedEventArgs&> DataSourceUndeleted;
    ZEvent<IRepository&, DataCollectionEventArgs&> DataCollectionStarted;
    ZEvent<IRepository&, DataCollectionEventArgs&> DataCollectionStopped;
    ZEvent<IRepository&, const ManualSamplingTargetsChangedEventArgs&> ManualSamplingTargetsChanged;
    ZEvent<IRepository&, RepositoryErrorEventArgs&> RepositoryError;
    ZEvent<IRepository&, ZDataSourceReplacedEventArgs&> DataSourceReplaced;
    ZEvent<IRepository&, ZDataSourceGenericTypeUnitChangedArgs&> DataSourceGenericTypeUnitChanged;
    ZEvent<IRepository&, ZDataSourceColorChangedEventArgs&> DataSourceColorChanged;
};
} // namespace ZData
