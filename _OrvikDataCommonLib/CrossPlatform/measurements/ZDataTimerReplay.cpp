// ZDataTimer: replay of a recorded run. The range on its grid, playing, seeking and stepping, speed,
// muting and volume, and the master time sync's reports.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IDataTimeSyncAndControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {
// A time sync's report moves the replay once it is this far ahead of it (milliseconds).
constexpr double ReplaySyncLeadMs = 50.0;
// Where an empty replay stands for that comparison (seconds).
constexpr double ReplayEmptyPosition = -0.05;
// Machine epsilon lets through hardly more than rounding noise, so these two comparisons are close
// to exact equality.
constexpr double ReplaySyncStartTolerance = std::numeric_limits<double>::epsilon();
constexpr double ReplayVolumeTolerance = std::numeric_limits<double>::epsilon();
// The highest speed offered grows by one step with every doubling of the run beyond a minute.
constexpr double ReplaySpeedBaseSeconds = 60.0;
constexpr int ReplayFewestSpeedSteps = 4;
constexpr int ReplayMostSpeedSteps = 20;

bool IsUsableReplayStep(double step)
{
    // ComputeReplayRange divides by the grid made from this step, so zero, negative and non-finite
    // steps must be kept out. The largest double is refused as well.
    return std::isfinite(step) && step > 0.0 && step < std::numeric_limits<double>::max();
}

// Each in registration order; the list is copied, since a sync may leave it when called.
void ForEachTimeSync(const QList<ZData::IDataTimeSyncAndControl*>& syncs,
    const std::function<void(ZData::IDataTimeSyncAndControl&)>& call)
{
    for (ZData::IDataTimeSyncAndControl* sync : QList<ZData::IDataTimeSyncAndControl*>(syncs))
        call(*sync);
}

// The time plus the sync offset lies at or after 0: the synced media cover it.
bool SyncsCover(const ZDataValue& time, double offset)
{
    // With an offset of -2, time 1.5 lies at -0.5 and is not covered, while time 2 lies at 0 and
    // is. An unusable time is not covered.
    return time.IsUsable() && CompareWithTolerance(time.GetValue() + offset, 0.0, ZDataValue::Tolerance) >= 0;
}
} // namespace

// Attaching

void ZDataTimer::AttachReplay(const QUuid& runId, ZData::IDataReplayControl* control)
{
    // A second attach is ignored until DetachReplay has run, so the run cannot be changed in the
    // middle of a replay.
    if (IsReplayAttached())
        return;
    StopFollowingHardware();
    // A collection's clock must not play the replay.
    StopClock();
    // The run id is set and the seen range cleared before ComputeReplayRange, which looks the run
    // up by this id and would otherwise merge in the range of the run shown before.
    mReplayRunId = runId;
    mPendingSeek.Clear();
    mRangeStartSeen.Clear();
    mRangeEndSeen.Clear();
    // The base attaches first, since ComputeReplayRange returns at once while no replay is
    // attached.
    ZClockTimerBase::AttachReplay(runId, control);
    ComputeReplayRange();
    SetStartMs(NowMs());
    // Without a usable range the replay stays attached but not ready, and playing, seeking and
    // stepping do nothing. ComputeReplayRange makes it ready later if times turn up.
    if (mReplayStart.IsUsable() && mReplayEnd.IsUsable() && GetCollectionDataSet()) {
        mReplayReady = true;
        if (mMasterTimeSync)
            FollowMasterTimeSync();
        mPlaying = false;
        SetClockInterval(ReplayTickMs);
    } else {
        mReplayReady = false;
    }
}

void ZDataTimer::DetachReplay()
{
    if (!IsReplayAttached())
        return;
    // The syncs are paused and sent to their end while the replay is still attached; the state
    // they depend on is cleared only afterwards.
    PauseSyncs();
    SeekSyncsToEnd();
    StopClock();
    StopFollowingMasterTimeSync();
    ZClockTimerBase::DetachReplay();
    mRangeStartSeen.Clear();
    mRangeEndSeen.Clear();
    mReplayStart.Clear();
    mReplayEnd.Clear();
    mPendingSeek.Clear();
    mSpeedExponent = 0;
    // A rate of 1 is 2 to the power 0, so it matches the speed exponent reset just before.
    SetRate(1.0);
    mReplayReady = false;
    mPlaying = false;
    mSyncsPlaying = false;
    mSyncsEnded = false;
    mReplayRunId = QUuid();
}

