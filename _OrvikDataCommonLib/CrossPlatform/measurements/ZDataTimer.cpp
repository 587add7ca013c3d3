// ZDataTimer: the running clock of a collection, its time sources and its saved period.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IDataTimeSyncAndControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QDebug>
#include <QDomElement>

#include <cmath>

namespace {
const QString DataTimerName = QStringLiteral("!DataTimer!");
constexpr double InitialPeriod = 0.1;
} // namespace

// The time column gets its first storage at a period of 0.1 s; each start of a collection sets the
// period again. SetPeriod looks up the collection data set to match its storage, so the data set
// is inserted and made the collection's before that call.
ZDataTimer::ZDataTimer(const QUuid& euid, ZTimeMeasurement* masterTime)
    : ZDataMeasurementFace<ZData::IDataTimer, ZClockTimerBase>(euid)
    , mMasterTime(masterTime)
{
    SetKeepsSingleDataSet(true);
    SetMeasurementName(DataTimerName);
    StoreLongName(DataTimerName);
    ZNumberFormatter format = GetNumberFormatter();
    format.SetFixedDecimals(3);
    ZDataMeasurement::SetNumberFormatter(format);
    SetDataGroup(OtherDataGroup);
    StoreVisible(false);
    auto* dataSet = new ZDataSet(ZExperimentUIDManager::Instance().CreateUID(),
        static_cast<uint32_t>(OwnDataGroupNumber), OtherDataGroup, true, ZDataSet::IndVarTime,
        ZDataRepository::CreateIntervalCache(InitialPeriod),
        ZDataRepository::CreateIntervalCache(InitialPeriod), this);
    InsertDataSet(dataSet);
    SetCollectionDataSet(dataSet);
    SetPeriod(InitialPeriod);
}

ZDataTimer::~ZDataTimer()
{
    // Handlers are removed while the stream and the master sync pointers are still set, because
    // both StopFollowing methods return at once on a null pointer and would leave this object
    // subscribed.
    StopDeferringEvents();
    StopFollowingHardware();
    StopFollowingMasterTimeSync();
    mMasterTimeSync = nullptr;
    mMasterTime = nullptr;
    mTimeSyncs.clear();
}

QUuid ZDataTimer::OwnDataSetId() const
{
    ZDataSet* dataSet = GetCollectionDataSet();
    return dataSet ? dataSet->GetID() : QUuid();
}

// The answer is never below the start value: with a start value of -2, an empty column or a last
// time of -3 reads as -2, while a last time of 1.5 is returned as it is.
ZDataValue ZDataTimer::GetCurrentTime()
{
    const ZDataValue last = GetLastTime();
    const ZDataValue start = ZDataValue::MakeSet(GetStartValue());
    if (last.IsUnset() || last.IsLessThan(start))
        return start;
    return last;
}

bool ZDataTimer::ShowEndOfRun(int32_t runNumber)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    // A run number of 0 or less, or one without a row, leaves the id null. The clock is then left
    // alone, as it is during a replay or while it runs.
    const QUuid runId = parameters && runNumber > 0 ? parameters->GetRunRowId(uint32_t(runNumber)) : QUuid();
    if (!repository || runId.isNull() || IsReplayAttached() || IsRunning())
        return false;
    // The run's last sample, of whichever measurement took it last: where the clock stood at its Stop.
    ZDataValue end;
    for (ZDataSource* source : repository->GetSources()) {
        // The timer is itself among the sources and must not answer with its own time. Only the
        // last sample of each measurement is read, so runs ending at 9.8 and 10.03 put the clock
        // at 10.03.
        auto* measurement = source && !source->IsDeleted() && source != this
            ? dynamic_cast<ZDataMeasurement*>(source)
            : nullptr;
        ZDataSet* run = measurement ? measurement->LookupDataSet(runId) : nullptr;
        const uint32_t count = run ? run->GetCount() : 0;
        ZDataValue last;
        if (count > 0 && run->GetIndependentValue(count - 1, last) == ZData::NoError && last.IsUsable()
            && (!end.IsUsable() || last.IsGreaterThan(end)))
            end = last;
    }
    if (!end.IsUsable()) {
        qDebug() << "ZDataTimer::ShowEndOfRun : run" << runNumber << "has no times; the clock stays";
        return false;
    }
    // The clock's one value is that time itself, off its grid of periods as a sample's time is.
    ResetTime();
    SetTimeOffset(end);
    AdvanceTo(end, false);
    // The offset served this one move. OnHardwareNewData adds the time offset to sample times, so
    // the end of an old run must not stay in it.
    ClearStartOffset();
    return true;
}

