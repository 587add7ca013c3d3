// ZSensorMeasurement: the runs it records from its hardware measurement's stream, and what its data
// sets answer about their intervals.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/TimeGrid.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDebug>
#include <QVariantMap>

#include <limits>

namespace {
// StoreManualSample returns these two itself when no sample can be kept. Any other result comes
// from the data set, apart from InvalidIndex for a negative index.
constexpr int32_t NotManualResult = 10;
constexpr int32_t NoDataSetResult = 1;
// The independent variable of data sets whose rows are their samples.
constexpr int32_t RowsIndependentType = 2;
constexpr double NoEndTime = std::numeric_limits<double>::max();

// In these two modes StartCollection and StartCollectionShort raise the data set's append flag,
// and StopCollection marks the collection as changing while it cleans up. ResumeCollection tests
// ManualMode alone instead.
bool WaitsForStart(int32_t mode)
{
    return mode == ZDataMeasurement::ManualMode || mode == ZDataMeasurement::PreStartMode;
}
} // namespace

// Answers about the data

int32_t ZSensorMeasurement::GetIndependentVariableType() const
{
    ZData::ISensorHardware::Measurement facts;
    return ReadMeasurement(facts) ? facts.mIndependentVariableType : 0;
}

bool ZSensorMeasurement::IsFixedInterval() const
{
    ZData::ISensorHardware::Measurement facts;
    return GetCollectionMode() != ManualMode && ReadMeasurement(facts) && facts.mFixedInterval;
}

// Gives the sampling interval without looking at mFixedInterval, so a value above 0 does not prove
// that the interval is fixed; IsFixedInterval answers that. A bound measurement with an interval
// of 0.5 gives 0.5 in continuous mode and 0.0 in manual mode.
double ZSensorMeasurement::GetFixedInterval() const
{
    ZData::ISensorHardware::Measurement facts;
    return GetCollectionMode() != ManualMode && ReadMeasurement(facts) ? facts.mSamplingInterval : 0.0;
}

// The answer for a run depends on the mode stored with that run, not on the current collection
// mode, which may have changed since. The data set id also serves as the key of the run's
// parameter row, because CreateRunDataSet gives each data set the run id as its own id.
int32_t ZSensorMeasurement::GetDataSetIndependentVariableType(const QUuid& dataSetId) const
{
    ZDataSet* dataSet = const_cast<ZSensorMeasurement*>(this)->LookupDataSet(dataSetId);
    if (!dataSet)
        return 0;
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    if (dataSet->GetDataGroup() == DataGroupRun && manager) {
        // A run recorded by hand has no time base of its own: its rows are its samples.
        QVariant mode;
        if (manager->GetParameterValue(mode, dataSetId, BuiltInParameterIds[RecordingModeParameter])
                == ZData::NoError
            && mode.toInt() == ManualMode)
            return RowsIndependentType;
    }
    return dataSet->GetIndVarType();
}

double ZSensorMeasurement::GetAccuracy() const
{
    ZData::ISensorHardware::Sensor sensor;
    return ReadSensor(sensor) ? sensor.mSamplePeriod / 100.0 : GetDefaultAccuracy();
}

bool ZSensorMeasurement::IsDataSetFixedInterval(const QUuid&) const
{
    ZData::ISensorHardware::Measurement facts;
    return ReadMeasurement(facts) && facts.mDataSetFixedInterval;
}

// A successful ReadSensor is not enough, since its sensor pointer may still be null.
// GetDataSetInterval relies on this answer, so a photogate timer gets an interval of 0.0 there
// too.
bool ZSensorMeasurement::GetMeasurementFlag() const
{
    ZData::ISensorHardware::Sensor sensor;
    return ReadSensor(sensor) && sensor.mSensor && !sensor.mPhotogateTimer;
}

double ZSensorMeasurement::GetDataSetInterval(const QUuid& dataSetId) const
{
    ZData::ISensorHardware::Sensor sensor;
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    if (!const_cast<ZSensorMeasurement*>(this)->LookupDataSet(dataSetId) || !GetMeasurementFlag()
        || !ReadSensor(sensor) || !manager)
        return 0.0;
    // The parameter holds one map for the whole run, keyed by sensor id as text, so sensors
    // sampled at different rates share it. A sensor missing from the map falls back to 0.0.
    QVariant rates;
    if (manager->GetParameterValue(rates, dataSetId, BuiltInParameterIds[SamplingRatesParameter])
        != ZData::NoError)
        return 0.0;
    return rates.toMap().value(sensor.mId.toString(), 0.0).toDouble();
}

