// ZDataRepository: recording. Begins, resumes, the end of a pre-start, harvests, manual samples and
// finishes, with the data-collection events raised after every measurement was told.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SurrogateTimeSync.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "video/services/datasources/ZVideoSourceBase.h"

#include <QDateTime>

#include <functional>
#include <limits>

namespace Types = SourceTypeCodes;
using State = ZData::CollectionState;

namespace {
// The largest double stands for "no stop time"; IsStopTime treats it as absent.
constexpr double NoStopTime = std::numeric_limits<double>::max();
constexpr int32_t NoRowIndex = -1;
// Results of a manual sample.
constexpr int32_t NoRowResult = 2;
constexpr int32_t NoMeasurementResult = 12;

// A run started without a name takes the default run name with its number.
QString NamedRun(const QString& runName, int32_t runNumber)
{
    // The number is filled in only for an empty name; a name the caller gave is used unchanged,
    // without the number.
    return runName.isEmpty() ? CalculationPlaceholderNames::UserEnteredRunName.arg(runNumber) : runName;
}

bool IsStopTime(double stopTime)
{
    // Zero counts as a stop time. Negative values, NoStopTime, infinity and NaN do not, because
    // one of the two comparisons fails for each of them.
    return stopTime >= 0.0 && stopTime < NoStopTime;
}

QVector<ZData::IConnectedSensors::Sensor> ConnectedSensorList()
{
    // With no current sensor service the list is empty, so callers can loop over it without a null
    // check.
    ZData::IConnectedSensors* sensors = ZData::IConnectedSensors::Current();
    return sensors ? sensors->GetSensors() : QVector<ZData::IConnectedSensors::Sensor>();
}

ZVideoSourceBase* AsVideoSource(ZDataSource* source)
{
    // The source must not be null. The type code is tested first, and the cast can still give
    // null, so callers have to check the result.
    return Types::IsVideo(source->GetDataSourceType()) ? dynamic_cast<ZVideoSourceBase*>(source) : nullptr;
}

// The hardware sensor behind a sensor measurement; null for other sources and unbound ones.
Korvel::ISensor* HardwareSensorOf(ZDataSource* source)
{
    if (source->GetDataSourceType() != Types::SensorMeasurement)
        return nullptr;
    // The cast starts from the source's interface object, not from the source itself, and gives
    // null when that object is no sensor measurement.
    auto* sensorMeasurement = dynamic_cast<ZData::ISensorMeasurement*>(source->GetDataSourceInterface());
    return sensorMeasurement ? sensorMeasurement->GetSensor() : nullptr;
}
} // namespace

// Helpers

QUuid ZDataRepository::RunIdFor(int32_t dataGroup, int32_t runNumber) const
{
    // A run that already has a row keeps that row's id, so what is written next lands in the same
    // row. Other data groups, a missing manager or a run without a row get a fresh id.
    ZDataParameterManager* manager = GetDataParameterManager();
    if (dataGroup == ZDataMeasurement::DataGroupRun && manager) {
        const QUuid existing = manager->GetRunRowId(static_cast<uint32_t>(runNumber));
        if (!existing.isNull())
            return existing;
    }
    return ZExperimentUIDManager::Instance().CreateUID();
}

void ZDataRepository::SetRunTime(const QUuid& runId, int parameter, const QDateTime& time)
{
    // The parameter is an index into BuiltInParameterIds, not an id. Without a parameter manager
    // the time is dropped silently.
    if (ZDataParameterManager* manager = GetDataParameterManager())
        manager->SetRunRowValue(runId, BuiltInParameterIds[parameter], time, true, false);
}