double ZDataTimer::GetTime() const
{
    // GetCurrentTime only reads but is not declared const, hence the cast. During a replay the
    // position has its own rules for an empty or unusable column, kept in GetReplayTime.
    if (IsReplayAttached())
        return GetReplayTime();
    return const_cast<ZDataTimer*>(this)->GetCurrentTime().GetValue();
}

// Clock

bool ZDataTimer::SetPeriod(double period)
{
    // A period the base refuses leaves the storage untouched, so the period and the column's
    // interval keep agreeing.
    if (!ZClockTimerBase::SetPeriod(period))
        return false;
    ZDataSet* dataSet = GetCollectionDataSet();
    // Both caches are created for one interval, so another period needs new ones. An unchanged
    // period keeps the present storage.
    if (dataSet && dataSet->GetDependentInterval() != period)
        dataSet->ReplaceStorage(
            ZDataRepository::CreateIntervalCache(period), ZDataRepository::CreateIntervalCache(period));
    return true;
}

bool ZDataTimer::LimitTime(ZDataValue& time)
{
    // Playing stops at the end of the replay.
    if (mPlaying && time.IsUsable() && mReplayEnd.IsUsable() && !time.IsLessThan(mReplayEnd)) {
        StopClock();
        time = mReplayEnd;
        return true;
    }
    // Outside continuous mode no stop time applies. Without a stop time mStopTime is the largest
    // double, which no ordinary time reaches.
    if (GetCollectionMode() != ContinuousMode || !time.IsUsable())
        return false;
    const ZDataValue stop = ZDataValue::MakeSet(mStopTime);
    if (time.IsLessThan(stop))
        return false;
    // The last period waits until every measurement has finished.
    time = ZDataValue::MakeSet(mCollectionFinished ? mStopTime : mStopTime - GetPeriod());
    return true;
}

void ZDataTimer::SetCollectionFinished(bool finished)
{
    if (finished == mCollectionFinished)
        return;
    // LimitTime reads this flag, so it is set before the clock is moved onto the stop time;
    // otherwise the limit would still be one period short.
    mCollectionFinished = finished;
    if (finished && mStopTime >= 0.0 && mStopTime < std::numeric_limits<double>::max()
        && GetCollectionMode() != 0)
        AdvanceTo(ZDataValue::MakeSet(mStopTime), false);
}

// Collection

int32_t ZDataTimer::StartCollection(const QUuid&, int32_t dataGroup, int32_t, int32_t mode,
    double startOffset, bool startIsTimed, double stopTime, bool flag)
{
    // Whatever drove the previous collection is released first. ChooseHardwareTimeSource stores
    // its stream in the same pointer, and a handler left on the old stream could no longer be
    // removed.
    StopFollowingHardware();
    // A plain collection leaves the clock marked running: every start is a fresh one.
    StopClock();
    SetRunning(false);
    // These are the defaults for a collection without a suitable sensor. They come before
    // ChooseHardwareTimeSource, which may replace both the period and the use of the own clock.
    SetPeriod(OwnClockPeriod);
    SetUseOwnClock(true);
    if (!mFreeRunning && mode != FastMonitorMode)
        ChooseHardwareTimeSource();
    // The run id is ignored: the clock writes into its own single data set whichever run is
    // collected. The base starts last so that it sees the period and time source already chosen.
    ZClockTimerBase::StartCollection(
        OwnDataSetId(), dataGroup, OwnDataGroupNumber, mode, startOffset, startIsTimed, stopTime, flag);
    // StartTimedCollection uses this offset later, when the trigger comes, to place the start of
    // the column before 0.
    mCollectionStartOffset = startOffset;
    mStopTime = stopTime;
    return mode;
}

