// ZVideoPlayer: the movie of a recorded run. Data source and file set, the conversion between movie
// and data time, the replay's time source and the replay commands.
#include "video/services/player/ZVideoPlayer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/VideoHelpers.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/VideoRunHelpers.h"
#include "video/services/datasources/ZFileSet.h"

#include <QDebug>

#include <cmath>

namespace OrvikVideo {

namespace {
// Held like the font source: built on first use and shared by all players.
std::function<int32_t()>& CurrentRunNumberSource()
{
    static std::function<int32_t()> source;
    return source;
}

// The replay control, or null without a run control. Callers have to test the result.
ZData::IDataReplayControl* ReplayControl()
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    return runControl ? runControl->GetDataReplayControl() : nullptr;
}

// The run number of the file set of that run id in the source; 0 for none.
int32_t RunNumberOfSet(ZData::IVideoDataSource* source, const QUuid& runId)
{
    ZData::IVideoFileDataSource* files = source ? source->AsVideoFileDataSource() : nullptr;
    // The run id is used directly as the key of the file set. The 0 for no set fails the callers'
    // test for a number above 0.
    ZFileSet* set = files && !runId.isNull() ? files->GetFileSet(runId) : nullptr;
    return set ? int32_t(set->GetDataGroupNumber()) : 0;
}
} // namespace

void ZVideoPlayer::SetCurrentRunNumberSource(std::function<int32_t()> source)
{
    CurrentRunNumberSource() = std::move(source);
}

// Conversions

double ZVideoPlayer::SyncOffset()
{
    // Without a shown file set the offset is 0, and data time is then the movie time divided by
    // the time scale.
    ZFileSet* set = mVideoDataSource ? ShownFileSet() : nullptr;
    return set ? set->GetSyncOffset() : 0.0;
}

// The set is looked up by its id on each call and not kept, so callers must handle null even after
// an earlier call succeeded.
ZFileSet* ZVideoPlayer::ShownFileSet()
{
    ZData::IVideoFileDataSource* files
        = mVideoDataSource ? mVideoDataSource->AsVideoFileDataSource() : nullptr;
    return files && !mFileSetID.isNull() ? files->GetFileSet(mFileSetID) : nullptr;
}

double ZVideoPlayer::DataTimeToMovieTime(double dataSeconds)
{
    // With an offset of 0.5 s and a time scale of 2, data time 3 is movie time (3 + 0.5) * 2 = 7.
    // MovieTimeToDataTime goes back with 7 / 2 - 0.5 = 3.
    return (dataSeconds + SyncOffset()) * mTimeScale;
}

// The argument's type picks the unit: a MovieTimeValue is milliseconds, a double is seconds.
// Changing a variable's type at a call can thus shift the time by a factor of 1000.
double ZVideoPlayer::DataTimeToMovieTime(MovieTimeValue dataMilliseconds)
{
    return DataTimeToMovieTime(double(dataMilliseconds) / 1000.0);
}

// The result is in milliseconds, while GetDataTime gives the same conversion of the current
// position in seconds.
MovieTimeValue ZVideoPlayer::MovieTimeToDataTime(double movieSeconds)
{
    return SecondsToMilliseconds(movieSeconds / mTimeScale - SyncOffset());
}

double ZVideoPlayer::GetDataTime()
{
    return mPosition / mTimeScale - SyncOffset();
}

double ZVideoPlayer::GetDataDuration()
{
    // A length is only scaled. The sync offset moves both ends alike and drops out.
    return GetDuration() / mTimeScale;
}

// Data source and file set

bool ZVideoPlayer::IsTimeSource()
{
    return IsReplayTimeSource(this);
}

void ZVideoPlayer::RegisterTimeSync(bool on)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // Asking for the present state does nothing, so the player is not added twice. Without a
    // repository there is nothing to be registered with, and clearing the flag lets a later call
    // register afresh.
    if (on == mRegistered || !repository) {
        if (!repository)
            mRegistered = false;
        return;
    }
    // Set before the repository is called, so that a nested call asking for the same state returns
    // at once.
    mRegistered = on;
    if (on)
        repository->AddTimeSync(this);
    else
        repository->RemoveTimeSync(this);
}