QList<ZDataMeasurement*> ZDataRepository::CollectingMeasurements() const
{
    QList<ZDataMeasurement*> measurements;
    // The master clocks come first, so loops over the result start them before the other
    // measurements. They are not asked whether they take part; being present and not deleted is
    // enough.
    for (ZDataMeasurement* master :
        { static_cast<ZDataMeasurement*>(mMasterTime), static_cast<ZDataMeasurement*>(mMasterDateTime) }) {
        if (master && !master->IsDeleted())
            measurements.append(master);
    }
    for (ZDataMeasurement* measurement : LiveDataMeasurements()) {
        // The masters are left out here because they were handled above; otherwise a live master
        // could be listed, and started, twice.
        if (measurement != mMasterTime && measurement != mMasterDateTime
            && measurement->GetDataSourceInterface()->TakesPartInCollection())
            measurements.append(measurement);
    }
    return measurements;
}

QStringList ZDataRepository::GetCollectingValueFiles() const
{
    QStringList names;
    // Recording mode 0 means that nothing is being collected, so the list stays empty even if data
    // sets still exist.
    if (mCollectionState.mRecordingMode == 0)
        return names;
    for (ZDataMeasurement* measurement : CollectingMeasurements()) {
        if (ZDataSet* set = measurement->GetCollectionDataSet())
            names << set->GetValueFileNames();
    }
    return names;
}

void ZDataRepository::RaiseCollectionEvent(bool started, int32_t newMode, int32_t oldMode, bool resumed)
{
    // Offset, timed flag and run id are read from the collection state at this moment. Callers
    // must therefore bring those fields to the values listeners should see before calling, and
    // clear the run id only afterwards.
    auto& event = started ? DataCollectionStarted : DataCollectionStopped;
    if (event.HandlerCount() == 0)
        return;
    ZData::DataCollectionEventArgs args(newMode, oldMode, mCollectionState.mStartOffset,
        mCollectionState.mStartIsTimed, mCollectionState.mCurrentRunId, resumed);
    event.Raise(*this, args);
}

// Begins

void ZDataRepository::BeginCollection(int32_t dataGroup, int32_t runNumber, QString runName, int32_t mode)
{
    // A plain start is a run with offset 0.0, no timed start and no stop time.
    BeginRun(false, dataGroup, runNumber, runName, mode, 0.0, false, NoStopTime);
}

void ZDataRepository::BeginTimedCollection(int32_t dataGroup, int32_t runNumber, QString runName,
    int32_t mode, double startOffset, bool startIsTimed, double stopTime)
{
    BeginRun(true, dataGroup, runNumber, runName, mode, startOffset, startIsTimed, stopTime);
}