void ZDataTimer::StartCollectionShort(const QUuid&, int32_t dataGroup, int32_t, int32_t mode)
{
    StopFollowingHardware();
    StopClock();
    SetRunning(false);
    SetPeriod(OwnClockPeriod);
    // With no own clock and no sensor stream chosen here, the time is moved by reports from
    // outside, such as those of the master time sync through OnSyncTimeUpdated.
    SetUseOwnClock(false);
    mCollectionStartOffset = 0.0;
    mStopTime = std::numeric_limits<double>::max();
    ZClockTimerBase::StartCollection(OwnDataSetId(), dataGroup, OwnDataGroupNumber, mode, 0.0, false,
        std::numeric_limits<double>::max(), true);
}

void ZDataTimer::ResumeCollection(const QUuid& runId, int32_t mode)
{
    ZClockTimerBase::ResumeCollection(runId, mode);
    if (mode != FastMonitorMode)
        ChooseHardwareTimeSource();
    // A resumed collection has neither a lead before its start nor a stop time, so values from an
    // earlier start are dropped.
    mCollectionStartOffset = 0.0;
    mStopTime = std::numeric_limits<double>::max();
}

void ZDataTimer::StartTimedCollection(double triggerTime, double delay, int32_t mode, double stopTime)
{
    // The column starts anew at the trigger. With a trigger time of 12.5 and a start offset of 2,
    // the time offset becomes -12.5 and the column begins at -2, so a sample stamped 13.0 is time
    // 0.5.
    ZDataMeasurement::StartTimedCollection(triggerTime, delay, mode, stopTime);
    if (ZDataSet* dataSet = GetCollectionDataSet()) {
        dataSet->Clear();
        SetTimeOffset(ZDataValue::MakeSet(-triggerTime));
        dataSet->StartClockData(ZDataValue::MakeSet(-mCollectionStartOffset), ZDataValue::MakeSet(0.0), false,
            ZDataSet::EditPolicy::Forced);
        SetStartValue(-mCollectionStartOffset);
        SetStartMs(NowMs());
    }
    // The largest double means that no stop time is given here; the one from StartCollection then
    // stays in force.
    if (stopTime != std::numeric_limits<double>::max())
        mStopTime = stopTime;
}

void ZDataTimer::StopCollection(double endTime)
{
    ZClockTimerBase::StopCollection(endTime);
    StopFollowingHardware();
    // Without a stop time and with the finished flag set, LimitTime no longer holds back later
    // moves of the clock, such as the one in ShowEndOfRun.
    mStopTime = std::numeric_limits<double>::max();
    mCollectionFinished = true;
}

// The hardware time source