ZDataValue ZDataTimer::GetTimeOrigin() const
{
    // In a replay the grid is counted from the start of the range, which lies at least one grid
    // step before the data, and not from 0.
    return IsReplayAttached() ? mReplayStart : ZClockTimerBase::GetTimeOrigin();
}

double ZDataTimer::SmallestRunInterval() const
{
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    QVariant rates;
    if (!manager
        || manager->GetParameterValue(rates, mReplayRunId, BuiltInParameterIds[SamplingRatesParameter])
            != ZData::NoError)
        return 0.0;
    // Zero stands for no interval found yet and is also the answer when none is usable. Intervals
    // of 0.5, 0.02 and 0 give 0.02.
    double smallest = 0.0;
    const QVariantMap map = rates.toMap();
    for (auto rate = map.cbegin(); rate != map.cend(); ++rate) {
        bool ok = false;
        const double interval = rate.value().toDouble(&ok);
        // An interval read as 0 or worse would make a grid of nothing.
        if (!ok || !IsUsableReplayStep(interval)) {
            qDebug() << "ZDataTimer::SmallestRunInterval : the interval" << rate.value() << "of" << rate.key()
                     << "is skipped";
            continue;
        }
        if (smallest == 0.0 || interval < smallest)
            smallest = interval;
    }
    return smallest;
}