void ZDataRepository::BeginRun(bool timed, int32_t dataGroup, int32_t runNumber, const QString& runName,
    int32_t mode, double startOffset, bool startIsTimed, double stopTime)
{
    State& state = mCollectionState;
    // A begin during a running collection is ignored before any state is touched, so the current
    // run keeps its id and settings.
    if (state.mRecordingMode != 0)
        return;
    mErrorReported = false;
    // The id is settled first because the run row, the measurements, the videos and the timer all
    // have to be given the same one.
    state.mCurrentRunId = RunIdFor(dataGroup, runNumber);
    const QUuid runId = state.mCurrentRunId;
    if (dataGroup == ZDataMeasurement::DataGroupRun)
        WriteRunParameters(runId, ConnectedSensorList(), runNumber, NamedRun(runName, runNumber), mode);
    state.mPreviousRecordingMode = state.mRecordingMode;
    state.mRecordingMode = mode;
    state.mDataGroup = dataGroup;
    state.mStartOffset = timed ? startOffset : 0.0;
    state.mStartIsTimed = timed && startIsTimed;
    // The stop time is kept here even when the measurements do not get it yet. A timed pre-start
    // with stop time 10.0 stores 10.0 but starts its measurements with NoStopTime; EndPreStart
    // later hands them the 10.0.
    state.mStopTime = timed ? stopTime : NoStopTime;
    // FinishAnyCollection picks the matching finish by this kind, so each way of starting has to
    // set it.
    state.mCollectionKind = timed ? State::TimedStart : State::PlainStart;
    // Only a continuous collection ends at the stop time; a pre-start one learns it at its start.
    const double measurementStop = timed && mode == ZDataMeasurement::ContinuousMode ? stopTime : NoStopTime;
    if (!timed) {
        // The old object is destroyed before the new one is built. With the assignment alone, the
        // new one would be constructed while the old one still existed.
        mSurrogateTimeSync.reset();
        mSurrogateTimeSync = std::make_unique<SurrogateTimeSync>(*this);
    }
    const QList<ZDataMeasurement*> measurements = CollectingMeasurements();
    for (ZDataMeasurement* measurement : measurements) {
        // Deferral begins before the start call, and the matching DeliverDeferredEvents comes only
        // after the measurements, videos and timer have been started.
        measurement->BeginDeferredEvents();
        const bool master = measurement == mMasterTime || measurement == mMasterDateTime;
        // In a plain start the masters still take the long form, with offset 0.0, no timed start
        // and NoStopTime; the other measurements take the short one.
        if (timed || master)
            measurement->StartCollection(runId, dataGroup, runNumber, mode, state.mStartOffset,
                state.mStartIsTimed, measurementStop, false);
        else
            measurement->StartCollectionShort(runId, dataGroup, runNumber, mode);
    }
    if (timed) {
        // The loop runs over a copy of the list, so a call that adds or removes sources cannot
        // upset the iteration. The sources themselves are not copied.
        for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
            ZVideoSourceBase* video = source->IsDeleted() ? nullptr : AsVideoSource(source);
            if (video && video->TakesPartInCollection())
                video->BeginRun(runId, dataGroup, runNumber, mode);
        }
    }
    if (!runId.isNull() && dataGroup == ZDataMeasurement::DataGroupRun) {
        // One moment is used for both parameters, so they start out equal. After a pre-start,
        // EndPreStart writes the run start again and leaves the recording start alone.
        const QDateTime now = QDateTime::currentDateTime();
        SetRunTime(runId, RecordingStartParameter, now);
        SetRunTime(runId, RunStartTimeParameter, now);
    }
    if (mDataTimer) {
        mDataTimer->BeginDeferredEvents();
        // The offset is set or cleared before the timer starts, so an offset from an earlier run
        // does not carry over.
        if (state.mStartIsTimed)
            mDataTimer->SetStartOffset(state.mStartOffset);
        else
            mDataTimer->ClearStartOffset();
        if (timed) {
            mDataTimer->StartCollection(runId, dataGroup, runNumber, mode, state.mStartOffset,
                state.mStartIsTimed, measurementStop, true);
            // The finished mark is taken back only when a stop time applies. A continuous run with
            // stop time 5.0 does so here; a pre-start run has NoStopTime at this point and does it
            // in EndPreStart.
            if (IsStopTime(measurementStop))
                mDataTimer->SetCollectionFinished(false);
        } else {
            mDataTimer->StartCollectionShort(runId, dataGroup, runNumber, mode);
        }
    }
    DeliverDeferredEvents();
    RaiseCollectionEvent(true, state.mRecordingMode, state.mPreviousRecordingMode, false);
}

void ZDataRepository::ResumeCollection(int32_t runNumber)
{
    State& state = mCollectionState;
    ZDataParameterManager* manager = GetDataParameterManager();
    // The run is looked up by number and its mode is read from its row. Without a manager or a
    // row, the id stays null and the invalid QVariant converts to mode 0.
    const QUuid runId = manager ? manager->GetRunRowId(static_cast<uint32_t>(runNumber)) : QUuid();
    QVariant mode;
    if (manager && !runId.isNull())
        manager->GetParameterValue(mode, runId, BuiltInParameterIds[RecordingModeParameter]);
    // There is no check for a running collection here, so unlike in BeginRun the previous mode can
    // be other than 0.
    state.mPreviousRecordingMode = state.mRecordingMode;
    state.mRecordingMode = mode.toInt();
    state.mCurrentRunId = runId;
    state.mDataGroup = ZDataMeasurement::DataGroupRun;
    state.mStartOffset = 0.0;
    state.mStartIsTimed = false;
    state.mStopTime = NoStopTime;
    // Measurements are resumed directly, with no deferral of their events; the started event
    // follows once the loop is done, marked as resumed.
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface()))
            measurement->ResumeCollection(runId, state.mRecordingMode);
    }
    RaiseCollectionEvent(true, state.mRecordingMode, state.mPreviousRecordingMode, true);
}