void ZVideoPlayer::SetVideoDataSource(ZData::IVideoDataSource* source)
{
    if (source == mVideoDataSource)
        return;
    // The member is set first because the time conversions that may follow read the sync offset
    // through it.
    mVideoDataSource = source;
    ApplyDataSource(source);
    emit NotifyIsDataPlayerChanged(source != nullptr);
}

void ZVideoPlayer::ApplyDataSource(ZData::IVideoDataSource* source)
{
    // Passing null only ends the registration; mVideoDataSource is not touched here. A player that
    // is not ready is taken off the replay in the same way.
    if (!source || !IsReady()) {
        RegisterTimeSync(false);
        return;
    }
    ZData::IVideoFileDataSource* files = source->AsVideoFileDataSource();
    // A source that has no file sets leaves the registration as it was.
    if (!files || files->GetFileSetCount() <= 0)
        return;
    RegisterTimeSync(true);
    // A player that joins during a replay jumps to the replay's present time.
    if (IsReplaying()) {
        if (ZData::IDataReplayControl* replay = ReplayControl())
            SlotSetCurrentTime(SecondsToMilliseconds(replay->GetReplayTime()));
    }
}

void ZVideoPlayer::SetFileSetID(const QUuid& id)
{
    // Without a data source the id is dropped, not remembered. The guard ignores calls that come
    // back here while the file name and source below are being set.
    if (id == mFileSetID || mFileSetGuard || !mVideoDataSource)
        return;
    mFileSetGuard = true;
    QUuid resolved = id;
    // RunChoiceId stands for the last data set of the source. If the source has none, the id is
    // kept as given.
    if (id == RunChoiceId) {
        QList<ZData::IDataInfo*> sets;
        mVideoDataSource->GetAllDataSets(sets);
        if (!sets.isEmpty())
            resolved = sets.last()->GetID();
    }
    mFileSetID = resolved;
    if (resolved.isNull()) {
        ApplyDataSource(nullptr);
    } else if (!IsCameraLive()) {
        // Reached only with no live camera. While one previews or records, the id is stored but no
        // movie is loaded.
        ZFileSet* set = ShownFileSet();
        if (!set) {
            ApplyDataSource(nullptr);
        } else {
            SlotSetPlaybackSource(set->GetFileName());
            // Only the current run's set follows the replay. For another set the null ends the
            // registration, but its movie name stays set.
            ApplyDataSource(id == GetCurrentRunFileSetID() ? mVideoDataSource : nullptr);
            if (IsTimeSource() && mVideoDataSource && IsReady())
                OnReplayTimeOffsetChanged(set->GetSyncOffset());
        }
    }
    mFileSetGuard = false;
}

bool ZVideoPlayer::IsCameraLive()
{
    Korvel::IVideoSensor* sensor = mVideoDataSource ? mVideoDataSource->GetVideoSensor() : nullptr;
    IVideoRecorder* recorder = sensor ? sensor->GetRecorder() : nullptr;
    // A source without a sensor, or a sensor without a recorder, counts as not live.
    if (!recorder)
        return false;
    const int state = recorder->GetState();
    return state == MediaRecorderState::Preview || state == MediaRecorderState::Recording;
}

QUuid ZVideoPlayer::GetCurrentRunFileSetID()
{
    if (!mVideoDataSource)
        return QUuid();
    int32_t runNumber = 0;
    ZDataRepository* repository = ZDataRepository::Instance();
    const ZData::CollectionState* state = repository ? &repository->GetCollectionState() : nullptr;
    // A fast monitor collects into a run of its own: the current run stays the user's.
    constexpr int32_t FastMonitorMode = 3;
    // The choice goes in order: the run replayed or recorded, then the number source if one is
    // set, then the last data set of the files. In fast monitor mode the first step is skipped
    // unless a replay is on.
    if (state && !state->mCurrentRunId.isNull()
        && (state->mCollectionKind == ZData::CollectionState::Replay
            || (state->mRecordingMode != 0 && state->mRecordingMode != FastMonitorMode))) {
        // The run replayed or being recorded.
        runNumber = RunNumberOfSet(mVideoDataSource, state->mCurrentRunId);
    } else if (CurrentRunNumberSource()) {
        runNumber = CurrentRunNumberSource()();
    } else if (ZData::IVideoFileDataSource* files = mVideoDataSource->AsVideoFileDataSource()) {
        QList<ZData::IDataInfo*> sets;
        files->GetAllDataSets(sets);
        runNumber = sets.isEmpty() ? 0 : int32_t(sets.last()->GetDataGroupNumber());
    }
    // Zero or less means that no run was found, which gives a null id.
    return runNumber > 0 ? GetFileSetIDForRun(runNumber, mVideoDataSource->GetVideoDataSourceInterface())
                         : QUuid();
}

