// ZExperimentControl: playback. The replay of a recorded run on the repository's data timer, the
// user's position, speed and sound requests, and the timer's notices re-announced as PlaybackChanged.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/ZKeepAwake.h"

#include <cmath>
#include <limits>

using namespace ExperimentControls;

namespace {
// Replays a recorded run through the repository's replay control, which is looked up anew for each
// request. StartPlayback subscribes to the replay's notices before it asks for the Playback state,
// and StartPlaybackTransition binds the run and restores its speed and position from the settings.
// Notices return through the OnReplay handlers, which all end in RaisePlaybackChanged; time
// updates also write the position back to the settings in use. StopPlayback changes the state
// first and unsubscribes last.
constexpr int KeepAwakeDisplay = 2;
// The distance from 1.0 to the next larger double. From 2.0 upwards neighbouring doubles lie
// farther apart than this, so there the start and end tests hold only for equal values.
constexpr double PositionTolerance = 2.220446049250313e-16;
constexpr int SlowestPlaybackSpeed = -4;

// Hands a request to the replay: Ignored without a repository.
template <typename Request> int ForwardToReplay(ZData::IDataReplayControl* replay, Request request)
{
    if (!replay)
        return Ignored;
    request(*replay);
    // Ok means that the request was handed over, not that the replay acted on it.
    return Ok;
}
} // namespace

// Keeps no pointer between calls, because the replay belongs to a repository that can go away. The
// result is null without a run control, so callers test it before use.
ZData::IDataReplayControl* ZExperimentControl::ReplayControl()
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    return runControl ? runControl->GetDataReplayControl() : nullptr;
}

// Without a run control nothing is bound and the caller is not told.
void ZExperimentControl::BindReplay(int runNumber)
{
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->StartReplay(runNumber);
}

void ZExperimentControl::UnbindReplay()
{
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->StopReplay();
}

// Writes state only on success; after NoCurrentRun it keeps the caller's value.
int ZExperimentControl::StartPlaybackTransition(int& state)
{
    if (mCurrentRun == ZNumberedObjectID()) {
        EXPERIMENT_CONTROL_REPORT(NoCurrentRun);
        return NoCurrentRun;
    }
    // The active settings, or the default ones after a new experiment left none active.
    IExperimentSettings* settings = GetActiveSettings();
    // The run to replay comes from the settings; mCurrentRun above only decides whether playback
    // may start.
    const int run = settings->GetPlaybackRun().GetNumber();
    // Read first: the binding announces the replay's own time, which the position store would take.
    double position = settings->GetPlaybackPosition(run);
    BindReplay(run);
    // Infinity stands for "no position stored" and is replaced by the start of the range: with a
    // range of 2.0 to 12.0, playback begins at 2.0. This has to follow BindReplay, since the range
    // is asked of the replay just bound.
    if (position == std::numeric_limits<double>::infinity()) {
        double last = 0.0;
        GetPlaybackRange(position, last);
    }
    SetPlaybackSpeed(settings->GetPlaybackSpeed());
    if (ZData::IDataReplayControl* replay = ReplayControl())
        replay->SetReplayTime(position);
    state = Playback;
    SetKeepAwake(KeepAwakeDisplay);
    return Ok;
}

// Besides a permitted change of state, at least one run must exist.
bool ZExperimentControl::CanStartPlayback()
{
    return CanChangeState(Playback) && !GetRunNumbers().isEmpty();
}

bool ZExperimentControl::StartPlayback()
{
    ZData::IDataReplayControl* replay = ReplayControl();
    // mReplayHandlersOn remembers which replay carries the handlers. A second start on the same
    // replay skips the block; otherwise each notice would be announced twice.
    if (replay && mReplayHandlersOn != replay) {
        mReplayHandlersOn = replay;
        replay->PlaybackStarted.AddHandler(ZOneArgDelegate(this, &ZExperimentControl::OnReplayStarted));
        replay->PlaybackPaused.AddHandler(ZOneArgDelegate(this, &ZExperimentControl::OnReplayStopped));
        replay->ReplayTimeUpdated.AddHandler(ZTwoArgDelegate(this, &ZExperimentControl::OnReplayTimeUpdated));
        replay->SpeedChanged.AddHandler(ZOneArgDelegate(this, &ZExperimentControl::OnReplayStateChanged));
        replay->VolumeChanged.AddHandler(ZTwoArgDelegate(this, &ZExperimentControl::OnReplayVolumeChanged));
    }
    // Comes after the subscription, so that notices sent during the change of state already reach
    // the handlers.
    return ChangeState(Playback);
}

void ZExperimentControl::StopPlayback()
{
    ChangeState(Idle);
    // Only now, so that notices sent while playback is being left are still announced.
    UnsubscribeFromReplay();
}