void ZDataRepository::EndPreStart(double triggerTime, double delay)
{
    State& state = mCollectionState;
    // Only a pre-start can be ended; in any other mode, idle included, the call does nothing.
    if (state.mRecordingMode != ZDataMeasurement::PreStartMode)
        return;
    state.mPreviousRecordingMode = ZDataMeasurement::PreStartMode;
    state.mRecordingMode = ZDataMeasurement::ContinuousMode;
    for (ZDataMeasurement* measurement : CollectingMeasurements()) {
        measurement->BeginDeferredEvents();
        // This is where the stop time stored by BeginRun first reaches the measurements, since
        // they began the pre-start without one.
        measurement->StartTimedCollection(
            triggerTime, delay, ZDataMeasurement::ContinuousMode, state.mStopTime);
    }
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        ZVideoSourceBase* video = source->IsDeleted() ? nullptr : AsVideoSource(source);
        // Videos learn only whether there is a delay, not its length: 2.5 is passed as true and
        // 0.0 as false.
        if (video && video->TakesPartInCollection())
            video->PreStartEnded(triggerTime, delay != 0.0, ZDataMeasurement::ContinuousMode);
    }
    if (mDataTimer) {
        mDataTimer->BeginDeferredEvents();
        mDataTimer->StartTimedCollection(
            triggerTime, delay, ZDataMeasurement::ContinuousMode, state.mStopTime);
        if (IsStopTime(state.mStopTime))
            mDataTimer->SetCollectionFinished(false);
    }
    // Only the run start moves to this moment; the recording start written by BeginRun still marks
    // the beginning of the pre-start.
    if (state.mDataGroup == ZDataMeasurement::DataGroupRun)
        SetRunTime(state.mCurrentRunId, RunStartTimeParameter, QDateTime::currentDateTime());
    DeliverDeferredEvents();
    // The start condition has been met, so it is cleared before the event, whose arguments then
    // carry offset 0.0 and no timed start.
    state.mStartOffset = 0.0;
    state.mStartIsTimed = false;
    RaiseCollectionEvent(true, ZDataMeasurement::ContinuousMode, ZDataMeasurement::PreStartMode, false);
}

// Harvests

void ZDataRepository::BeginHarvest(
    const QVector<Korvel::ISensor*>& devices, int32_t runNumber, QString runName)
{
    // Both harvest entries share BeginHarvestRun; the flag only decides whether the device
    // measurements are started with the long or the short call.
    BeginHarvestRun(devices, runNumber, runName, true);
}

void ZDataRepository::BeginHarvestUntimed(
    const QVector<Korvel::ISensor*>& devices, int32_t runNumber, QString runName)
{
    BeginHarvestRun(devices, runNumber, runName, false);
}