void ZDataTimer::ChooseHardwareTimeSource()
{
    // One sensor is picked first, then the first usable measurement on it. A return on the way
    // leaves the period and own clock as the caller set them.
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IConnectedSensors* sensors = ZData::IConnectedSensors::Current();
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (!repository || !sensors || !hardware)
        return;
    ZDataSummaryDefinition definition;
    // Two levels are asked for: sensors, and under each its data sources. The loops below rely on
    // this shape.
    definition.Create(ZDataSummary::SensorKind)->Create(ZDataSummary::DataSourceKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 0, 1, -1, -1, QList<int32_t>());

    const QVector<ZData::IConnectedSensors::Sensor> connected = sensors->GetSensors();
    // The pointer returned points into the local list of connected sensors, which stays unchanged
    // until this method ends, so pickedFacts remains valid.
    const auto factsOf = [&connected](Korvel::ISensor* handle) -> const ZData::IConnectedSensors::Sensor* {
        for (const ZData::IConnectedSensors::Sensor& sensor : connected) {
            if (sensor.mSensor == handle)
                return &sensor;
        }
        return nullptr;
    };
    const auto hasActiveMeasurement = [hardware](Korvel::ISensor& sensor) {
        for (Korvel::IMeasurement* measurement : hardware->GetSensorMeasurements(sensor, false)) {
            ZData::ISensorHardware::Measurement facts;
            hardware->ReadMeasurement(*measurement, facts);
            if (facts.mNotSuppressed)
                return true;
        }
        return false;
    };
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    const ZDataSummary* picked = nullptr;
    const ZData::IConnectedSensors::Sensor* pickedFacts = nullptr;
    for (int i = 0; i < summary.GetCount(); ++i) {
        const ZDataSummary* node = summary.GetEntry(i);
        const ZData::IConnectedSensors::Sensor* facts = node ? factsOf(node->GetSensor()) : nullptr;
        if (!facts || node->GetCount() == 0 || !facts->mConnected || !facts->mSwitchedOn
            || facts->mPhotogateTimer)
            continue;
        // A picked sensor of the giving-way group is replaced by one outside the group even if
        // that one is slower, say 0.5 s against 0.01 s. Otherwise only a strictly shorter sample
        // period wins, so a tie keeps the earlier sensor.
        if (pickedFacts) {
            const bool givesWay = catalog.SensorGroupContains(pickedFacts->mCatalogId, GivingWaySensorGroup)
                && !catalog.SensorGroupContains(facts->mCatalogId, GivingWaySensorGroup);
            if (!givesWay && !(facts->mSamplePeriod < pickedFacts->mSamplePeriod))
                continue;
        }
        // The hardware is asked about measurements only for a sensor that would otherwise become
        // the pick.
        if (!facts->mSensor || !hasActiveMeasurement(*facts->mSensor))
            continue;
        picked = node;
        pickedFacts = facts;
    }
    if (!picked)
        return;
    for (int i = 0; i < picked->GetCount(); ++i) {
        const ZDataSummary* child = picked->GetEntry(i);
        auto* sensorMeasurement
            = child ? dynamic_cast<ZData::ISensorMeasurement*>(child->GetDataSource()) : nullptr;
        Korvel::IMeasurement* measurement
            = sensorMeasurement ? sensorMeasurement->GetHardwareMeasurement() : nullptr;
        if (!measurement)
            continue;
        ZData::ISensorHardware::Measurement facts;
        hardware->ReadMeasurement(*measurement, facts);
        // The samples' times become the clock's time, so a measurement over another independent
        // variable cannot serve.
        if (!facts.mNotSuppressed || !facts.mActive || facts.mIndependentVariableType != ZDataSet::IndVarTime)
            continue;
        Korvel::IDataStreamProvider* stream = hardware->GetDataStream(*measurement);
        if (!stream)
            continue;
        mHardwareTimeSource = stream;
        stream->NewDataEvent.AddHandler(ZTwoArgDelegate(this, &ZDataTimer::OnHardwareNewData));
        const double samplePeriod = pickedFacts->mSamplePeriod;
        // A sensor at 0.02 s gives a period of 0.02 and switches the own clock off; one at 0.5 s
        // gives 0.1 and leaves the own clock running between samples.
        SetPeriod(std::min(samplePeriod, SlowestSensorPeriod));
        // A fast sensor alone drives the time; a slower one corrects the own clock.
        if (samplePeriod <= SlowestSensorPeriod)
            SetUseOwnClock(false);
        return;
    }
}

void ZDataTimer::StopFollowingHardware()
{
    if (!mHardwareTimeSource)
        return;
    mHardwareTimeSource->NewDataEvent.RemoveHandler(ZTwoArgDelegate(this, &ZDataTimer::OnHardwareNewData));
    mHardwareTimeSource = nullptr;
}

void ZDataTimer::OnHardwareNewData(Korvel::IDataStreamProvider&, Korvel::ZNewDataEventArgs& args)
{
    if (!args.mData || args.mCount < 1)
        return;
    // Only the last sample of a block counts. With an offset of -12.5, a block ending at 12.53
    // moves the clock to 0.03.
    const double newest = args.TimeAt(args.mCount - 1);
    const ZDataValue offset = GetTimeOffset();
    if (!std::isfinite(newest) || !offset.IsUsable()) {
        qDebug() << "ZDataTimer::OnHardwareNewData : a block whose newest time is" << newest
                 << "moves nothing";
        return;
    }
    AdvanceTo(ZDataValue::MakeSet(newest + offset.GetValue()), false);
}