void ZExperimentControl::UnsubscribeFromReplay()
{
    ZData::IDataReplayControl* replay = mReplayHandlersOn;
    // Cleared ahead of the early return, so the next StartPlayback subscribes afresh even if the
    // old replay is gone.
    mReplayHandlersOn = nullptr;
    // The repository may have gone with its timer.
    if (!replay || replay != ReplayControl())
        return;
    // Mirrors the five additions in StartPlayback; a handler added there needs its removal here.
    replay->PlaybackStarted.RemoveHandler(ZOneArgDelegate(this, &ZExperimentControl::OnReplayStarted));
    replay->PlaybackPaused.RemoveHandler(ZOneArgDelegate(this, &ZExperimentControl::OnReplayStopped));
    replay->ReplayTimeUpdated.RemoveHandler(ZTwoArgDelegate(this, &ZExperimentControl::OnReplayTimeUpdated));
    replay->SpeedChanged.RemoveHandler(ZOneArgDelegate(this, &ZExperimentControl::OnReplayStateChanged));
    replay->VolumeChanged.RemoveHandler(ZTwoArgDelegate(this, &ZExperimentControl::OnReplayVolumeChanged));
}

bool ZExperimentControl::PausePlayback()
{
    ZData::IDataReplayControl* replay = ReplayControl();
    // False also when nothing was playing, so true means that this call brought about the pause.
    if (!replay || !replay->IsPlaying())
        return false;
    replay->Pause();
    return !replay->IsPlaying();
}

bool ZExperimentControl::ResumePlayback()
{
    ZData::IDataReplayControl* replay = ReplayControl();
    if (!replay || !replay->IsReplayAttached())
        return false;
    // The speed from the active settings replaces the replay's present one, so a speed given only
    // to the replay does not outlast a resume.
    SetPlaybackSpeed(GetActiveSettings()->GetPlaybackSpeed());
    replay->Play();
    return replay->IsPlaying();
}

bool ZExperimentControl::IsPlaybackAvailable()
{
    ZData::IDataReplayControl* replay = ReplayControl();
    return replay && replay->IsReplayAttached();
}

bool ZExperimentControl::IsPlaying()
{
    ZData::IDataReplayControl* replay = ReplayControl();
    return replay && replay->IsPlaying();
}

int ZExperimentControl::SetPlaybackSpeed(int speed)
{
    return ForwardToReplay(
        ReplayControl(), [&](ZData::IDataReplayControl& replay) { replay.SetSpeed(speed); });
}

int ZExperimentControl::GetPlaybackSpeed()
{
    ZData::IDataReplayControl* replay = ReplayControl();
    return replay ? replay->GetSpeed() : 0;
}

// Without a replay both ends are -4, which leaves no room to speed up.
void ZExperimentControl::GetPlaybackSpeedRange(int& slowest, int& fastest)
{
    slowest = SlowestPlaybackSpeed;
    fastest = SlowestPlaybackSpeed;
    if (ZData::IDataReplayControl* replay = ReplayControl()) {
        // The replay's own lower limit lands in this local and is dropped; callers get -4 as the
        // slowest speed whatever the replay reports.
        int lowest = SlowestPlaybackSpeed;
        replay->GetSpeedRange(lowest, fastest);
    }
}

bool ZExperimentControl::CanIncreasePlaybackSpeed()
{
    int slowest = 0;
    int fastest = 0;
    GetPlaybackSpeedRange(slowest, fastest);
    // With a fastest speed of 4, a speed of 3 gives true and 4 gives false. Without a replay the
    // test is 0 < -4, so false.
    return GetPlaybackSpeed() < fastest;
}

bool ZExperimentControl::CanDecreasePlaybackSpeed()
{
    return GetPlaybackSpeed() > SlowestPlaybackSpeed;
}

void ZExperimentControl::SetPlaybackPosition(double time)
{
    ZData::IDataReplayControl* replay = ReplayControl();
    // Not a number names no position.
    if (!replay || std::isnan(time))
        return;
    double first = 0.0;
    double last = 0.0;
    GetPlaybackRange(first, last);
    // Requests outside the range move to its nearer end: for 2.0 to 12.0, a time of 15.0 becomes
    // 12.0 and -1.0 becomes 2.0. A bound that is not a number makes its comparison false and so
    // sets no limit.
    if (time < first)
        time = first;
    if (time > last)
        time = last;
    replay->SetReplayTime(time);
}

double ZExperimentControl::GetPlaybackPosition()
{
    ZData::IDataReplayControl* replay = ReplayControl();
    return replay ? replay->GetTime() : std::nan("");
}

void ZExperimentControl::GetPlaybackRange(double& first, double& last)
{
    // Set before the replay is looked up, so callers never read stale values when there is none.
    first = std::nan("");
    last = std::nan("");
    ZData::IDataReplayControl* replay = ReplayControl();
    if (!replay)
        return;
    ZDataValue start;
    ZDataValue end;
    replay->GetReplayRange(start, end);
    first = PlainNumber(start);
    last = PlainNumber(end);
}