void ZDataRepository::BeginHarvestRun(
    const QVector<Korvel::ISensor*>& devices, int32_t runNumber, const QString& runName, bool timed)
{
    State& state = mCollectionState;
    if (state.mRecordingMode != 0)
        return;
    mErrorReported = false;
    // A harvest belongs to the run data group whatever the devices, so an existing row for this
    // run number is reused.
    state.mCurrentRunId = RunIdFor(ZDataMeasurement::DataGroupRun, runNumber);
    const QUuid runId = state.mCurrentRunId;
    // The run records the rates of the devices it harvests.
    QVector<ZData::IConnectedSensors::Sensor> deviceSensors;
    for (const ZData::IConnectedSensors::Sensor& sensor : ConnectedSensorList()) {
        // Entries without a hardware sensor are skipped, and an empty device list leaves no
        // sensors to record.
        if (sensor.mSensor && devices.contains(sensor.mSensor))
            deviceSensors.append(sensor);
    }
    WriteRunParameters(
        runId, deviceSensors, runNumber, NamedRun(runName, runNumber), ZDataMeasurement::ContinuousMode);
    state.mPreviousRecordingMode = state.mRecordingMode;
    state.mRecordingMode = ZDataMeasurement::ContinuousMode;
    state.mStartOffset = 0.0;
    state.mDataGroup = ZDataMeasurement::DataGroupRun;
    state.mStartIsTimed = false;
    state.mStopTime = NoStopTime;
    state.mCollectionKind = State::Harvest;
    // The masters are started once, ahead of the device loop, and even when no device is given.
    for (ZDataMeasurement* master :
        { static_cast<ZDataMeasurement*>(mMasterTime), static_cast<ZDataMeasurement*>(mMasterDateTime) }) {
        if (!master || master->IsDeleted())
            continue;
        master->BeginDeferredEvents();
        master->StartCollection(runId, ZDataMeasurement::DataGroupRun, runNumber,
            ZDataMeasurement::ContinuousMode, 0.0, false, 0.0, false);
    }
    for (Korvel::ISensor* device : devices) {
        for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
            // The null test on the device is essential: HardwareSensorOf returns null for sources
            // that are not sensor measurements, so a null device would match all of those. One
            // device can match several sources, and each match is started.
            if (source->IsDeleted() || !device || HardwareSensorOf(source) != device)
                continue;
            ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface());
            if (!measurement)
                continue;
            measurement->BeginDeferredEvents();
            if (timed)
                measurement->StartCollection(runId, ZDataMeasurement::DataGroupRun, runNumber,
                    ZDataMeasurement::ContinuousMode, 0.0, false, 0.0, false);
            else
                measurement->StartCollectionShort(
                    runId, ZDataMeasurement::DataGroupRun, runNumber, ZDataMeasurement::ContinuousMode);
        }
    }
    ZData::IConnectedSensors* sensors = ZData::IConnectedSensors::Current();
    qint64 startMs = 0;
    // The start time comes from the first device's logging start, in milliseconds since the epoch,
    // not from the present moment: 60000 means one minute after the epoch. If it cannot be had,
    // neither start time is written here.
    if (!runId.isNull() && !devices.isEmpty() && devices.first() && sensors
        && sensors->GetLoggingStartMs(*devices.first(), startMs)) {
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(startMs);
        SetRunTime(runId, RecordingStartParameter, start);
        SetRunTime(runId, RunStartTimeParameter, start);
    }
    DeliverDeferredEvents();
    RaiseCollectionEvent(true, ZDataMeasurement::ContinuousMode, state.mPreviousRecordingMode, false);
}

// Finishes