void ZDataTimer::ComputeReplayRange()
{
    if (!IsReplayAttached())
        return;
    // The range is built in stages: the run's own times, then the master's step, offset and media,
    // then a widened start and end, and at last an end cut to whole grid steps. The position is
    // saved before the grid changes and restored after it.
    double step = DefaultReplayStep;
    mSyncOffset = 0.0;
    // The seen values hold the range before any widening. Each call widens afresh from them;
    // starting from the widened range would make it grow at every call.
    mReplayStart = mRangeStartSeen;
    mReplayEnd = mRangeEndSeen;
    // The whole run, wherever the replay shows it up to.
    ZDataSet* times = mMasterTime ? mMasterTime->LookupDataSet(mReplayRunId) : nullptr;
    if (times && times->GetFullCount() > 0) {
        ZDataValue first;
        if (times->GetValueFull(0, first) == ZData::NoError && first.IsUsable()) {
            // The earlier of the run's first time and the earliest start seen is kept, so a
            // recomputation does not move the start of the data later.
            mReplayStart
                = mRangeStartSeen.IsUsable() && mRangeStartSeen.IsLessThan(first) ? mRangeStartSeen : first;
            mRangeStartSeen = mReplayStart;
        }
        ZDataValue last;
        if (times->GetLastValueFull(last) != ZData::NoError)
            last.Clear();
        mMaxSpeedExponent = ReplayFewestSpeedSteps;
        if (last.IsUsable() && last.GetValue() > 0.0) {
            // A run of 3840 s gives log2(64) = 6 as the highest exponent. One of 480 s gives 3 and
            // is raised to 4, and very long runs stop at 20.
            const double steps = std::round(std::log2(last.GetValue() / ReplaySpeedBaseSeconds));
            mMaxSpeedExponent = int(
                std::max(double(ReplayFewestSpeedSteps), std::min(steps, double(ReplayMostSpeedSteps))));
        }
        if (last.IsUsable()) {
            mReplayEnd = mRangeEndSeen.IsUsable() && mRangeEndSeen.IsGreaterThan(last) ? mRangeEndSeen : last;
            mRangeEndSeen = mReplayEnd;
        }
    } else if (mMasterTimeSync && mRangeStartSeen.IsUnset()) {
        // A run without times of its own can still be replayed by its media alone, from 0 to the
        // first time the master gives for it. If that time is not finite, the end stays unset and
        // the method returns below.
        double first = 0.0;
        double second = 0.0;
        mMasterTimeSync->GetTimeForId(mReplayRunId, first, second);
        mReplayStart = ZDataValue::MakeSet(0.0);
        mReplayEnd = std::isfinite(first) ? ZDataValue::MakeSet(first) : ZDataValue();
    }
    if (!mReplayStart.IsUsable() || !mReplayEnd.IsUsable())
        return;
    mReplayReady = true;
    double syncEnd = 0.0;
    if (mMasterTimeSync) {
        // The master's step takes precedence; the run's smallest sampling interval is looked up
        // only when there is no master.
        const double syncStep = mMasterTimeSync->GetTimeStep();
        // A sync without a step of its own leaves the default one.
        if (IsUsableReplayStep(syncStep))
            step = syncStep;
        const double offset = mMasterTimeSync->GetSyncOffset(mReplayRunId);
        if (std::isfinite(offset))
            mSyncOffset = offset;
        double first = 0.0;
        double second = 0.0;
        mMasterTimeSync->GetTimeForId(mReplayRunId, first, second);
        if (std::isfinite(first))
            syncEnd = first;
        double lowest = 0.0;
        double highest = 0.0;
        mMasterTimeSync->GetTimeLimits(lowest, highest);
        if (std::isfinite(lowest) && mReplayStart.GetValue() > lowest)
            mReplayStart = ZDataValue::MakeSet(lowest);
    } else if (const double smallest = SmallestRunInterval(); smallest > 0.0) {
        step = smallest;
    }
    mReplayStep = step;
    // The start value is taken before the range is widened, so GetReplayStartTime gives this start
    // while GetReplayRange begins earlier.
    SetStartValue(mReplayStart.GetValue());
    // The range opens one grid step early and covers the synced media too.
    const double grid = std::min(step, DefaultReplayStep);
    // For data from 0 to 10 with a step of 0.04 the start is -0.04. A step above 0.1 is cut to a
    // grid of 0.1 for the clock, while StepForward and StepBackward still use the full step.
    double start = mReplayStart.GetValue() - grid;
    double end = mReplayEnd.GetValue();
    // Media ending at 12 with an offset of -2 reach to 14 in data time. With a positive offset of
    // 1.5 the range instead grows by 1.5 at both ends, so data ending at 10 gives 11.5.
    double candidate = syncEnd - mSyncOffset;
    if (mSyncOffset > 0.0) {
        start -= mSyncOffset;
        candidate = end + mSyncOffset;
    }
    if (candidate > end)
        end = candidate;
    mReplayStart = ZDataValue::MakeSet(start);
    mReplayEnd = ZDataValue::MakeSet(end);

    // The position is read now because the next steps may replace the column's storage or empty
    // it.
    const ZDataValue position = GetLastTime();
    SetPeriod(grid);
    // The clock counts its steps from the start of the range: values on another grid would hold it.
    ZDataSet* own = GetCollectionDataSet();
    ZDataValue ownFirst;
    // A first value equal to the new start shows that the column already lies on this grid and may
    // stay.
    if (own && own->GetCount() > 0
        && (own->GetIndependentValue(0, ownFirst) != ZData::NoError
            || !ownFirst.EqualsWithTolerance(mReplayStart)))
        own->Clear();
    if (position.IsUsable())
        SetReplayTime(position.GetValue());
    // Whole grid steps; a step lost to rounding is not lost.
    const double steps = std::trunc((end - start) / GetPeriod() + ZDataValue::Tolerance);
    mReplayEnd = ZDataValue::MakeSet(start + std::max(0.0, steps) * GetPeriod());
    if (mPendingSeek.IsUsable() && !mPendingSeek.IsGreaterThan(mReplayEnd)) {
        const double seek = mPendingSeek.GetValue();
        // Cleared before the seek, so the same request cannot be applied again by a later
        // recomputation.
        mPendingSeek.Clear();
        SetReplayTime(seek);
    }
    // A range that now ends before the time takes the time back to its end.
    if (const ZDataValue now = GetLastTime(); now.IsUsable() && now.IsGreaterThan(mReplayEnd))
        AdvanceTo(mReplayEnd, true);
}

// The position

double ZDataTimer::GetReplayTime() const
{
    const ZDataValue last = GetLastTime();
    // A last value that is set but unusable gives NaN, which callers can tell from a position. An
    // empty column, or a time before the range, reads as the start of the range; without a range
    // the answer is 0.
    if (last.IsSet() && !last.IsUsable())
        return std::numeric_limits<double>::quiet_NaN();
    if (mReplayStart.IsUsable() && (last.IsUnset() || last.IsLessThan(mReplayStart)))
        return mReplayStart.GetValue();
    return last.IsUsable() ? last.GetValue() : 0.0;
}