bool ZVideoPlayer::IsCurrentRunFileSet(const QUuid& id)
{
    return mVideoDataSource && id == GetCurrentRunFileSetID();
}

int ZVideoPlayer::GetRunNumber()
{
    ZFileSet* set = mVideoDataSource ? ShownFileSet() : nullptr;
    return set ? int(set->GetDataGroupNumber()) : 0;
}

// The replay range

bool ZVideoPlayer::ReadReplayRange(double& start, double& end)
{
    // Without a running replay the method returns false and leaves both outputs untouched.
    ZData::IDataReplayControl* replay = IsReplaying() ? ReplayControl() : nullptr;
    if (!replay)
        return false;
    ZDataValue first;
    ZDataValue last;
    replay->GetReplayRange(first, last);
    // An unusable bound becomes NaN while the method still returns true, so callers have to check
    // each bound with isfinite.
    start = first.IsUsable() ? first.GetValue() : std::nan("");
    end = last.IsUsable() ? last.GetValue() : std::nan("");
    return true;
}

double ZVideoPlayer::GetReplayStartTime()
{
    double start = 0.0;
    double end = 0.0;
    // A bound that is not a number would seek the movie nowhere.
    return ReadReplayRange(start, end) && std::isfinite(start) ? start : 0.0;
}

double ZVideoPlayer::GetReplayEndTime()
{
    double start = 0.0;
    double end = 0.0;
    return ReadReplayRange(start, end) && std::isfinite(end) ? end : GetDuration();
}

double ZVideoPlayer::GetReplayEndMovieTime()
{
    double start = 0.0;
    double end = 0.0;
    // The replay's end is a data time and is converted to movie time: end 8 with an offset of 2
    // and a time scale of 1 gives 10. The fallback is a movie time already.
    if (!ReadReplayRange(start, end) || !std::isfinite(end))
        return GetDuration();
    return DataTimeToMovieTime(end);
}

// Following and driving the replay

void ZVideoPlayer::RaiseReplayTimeUpdated(double dataSeconds)
{
    // In sync mode nothing is reported from here, nor by a player that is not the replay's time
    // source.
    if (!IsTimeSource() || !IsReplaying() || mSyncMode || !IsReady())
        return;
    ZData::ZDataReplayTimeUpdatedEventArgs args(ZDataValue::MakeSet(dataSeconds));
    TimeUpdated.Raise(*this, args);
}

void ZVideoPlayer::RaiseReplayTimeSet(double dataSeconds)
{
    // Unlike RaiseReplayTimeUpdated, this also reports in sync mode and when no replay is running.
    if (!IsTimeSource() || !IsReady())
        return;
    ZData::ZDataReplayTimeUpdatedEventArgs args(ZDataValue::MakeSet(dataSeconds));
    PlaybackTimeReported.Raise(*this, args);
}

// The offset passed in only goes out with the event. The conversions read the offset from the
// shown file set, which must already hold the new value.
void ZVideoPlayer::OnReplayTimeOffsetChanged(double offset)
{
    if (!IsTimeSource() || !IsReady() || !IsReplaying())
        return;
    if (OffsetChanged.HandlerCount() > 0) {
        ZData::ZDataReplayTimeOffsetChangedEventArgs args(offset);
        OffsetChanged.Raise(*this, args);
    }
    // The same replay time now falls on another movie position, so the player is moved there, and
    // the total time is announced again because it depends on the offset too.
    if (ZData::IDataReplayControl* replay = ReplayControl())
        SlotSetCurrentTime(SecondsToMilliseconds(replay->GetReplayTime()));
    emit TotalTimeChanged(MovieTimeToDataTime(GetReplayEndMovieTime()));
}