void ZDataRepository::FinishRun(const std::function<void()>& stopMeasurements)
{
    // This is the shared frame of the finishes; the callback holds what differs. When nothing is
    // being recorded the callback and the stopped event are skipped, but a run id still held gets
    // its stop time and is cleared. A repeated call then finds a null id and writes nothing.
    State& state = mCollectionState;
    if (state.mRecordingMode != 0) {
        state.mPreviousRecordingMode = state.mRecordingMode;
        // The mode drops to 0 before the measurements are stopped, so code they call during the
        // stop already sees the collection as ended. The old mode is kept for the event.
        state.mRecordingMode = 0;
        state.mStartOffset = 0.0;
        state.mStartIsTimed = false;
        state.mManualSamplingTargets.clear();
        stopMeasurements();
        DeliverDeferredEvents();
        // The event is raised while the run id is still set, because its arguments carry that id.
        RaiseCollectionEvent(false, 0, state.mPreviousRecordingMode, false);
    }
    // A stop moment noted earlier wins over the current time. It is cleared after use so that the
    // next run does not inherit it.
    const QDateTime stopMoment
        = state.mStopMoment.isValid() ? state.mStopMoment : QDateTime::currentDateTime();
    state.mStopMoment = QDateTime();
    if (!state.mCurrentRunId.isNull() && state.mDataGroup == ZDataMeasurement::DataGroupRun)
        SetRunTime(state.mCurrentRunId, RunStopTimeParameter, stopMoment);
    state.mCurrentRunId = QUuid();
}

void ZDataRepository::FinishTimedCollection()
{
    FinishRun([this] {
        State& state = mCollectionState;
        for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
            if (source->IsDeleted())
                continue;
            if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface())) {
                measurement->BeginDeferredEvents();
                // The measurements need the stop time, so FinishRun leaves it alone and it is
                // reset only after this loop. A run without one passes NoStopTime.
                measurement->StopCollection(state.mStopTime);
            } else if (ZVideoSourceBase* video = AsVideoSource(source)) {
                // A video is reached only when the source's interface gives no data measurement.
                video->EndRun();
            }
        }
        state.mStopTime = NoStopTime;
    });
}

void ZDataRepository::FinishCollection()
{
    FinishRun([this] {
        // Unlike the timed finish, the stop time can be reset first, since EndCollection does not
        // take it.
        mCollectionState.mStopTime = NoStopTime;
        mSurrogateTimeSync.reset();
        for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
            // Only sensor measurements are told to end here; the masters and other sources get no
            // call from this loop unless they have that type.
            if (source->IsDeleted() || source->GetDataSourceType() != Types::SensorMeasurement)
                continue;
            if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface())) {
                measurement->BeginDeferredEvents();
                measurement->EndCollection();
            }
        }
    });
}

void ZDataRepository::FinishAnyCollection()
{
    // The choice rests on how the collection was started, not on its present mode. A kind without
    // a case does nothing.
    switch (mCollectionState.mCollectionKind) {
    case State::TimedStart:
        FinishTimedCollection();
        break;
    case State::PlainStart:
        FinishCollection();
        break;
    case State::Harvest:
        FinishHarvest();
        break;
    case State::Replay:
        StopReplay();
        break;
    default:
        break;
    }
}

void ZDataRepository::StopCollectionOrReplay()
{
    // Listeners hear the stop and the run keeps its stop time before the experiment's sources go.
    if (IsCollecting() || mCollectionState.mCollectionKind == State::Replay)
        FinishAnyCollection();
}

void ZDataRepository::CheckCollectionFinished()
{
    // This sets the mark that BeginRun and EndPreStart took back for runs with a stop time.
    if (IsCollectionFinished() && mDataTimer)
        mDataTimer->SetCollectionFinished(true);
}

// Manual sampling

void ZDataRepository::SetManualSamplingTarget(const ZDataToken& target)
{
    SetManualSamplingTargets(QVector<ZDataToken> { target });
}

void ZDataRepository::SetManualSamplingTargets(const QVector<ZDataToken>& targets)
{
    QVector<ZDataToken>& current = mCollectionState.mManualSamplingTargets;
    // Targets are equal when source id and row agree. The lists are compared in order, so the same
    // two targets swapped count as a change and raise the event.
    const auto same = [](const ZDataToken& a, const ZDataToken& b) {
        return a.GetEUID() == b.GetEUID() && a.GetRowIndex() == b.GetRowIndex();
    };
    // Shared storage is a quick proof of equality. Otherwise the sizes must be compared first:
    // std::equal reads as many items from the current list as there are targets, so three targets
    // against two would run past the end.
    if (targets.isSharedWith(current)
        || (targets.size() == current.size()
            && std::equal(targets.cbegin(), targets.cend(), current.cbegin(), same)))
        return;
    // The arguments are built while the current list still holds the old targets. The event comes
    // after the assignment, so a handler that asks for the targets gets the new ones.
    ZData::ManualSamplingTargetsChangedEventArgs args(current, targets);
    current = targets;
    if (ManualSamplingTargetsChanged.HandlerCount() > 0)
        ManualSamplingTargetsChanged.Raise(*this, args);
}