void ZDataTimer::GetReplayRange(ZDataValue& start, ZDataValue& end) const
{
    // Outside a replay both ends are 0. During one they may be unset if the run has no usable
    // times.
    start = ZDataValue::MakeSet(0.0);
    end = ZDataValue::MakeSet(0.0);
    if (!IsReplayAttached())
        return;
    start = mReplayStart;
    end = mReplayEnd;
}

void ZDataTimer::RaiseReplayTimeUpdated(const ZDataValue& time)
{
    if (ReplayTimeUpdated.HandlerCount() == 0)
        return;
    // The earlier state is put back rather than false, so a nested raise does not lift the guard
    // against seeking while the outer one is still running.
    const bool raising = mRaisingTimeUpdate;
    mRaisingTimeUpdate = true;
    ZData::ZDataReplayTimeUpdatedEventArgs args(time);
    ReplayTimeUpdated.Raise(*this, args);
    mRaisingTimeUpdate = raising;
}

void ZDataTimer::OnTimeAdvanced(const ZDataValue& time)
{
    // Outside a replay the clock raises no replay event.
    if (!IsReplayAttached())
        return;
    // Media that begin after the data are started here. With an offset of -2 the own clock plays
    // alone up to time 2, then the syncs start and, if there is a master, its reports take over.
    if (!mSyncsPlaying && mPlaying && SyncsCover(time, mSyncOffset)) {
        PlaySyncs();
        // The master's reports take the clock over, unless its media have ended: then no report
        // would come to end the replay.
        if (mMasterTimeSync && !mSyncsEnded)
            StopClock();
    }
    RaiseReplayTimeUpdated(time);
    if (!time.IsUsable())
        return;
    if (time.IsLessThan(mReplayEnd)) {
        SeekSyncs(time.GetValue());
    } else if (mPlaying && mLoop) {
        // The playing flag stays set through a loop. GoToStart clears the syncs' flags, so the
        // next covered time starts them again.
        GoToStart();
        StartClock();
    } else {
        // A step or seek onto the end of a paused replay also arrives here; Pause then does
        // nothing and only the syncs are moved.
        Pause();
        SeekSyncsToEnd();
        mPlaying = false;
        mSyncsPlaying = false;
    }
}

void ZDataTimer::SetReplayTime(double time)
{
    // A listener of the time's move seeking again would recurse.
    if (!mReplayReady || mRaisingTimeUpdate)
        return;
    if (!std::isfinite(time)) {
        qDebug() << "ZDataTimer::SetReplayTime : a time of" << time << "moves nothing";
        return;
    }
    // Cleared before the move so that OnTimeAdvanced can start the syncs again if the new time is
    // covered.
    mSyncsPlaying = false;
    const ZDataValue target = ZDataValue::MakeSet(time);
    // A time beyond the end is kept, not cut to the end: ComputeReplayRange seeks there once the
    // range has grown far enough. A time before the start is dropped.
    if (target.IsGreaterThan(mReplayEnd)) {
        mPendingSeek = target;
        return;
    }
    if (target.IsLessThan(mReplayStart))
        return;
    AdvanceTo(target, true);
    if (mTimeSyncs.isEmpty())
        return;
    if (mPlaying)
        PauseSyncs();
    SeekSyncs(time);
    // The flag is read again because arriving at the end of the range may have paused the replay.
    if (mPlaying)
        PlaySyncs();
}

void ZDataTimer::StepForward()
{
    if (!mReplayReady || mPlaying)
        return;
    const ZDataValue now = ZDataValue::MakeSet(GetReplayTime());
    if (!now.IsLessThan(mReplayEnd))
        return;
    ZDataValue target = now.IsLessThan(mReplayStart) ? mReplayStart : now.PlusDouble(mReplayStep);
    // With an end at 10 and a step of 0.5, a step from 9.7 would reach 10.2 and goes to the end
    // instead, taking the syncs along.
    if (!target.IsLessThan(mReplayEnd)) {
        GoToEnd();
        target = mReplayEnd;
    }
    AdvanceTo(target, true);
}