bool ZSensorMeasurement::GetCollectionDataSetFlag() const
{
    ZDataSet* dataSet = GetCollectionDataSet();
    return dataSet && dataSet->IsPeriodCheckPending();
}

void ZSensorMeasurement::SetCollectionDataSetFlag(bool flag)
{
    if (ZDataSet* dataSet = GetCollectionDataSet())
        dataSet->SetPeriodCheckPending(flag);
}

// Collection

bool ZSensorMeasurement::UsesIntervalStorage(const ZData::ISensorHardware::Measurement& facts) const
{
    // Reads the collection mode already set on this object, so a caller has to call
    // SetCollectionMode before it creates storages. Manual mode never qualifies, even when the
    // hardware reports a fixed interval.
    const int32_t mode = GetCollectionMode();
    return (mode == ContinuousMode || mode == FastMonitorMode || mode == PreStartMode)
        && facts.mFixedInterval;
}

// Builds the data set and inserts it into this measurement, but does not make it the collection
// data set; the callers do that. The storages go to the new data set on success and are deleted
// here on failure, so a null result leaves nothing behind.
ZDataSet* ZSensorMeasurement::CreateRunDataSet(const QUuid& runId, int32_t dataGroup, int32_t runNumber)
{
    ZData::ISensorHardware::Measurement facts;
    if (!ReadMeasurement(facts))
        return nullptr;
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    CreateStoragesForType(facts.mIndependentVariableType, independent, dependent, facts.mSamplingInterval,
        UsesIntervalStorage(facts));
    // One storage may exist without the other. Both deletes run because deleting a null pointer
    // does nothing.
    if (!independent || !dependent) {
        qWarning() << "ZSensorMeasurement::CreateRunDataSet : no storages for run" << runNumber;
        delete independent;
        delete dependent;
        return nullptr;
    }
    // Of the caller's group only the calibration run is honoured; for any other value the data set
    // joins this measurement's own group.
    const int32_t group = dataGroup == DataGroupCalibrationRun ? DataGroupCalibrationRun : GetDataGroup();
    auto* dataSet = new ZDataSet(runId, static_cast<uint32_t>(runNumber), group, true,
        facts.mIndependentVariableType, independent, dependent, this);
    InsertDataSet(dataSet);
    return dataSet;
}

// The mode comes back on each path, also when nothing was started, so the result does not tell
// whether a run is being recorded. The mode is set before the data set is made, since the choice
// of storage depends on it.
int32_t ZSensorMeasurement::StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber,
    int32_t mode, double, bool, double stopTime, bool manual)
{
    if (!IsAvailableForCollection())
        return mode;
    SetCollectionMode(mode);
    ZDataSet* dataSet = CreateRunDataSet(runId, dataGroup, dataGroupNumber);
    if (!dataSet)
        return mode;
    // Set before the stream is connected, so the new run is already the collection data set when
    // readings can arrive.
    SetCollectionDataSet(dataSet);
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    dataSet->ConnectStream(hardware ? hardware->GetDataStream(*GetHardwareMeasurement()) : nullptr);
    // A streamed run says so, as a manual one does: tables and statistics follow it while it grows.
    dataSet->SetCollecting(manual);
    // Exactly one of the two flags is on: a manual run collects, a streamed run monitors.
    // StopCollection clears both and need not know which one was set.
    dataSet->SetMonitoring(!manual);
    SetCollectingFlag(false);
    SetSecondRunFlag(false);
    // Both flags were cleared just above, so nothing carries over from the previous run. A stop
    // time of 30.0 then sets the end time and raises the collecting flag again, while 0.0 leaves
    // the run open-ended.
    if (stopTime != 0.0) {
        dataSet->SetEndTime(stopTime);
        SetCollectingFlag(true);
    }
    if (WaitsForStart(mode) && !GetNeverPreviews())
        dataSet->SetAppendFlag(true);
    return mode;
}

void ZSensorMeasurement::StartCollectionShort(
    const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode)
{
    // The mode changes even when no data set follows. Unlike StartCollection, this path does not
    // ask IsAvailableForCollection and takes no stop time.
    SetCollectionMode(mode);
    // An unbound mirror (its sensor gone for undo) has nothing to record.
    ZDataSet* dataSet
        = GetHardwareMeasurement() ? CreateRunDataSet(runId, dataGroup, dataGroupNumber) : nullptr;
    if (!dataSet)
        return;
    SetCollectionDataSet(dataSet);
    dataSet->SetCollecting(true);
    SetCollectingFlag(false);
    SetSecondRunFlag(false);
    if (WaitsForStart(mode) && !GetNeverPreviews())
        dataSet->SetAppendFlag(true);
}