ZDataToken ZDataRepository::GetFirstManualSamplingTarget()
{
    const QVector<ZDataToken>& targets = mCollectionState.mManualSamplingTargets;
    // With no targets set, a default token is returned, not an error.
    return targets.isEmpty() ? ZDataToken() : targets.first();
}

QVector<ZDataToken> ZDataRepository::GetManualSamplingTargets()
{
    // The caller gets its own implicitly shared copy; changing it does not touch the state, and
    // setting it back unchanged is recognised at once as no change.
    return mCollectionState.mManualSamplingTargets;
}

int32_t ZDataRepository::TakeManualSample(const ZDataToken& target, const ZDataValue& value)
{
    // The row is checked before the target, so a sample for any source without a row is refused as
    // well.
    if (target.GetRowIndex() == NoRowIndex)
        return NoRowResult;
    if (target.GetEUID() == GetAnySourceToken().GetEUID()) {
        // Every live measurement keeps the sample; a refusal of one stops no other.
        for (ZDataMeasurement* measurement : LiveDataMeasurements())
            measurement->StoreManualSample(target.GetRowIndex(), value);
        return ZData::NoError;
    }
    ZDataSource* source = FindMeasurement(target.GetEUID());
    // An unknown source and a source that is no data measurement end in the same result,
    // NoMeasurementResult. Otherwise the measurement's own result is passed on.
    ZDataMeasurement* measurement = source ? ToDataMeasurement(source->GetDataSourceInterface()) : nullptr;
    return measurement ? measurement->StoreManualSample(target.GetRowIndex(), value) : NoMeasurementResult;
}

void ZDataRepository::NotifySamplingRateChanged(Korvel::ISensor*, double)
{
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        // The flag goes to every source that has a data measurement, whichever sensor changed its
        // rate.
        if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface()))
            measurement->SetCollectionDataSetFlag(true);
    }
}

// The running clock

ZData::IDataReplayControl* ZDataRepository::GetDataReplayControl()
{
    // This and GetDataTimer hand out the same object through two interfaces; callers must expect
    // null when there is no timer.
    return mDataTimer;
}

ZData::IDataTimer* ZDataRepository::GetDataTimer()
{
    return mDataTimer;
}

void ZDataRepository::AddTimeSync(ZData::IDataTimeSyncAndControl* sync)
{
    // Without a timer the request is dropped, not kept for later, so a sync has to be added once
    // the timer exists.
    if (sync && mDataTimer)
        mDataTimer->AddTimeSync(sync);
}

void ZDataRepository::RemoveTimeSync(ZData::IDataTimeSyncAndControl* sync)
{
    if (sync && mDataTimer)
        mDataTimer->RemoveTimeSync(sync);
}

void ZDataRepository::RaiseReplayTimeUpdated(const ZDataValue& time)
{
    // The sync is created by a plain start and removed by FinishCollection. When it is absent or
    // nobody listens, the time is dropped.
    if (!mSurrogateTimeSync || mSurrogateTimeSync->TimeUpdated.HandlerCount() == 0)
        return;
    ZData::ZDataReplayTimeUpdatedEventArgs args(time);
    // The sender is the sync object, not the repository, so handlers have to be attached to the
    // sync.
    mSurrogateTimeSync->TimeUpdated.Raise(*mSurrogateTimeSync, args);
}