double ZVideoPlayer::GetTimeStep()
{
    // Seconds per frame: 0.04 at 25 frames per second, and 0 without a data source.
    return mVideoDataSource ? 1.0 / mPlaybackFrameRate.Value() : 0.0;
}

void ZVideoPlayer::GetRateExponentRange(int& lowest, int& highest)
{
    lowest = LowestRateExponent;
    highest = HighestRateExponent;
}

// Answers for any file set of the source, not just the shown one. An unknown or null id gives 0.
double ZVideoPlayer::GetSyncOffset(const QUuid& id)
{
    ZData::IVideoFileDataSource* files
        = mVideoDataSource ? mVideoDataSource->AsVideoFileDataSource() : nullptr;
    ZFileSet* set = files && !id.isNull() ? files->GetFileSet(id) : nullptr;
    return set ? set->GetSyncOffset() : 0.0;
}

void ZVideoPlayer::GetTimeForId(const QUuid& id, double& first, double& second)
{
    // The duration is known only for the movie loaded now, so another id gets 0.
    first = !id.isNull() && id == mFileSetID ? GetDuration() / mTimeScale : 0.0;
    second = 0.0;
}

void ZVideoPlayer::Play()
{
    if (!mVideoDataSource || !IsReady() || !IsTimeSource())
        return;
    ZDataRepository* repository = ZDataRepository::Instance();
    const QUuid replayed = repository ? repository->GetCollectionState().mCurrentRunId : QUuid();
    // Play starts the movie only if the shown set belongs to the run of the collection state. A
    // run without a file set gives 0, and nothing plays.
    const int32_t runNumber = RunNumberOfSet(mVideoDataSource, replayed);
    if (runNumber > 0
        && GetFileSetIDForRun(runNumber, mVideoDataSource->GetVideoDataSourceInterface()) == mFileSetID)
        play();
}

void ZVideoPlayer::Pause()
{
    // Unlike Play, pausing does not require the player to be the time source.
    if (IsReady())
        pause();
}

void ZVideoPlayer::SeekToTime(double seconds)
{
    if (!std::isfinite(seconds)) {
        qDebug() << "ZVideoPlayer::SeekToTime : a data time of" << seconds << "is refused";
        return;
    }
    if (!IsReady())
        return;
    // A player that is not the time source follows each seek to a new position. The time source
    // accepts one only while paused or stopped and outside sync mode; otherwise its own reports
    // would pull the running movie back.
    const double movieTime = DataTimeToMovieTime(seconds);
    // A playing time source is sent its own time back by the replay.
    if (CompareMovieTimes(movieTime, mPosition) != 0
        && (!IsTimeSource() || ((mState == Paused || mState == Stopped) && !mSyncMode)))
        SetTimeFromData(seconds);
}

void ZVideoPlayer::SeekToStart()
{
    if (IsReady() && !mSyncMode)
        SetTimeFromData(GetReplayStartTime());
}

void ZVideoPlayer::SeekToEnd()
{
    if (IsReady() && !mSyncMode)
        SetTimeFromData(GetReplayEndTime());
}

void ZVideoPlayer::SetRateExponent(int exponent)
{
    // The rate is two to the exponent: -1 gives 0.5 and 3 gives 8. The range from
    // GetRateExponentRange is not applied here.
    SlotSetPlaybackRate(std::ldexp(1.0, exponent));
}

void ZVideoPlayer::SetVolume(double volume)
{
    if (!std::isfinite(volume)) {
        qDebug() << "ZVideoPlayer::SetVolume : a volume of" << volume << "is refused";
        return;
    }
    // Adding 0.5 before cutting rounds to the nearest whole volume, so 49.6 becomes 50. The limits
    // of 1e9 keep the value within int, since converting a larger double is undefined.
    SlotSetVolume(int(std::trunc(std::max(-1e9, std::min(volume + 0.5, 1e9)))));
}

} // namespace OrvikVideo