// Time syncs

void ZDataTimer::AddTimeSync(ZData::IDataTimeSyncAndControl* sync)
{
    // A sync listed twice would be played, paused and sought twice by the replay.
    if (!sync || mTimeSyncs.contains(sync))
        return;
    mTimeSyncs.append(sync);
    ChooseMasterTimeSync();
}

void ZDataTimer::RemoveTimeSync(ZData::IDataTimeSyncAndControl* sync)
{
    if (!mTimeSyncs.removeOne(sync))
        return;
    // The leaving sync may be the master, and choosing again removes the handlers from it, so it
    // must still exist during this call.
    ChooseMasterTimeSync();
}

void ZDataTimer::ChooseMasterTimeSync()
{
    // Handlers come off the old master before the pointer is overwritten; afterwards they could
    // not be reached.
    StopFollowingMasterTimeSync();
    mMasterTimeSync = nullptr;
    double best = std::numeric_limits<double>::max();
    bool preferred = false;
    for (ZData::IDataTimeSyncAndControl* sync : qAsConst(mTimeSyncs)) {
        const double step = sync->GetTimeStep();
        const double offset = sync->GetSyncOffset(mReplayRunId);
        // A sync with an offset for the replayed run belongs to it: the first such one wins.
        if (offset != 0.0) {
            // A sync with step 0.04 and offset 1.5 beats one with step 0.01 and offset 0, whatever
            // their order in the list.
            if (!preferred) {
                preferred = true;
                mMasterTimeSync = sync;
                best = step;
            }
            continue;
        }
        // A step of 0 or less says nothing about speed and is passed over. Among equal steps the
        // earlier registered sync stays.
        if (!preferred && step > 0.0 && step < best) {
            mMasterTimeSync = sync;
            best = step;
        }
    }
    if (mMasterTimeSync)
        FollowMasterTimeSync();
    // Step, offset and media length come from the master, so another master means another range
    // and grid.
    if (IsReplayAttached())
        ComputeReplayRange();
}

void ZDataTimer::FollowMasterTimeSync()
{
    // AttachReplay calls this for a master that may be followed already; the flag keeps each
    // handler from being added twice.
    if (!mMasterTimeSync || mFollowingSync)
        return;
    mFollowingSync = true;
    mMasterTimeSync->TimeUpdated.AddHandler(ZTwoArgDelegate(this, &ZDataTimer::OnSyncTimeUpdated));
    mMasterTimeSync->PlaybackTimeReported.AddHandler(ZTwoArgDelegate(this, &ZDataTimer::OnSyncPlaybackTime));
    mMasterTimeSync->OffsetChanged.AddHandler(ZTwoArgDelegate(this, &ZDataTimer::OnSyncOffsetChanged));
}

void ZDataTimer::StopFollowingMasterTimeSync()
{
    if (!mMasterTimeSync || !mFollowingSync)
        return;
    mFollowingSync = false;
    mMasterTimeSync->TimeUpdated.RemoveHandler(ZTwoArgDelegate(this, &ZDataTimer::OnSyncTimeUpdated));
    mMasterTimeSync->PlaybackTimeReported.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataTimer::OnSyncPlaybackTime));
    mMasterTimeSync->OffsetChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataTimer::OnSyncOffsetChanged));
}

// Saved form

void ZDataTimer::SaveSourceSettings(QDomElement& element)
{
    // A null element skips only the period; the base is called in either case.
    if (!element.isNull())
        WritePeriod(element);
    ZDataSource::SaveSourceSettings(element);
}

void ZDataTimer::LoadSourceSettings(QDomElement& element)
{
    ZDataSource::LoadSourceSettings(element);
    if (!element.isNull())
        ReadPeriod(element, "ZDataTimer::LoadSourceSettings");
}