void ZDataTimer::StepBackward()
{
    if (!mReplayReady || mPlaying)
        return;
    const ZDataValue last = GetLastTime();
    // From 0.3 with a step of 0.5 and a range from -0.1, the target of -0.2 lies before the range
    // and becomes GoToStart. An empty column already stands at the start and takes the same path.
    const ZDataValue target = last.IsUnset() ? mReplayStart : last.MinusDouble(mReplayStep);
    if (target.IsGreaterThan(mReplayStart))
        AdvanceTo(target, true);
    else
        GoToStart();
}

void ZDataTimer::GoToStart()
{
    if (!mReplayReady)
        return;
    ForEachTimeSync(mTimeSyncs, [&](ZData::IDataTimeSyncAndControl& sync) { sync.SeekToStart(); });
    // The start is shown by an empty column, which GetReplayTime reads as the start of the range.
    // The clock does not advance here, so the new position has to be announced by hand below.
    if (ZDataSet* dataSet = GetCollectionDataSet())
        dataSet->Clear();
    mSyncsPlaying = false;
    mSyncsEnded = false;
    SetStartMs(NowMs());
    RaiseReplayTimeUpdated(ZDataValue::MakeSet(GetReplayTime()));
}

void ZDataTimer::GoToEnd()
{
    if (!mReplayReady)
        return;
    ForEachTimeSync(mTimeSyncs, [&](ZData::IDataTimeSyncAndControl& sync) { sync.SeekToEnd(); });
    // This move runs through the end handling in OnTimeAdvanced, so a playing replay pauses there
    // or loops.
    AdvanceTo(mReplayEnd, true);
}

// Playing

void ZDataTimer::Play()
{
    if (!mReplayReady || mPlaying)
        return;
    // Play at the end begins again from the start. The position is read afresh afterwards, since
    // this may have changed it.
    if (!ZDataValue::MakeSet(GetReplayTime()).IsLessThan(mReplayEnd))
        GoToStart();
    const ZDataValue now = ZDataValue::MakeSet(GetReplayTime());
    mPlaying = true;
    mSyncsEnded = false;
    if (PlaybackStarted.HandlerCount() > 0)
        PlaybackStarted.Raise(*this);
    if (SyncsCover(now, mSyncOffset))
        PlaySyncs();
    // The start moment is taken anew so that the time spent paused is not counted as playing time.
    SetStartMs(NowMs());
    // A playing master time sync drives the time with its reports.
    if (!mMasterTimeSync || !mSyncsPlaying)
        StartClock();
}

void ZDataTimer::Pause()
{
    if (!mReplayReady || !mPlaying)
        return;
    StopClock();
    PauseSyncs();
    // The flag is cleared before the event, so a listener asking IsPlaying already sees a paused
    // replay.
    mPlaying = false;
    if (PlaybackPaused.HandlerCount() > 0)
        PlaybackPaused.Raise(*this);
}

void ZDataTimer::SetSpeed(int exponent)
{
    // A rate of 0 or one beyond every grid would reach the tick.
    exponent = std::max(LowestSpeedExponent, std::min(exponent, mMaxSpeedExponent));
    if (!IsReplayAttached() || exponent == mSpeedExponent)
        return;
    mSpeedExponent = exponent;
    ForEachTimeSync(
        mTimeSyncs, [&](ZData::IDataTimeSyncAndControl& sync) { sync.SetRateExponent(exponent); });
    // Exponent -2 gives a rate of 0.25, 0 gives 1 and 4 gives 16.
    SetRate(std::ldexp(1.0, exponent));
    if (SpeedChanged.HandlerCount() > 0)
        SpeedChanged.Raise(*this);
}

void ZDataTimer::GetSpeedRange(int& lowest, int& highest) const
{
    lowest = LowestSpeedExponent;
    highest = mMaxSpeedExponent;
}

void ZDataTimer::SetMute(bool muted)
{
    if (muted == mMuted)
        return;
    // The volume itself is kept while muted, and the event carries both values.
    mMuted = muted;
    ForEachTimeSync(mTimeSyncs, [&](ZData::IDataTimeSyncAndControl& sync) { sync.SetMuting(muted); });
    if (VolumeChanged.HandlerCount() > 0) {
        ZData::ZDataReplayVolumeChangedEventArgs args(mVolume, mMuted);
        VolumeChanged.Raise(*this, args);
    }
}