bool ZExperimentControl::IsAtPlaybackStart()
{
    double first = 0.0;
    double last = 0.0;
    GetPlaybackRange(first, last);
    // Without a replay the difference is not a number and the comparison is false, so playback is
    // then neither at the start nor at the end.
    return std::fabs(GetPlaybackPosition() - first) <= PositionTolerance;
}

bool ZExperimentControl::IsAtPlaybackEnd()
{
    double first = 0.0;
    double last = 0.0;
    GetPlaybackRange(first, last);
    // In a range of zero length, such as 5.0 to 5.0, position 5.0 is both start and end.
    return std::fabs(last - GetPlaybackPosition()) <= PositionTolerance;
}

void ZExperimentControl::PlaybackSkip(int kind)
{
    ZData::IDataReplayControl* replay = ReplayControl();
    if (!replay)
        return;
    // Kinds 1 and 2 do the same single step back, 3 and 4 the same single step forward; values
    // outside 0 to 5 do nothing.
    switch (kind) {
    case 0:
        replay->GoToStart();
        break;
    case 1:
    case 2:
        replay->StepBackward();
        break;
    case 3:
    case 4:
        replay->StepForward();
        break;
    case 5:
        replay->GoToEnd();
        break;
    default:
        break;
    }
}

int ZExperimentControl::SetPlaybackVolume(double volume)
{
    return ForwardToReplay(
        ReplayControl(), [&](ZData::IDataReplayControl& replay) { replay.SetVolume(volume); });
}

int ZExperimentControl::SetPlaybackMute(bool muted)
{
    return ForwardToReplay(
        ReplayControl(), [&](ZData::IDataReplayControl& replay) { replay.SetMute(muted); });
}

bool ZExperimentControl::IsPlaybackMuted()
{
    ZData::IDataReplayControl* replay = ReplayControl();
    return replay && replay->IsMuted();
}

int ZExperimentControl::SetPlaybackRepeat(bool repeat)
{
    return ForwardToReplay(
        ReplayControl(), [&](ZData::IDataReplayControl& replay) { replay.SetLoop(repeat); });
}

int ZExperimentControl::PlaybackFrameForward()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return NotImplemented;
}

int ZExperimentControl::PlaybackFrameBackward()
{
    EXPERIMENT_CONTROL_REPORT(NotImplemented);
    return NotImplemented;
}

// The replay control's notices

void ZExperimentControl::RaisePlaybackChanged(int state, double time)
{
    // Speed and replay time are read at the moment of the announcement, not taken from the notice.
    // Without a replay they are 0 and not a number.
    ZData::IDataReplayControl* replay = ReplayControl();
    const int speed = replay ? replay->GetSpeed() : 0;
    const double replayTime = replay ? replay->GetReplayTime() : std::nan("");
    PlaybackEventArgs args(state, time, speed, replayTime);
    PlaybackChanged.Raise(*this, args);
}

// The state codes sent to listeners are 0 for playing, 1 for not playing and 2 for a time update.
void ZExperimentControl::OnReplayStarted(ZData::IDataReplayControl&)
{
    RaisePlaybackChanged(0, GetPlaybackPosition());
}

void ZExperimentControl::OnReplayStopped(ZData::IDataReplayControl&)
{
    RaisePlaybackChanged(1, GetPlaybackPosition());
}

void ZExperimentControl::OnReplayTimeUpdated(
    ZData::IDataReplayControl&, ZData::ZDataReplayTimeUpdatedEventArgs& args)
{
    // Stored before the event is raised, so mLastReplayTime is already current when listeners run.
    mLastReplayTime = PlainNumber(args.mTime);
    RaisePlaybackChanged(2, mLastReplayTime);
    IExperimentSettings* inUse = GetInUseSettings();
    // Filed under the playback run's number, the same key with which StartPlaybackTransition asks
    // for a position. This runs on every time update, which is why the transition must read the
    // stored position before it binds.
    inUse->SetPlaybackPosition(inUse->GetPlaybackRun().GetNumber(), mLastReplayTime);
}

// A new speed leaves the replay playing or paused as it was, so the present state is announced
// again and the event carries the new speed.
void ZExperimentControl::OnReplayStateChanged(ZData::IDataReplayControl& replay)
{
    RaisePlaybackChanged(replay.IsPlaying() ? 0 : 1, GetPlaybackPosition());
}

// PlaybackChanged has no field for the volume; listeners learn only that something changed and
// must ask for the sound settings themselves.
void ZExperimentControl::OnReplayVolumeChanged(
    ZData::IDataReplayControl& replay, ZData::ZDataReplayVolumeChangedEventArgs&)
{
    OnReplayStateChanged(replay);
}