void ZSensorMeasurement::ResumeCollection(const QUuid& runId, int32_t mode)
{
    if (!IsAvailableForCollection())
        return;
    // The base goes first because the collection data set is read only after it. Without one there
    // is nothing to continue.
    ZDataMeasurement::ResumeCollection(runId, mode);
    ZDataSet* dataSet = GetCollectionDataSet();
    if (!dataSet)
        return;
    ZData::ISensorHardware::Measurement facts;
    // A new segment is added only when the data set already has rows, so resuming an empty run
    // goes on in the segment it has. Framed data gets no new segment either.
    if (!GetExpectsFramedData() && dataSet->GetCount() > 0 && ReadMeasurement(facts)) {
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        // The type comes from the data set rather than from the hardware, so the new segment
        // matches the earlier ones even if the hardware now reports another type.
        CreateStoragesForType(dataSet->GetIndVarType(), independent, dependent, facts.mSamplingInterval,
            UsesIntervalStorage(facts));
        if (independent && dependent) {
            // The dependent storage comes first here, the reverse of the order in
            // CreateStoragesForType and in the ZDataSet constructor.
            dataSet->AppendSegment(dependent, independent);
        } else {
            // The run still resumes after this: the stream is connected below and no segment is
            // added.
            delete independent;
            delete dependent;
        }
    }
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    dataSet->ConnectStream(hardware ? hardware->GetDataStream(*GetHardwareMeasurement()) : nullptr);
    dataSet->SetCollecting(true);
    if (mode == ManualMode && !GetNeverPreviews())
        dataSet->SetAppendFlag(true);
}

void ZSensorMeasurement::StartTimedCollection(double startTime, double delay, int32_t mode, double stopTime)
{
    if (!IsAvailableForCollection())
        return;
    SetCollectionMode(mode);
    // Brackets the trim and the end time, and is cleared at the end even when there is no data
    // set. An early return added in between would leave the flag set.
    SetCollectionChanging(true);
    if (ZDataSet* dataSet = GetCollectionDataSet()) {
        ZData::ISensorHardware::Measurement facts;
        // With an interval of 0.0 there is no grid to move to, so the start time stays as given.
        if (ReadMeasurement(facts) && facts.mSamplingInterval != 0.0)
            startTime = PutTimeOnGrid(startTime, facts.mSamplingInterval);
        dataSet->StartDeferredTrim(startTime, delay);
        if (stopTime != NoEndTime) {
            dataSet->SetEndTime(stopTime);
            SetCollectingFlag(true);
        }
    }
    SetCollectionChanging(false);
}

int32_t ZSensorMeasurement::StoreManualSample(int32_t sampleIndex, const ZDataValue& value)
{
    if (GetCollectionMode() != ManualMode)
        return NotManualResult;
    ZDataSet* dataSet = GetCollectionDataSet();
    if (!dataSet)
        return NoDataSetResult;
    // Refused before the cast below, which would turn -1 into 4294967295.
    if (sampleIndex < 0)
        return ZData::InvalidIndex;
    // KeepValue works on a copy, so the caller's value stays as it was.
    ZDataValue independent = value;
    return int32_t(dataSet->KeepValue(uint32_t(sampleIndex), independent));
}

void ZSensorMeasurement::StopCollection(double endTime)
{
    if (IsReplayAttached())
        return;
    if (ZDataSet* dataSet = GetCollectionDataSet()) {
        // Only the modes that wait for a start need the mark, but it is cleared below in every
        // mode.
        if (WaitsForStart(GetCollectionMode()))
            SetCollectionChanging(true);
        dataSet->SetCollecting(false);
        dataSet->SetMonitoring(false);
        // The stream goes before the clean-up, so segments are dropped and closed on data that no
        // longer grows.
        dataSet->DisconnectStream();
        dataSet->SetTimeOrigin(0.0);
        // Readings never kept, and a start that never came, go.
        dataSet->CancelDeferredTrim();
        dataSet->SetAppendFlag(false);
        // Empty segments at the end go first, so the segment closed next is not one of them.
        dataSet->DropEmptyTrailingSegments();
        dataSet->CloseOpenSegment();
        dataSet->SetEndTime(endTime);
        // The data set stays in this measurement with its rows; it only stops being the one that
        // collects.
        SetCollectionDataSet(nullptr);
        SetCollectionChanging(false);
    }
    // Runs even when there was no collection data set, and after the pointer was cleared, so the
    // base finds none.
    ZDataMeasurement::StopCollection(endTime);
}