void ZDataTimer::SetVolume(double volume)
{
    if (!std::isfinite(volume)) {
        qDebug() << "ZDataTimer::SetVolume : a volume of" << volume << "is refused";
        return;
    }
    if (std::fabs(volume - mVolume) <= ReplayVolumeTolerance)
        return;
    mVolume = volume;
    ForEachTimeSync(mTimeSyncs, [&](ZData::IDataTimeSyncAndControl& sync) { sync.SetVolume(volume); });
    if (VolumeChanged.HandlerCount() > 0) {
        ZData::ZDataReplayVolumeChangedEventArgs args(volume, mMuted);
        VolumeChanged.Raise(*this, args);
    }
}

bool ZDataTimer::CanControlMasterTimeSync() const
{
    return mMasterTimeSync && mMasterTimeSync->CanControl();
}

// The time syncs

void ZDataTimer::PlaySyncs()
{
    // Set before the calls: a sync that reports a time from within Play would otherwise make
    // OnTimeAdvanced start all syncs again.
    mSyncsPlaying = true;
    ForEachTimeSync(mTimeSyncs, [&](ZData::IDataTimeSyncAndControl& sync) { sync.Play(); });
}

void ZDataTimer::PauseSyncs()
{
    ForEachTimeSync(mTimeSyncs, [&](ZData::IDataTimeSyncAndControl& sync) { sync.Pause(); });
}

void ZDataTimer::SeekSyncs(double time)
{
    // The syncs get the data time as it is, without mSyncOffset added.
    ForEachTimeSync(mTimeSyncs, [&](ZData::IDataTimeSyncAndControl& sync) { sync.Seek(time); });
}

void ZDataTimer::SeekSyncsToEnd()
{
    ForEachTimeSync(mTimeSyncs, [&](ZData::IDataTimeSyncAndControl& sync) { sync.SeekToEnd(); });
}

void ZDataTimer::OnSyncTimeUpdated(
    ZData::IDataTimeSyncAndControl&, ZData::ZDataReplayTimeUpdatedEventArgs& args)
{
    const ZDataValue& reported = args.mTime;
    if (!reported.IsUsable())
        return;
    if (mReplayStart.IsUsable()
        && CompareWithTolerance(reported.GetValue(), mReplayStart.GetValue(), ReplaySyncStartTolerance) < 0)
        return;
    const ZDataValue last = GetLastTime();
    // At 1.00 a report of 1.04 is 40 ms ahead and ignored, while 1.05 is 50 ms ahead and moves the
    // time. An empty column counts as -0.05, so a first report of 0 is just enough.
    const double from = last.IsUsable() ? last.GetValue() : ReplayEmptyPosition;
    // Reports a little ahead, and all behind, leave the time to the clock.
    if (std::round((reported.GetValue() - from) * 1000.0) >= ReplaySyncLeadMs)
        AdvanceTo(reported, true);
}

void ZDataTimer::OnSyncPlaybackTime(ZData::IDataTimeSyncAndControl&, ZData::ZDataReplayTimeUpdatedEventArgs&)
{
    // A paused replay's clock stays put whatever a movie reports.
    if (!mPlaying)
        return;
    // Set before the clock starts, because OnTimeAdvanced would otherwise stop the clock again in
    // favour of reports that no longer come.
    mSyncsEnded = true;
    if (ZDataValue::MakeSet(GetReplayTime()).IsLessThan(mReplayEnd)) {
        // The movie may end before the data: the own clock carries on.
        StartClock();
    } else if (mLoop) {
        // This also clears the ended flag, so in the next round the master can drive the time
        // again.
        GoToStart();
        StartClock();
    } else {
        // Already at the end: the replay ends there.
        AdvanceTo(mReplayEnd, true);
    }
}

void ZDataTimer::OnSyncOffsetChanged(
    ZData::IDataTimeSyncAndControl&, ZData::ZDataReplayTimeOffsetChangedEventArgs& args)
{
    if (!IsReplayAttached())
        return;
    if (!std::isfinite(args.mOffset)) {
        qDebug() << "ZDataTimer::OnSyncOffsetChanged : an offset of" << args.mOffset << "moves nothing";
        return;
    }
    mSyncOffset = args.mOffset;
    // The recomputation resets the offset and reads it again from the master, so the sync must
    // already answer with the new offset when it raises this event.
    ComputeReplayRange();
}
