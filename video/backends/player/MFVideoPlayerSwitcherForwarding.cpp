// MFVideoPlayerSwitcher: every operation of the player interface but the mode goes to the current
// player.
#include "video/backends/player/MFVideoPlayerSwitcher.h"

namespace OrvikVideo {

// Passes the player interface on to whichever player is current, with arguments and results
// unchanged. The switcher keeps no copy of a setting, so an answer can differ after a change of
// mode, as far as the memento did not carry the value over. The calls go straight through
// mCurrentPlayer, which the constructor sets and SetPlayerMode replaces, and they need that player
// to be alive. What a player does about an unready movie or an odd value is decided there, not
// here.
Qt::AspectRatioMode MFVideoPlayerSwitcher::GetAspectRatioMode()
{
    return mCurrentPlayer->GetAspectRatioMode();
}

void MFVideoPlayerSwitcher::SetAspectRatioMode(Qt::AspectRatioMode mode)
{
    mCurrentPlayer->SetAspectRatioMode(mode);
}

QSize MFVideoPlayerSwitcher::GetVideoSize()
{
    return mCurrentPlayer->GetVideoSize();
}

MovieTimeValue MFVideoPlayerSwitcher::GetCurrentTime()
{
    return mCurrentPlayer->GetCurrentTime();
}

// The widget changes with the mode: one kept from before a switch belongs to a player that has
// been cleared and hidden.
QGraphicsWidget* MFVideoPlayerSwitcher::AsGraphicsWidget()
{
    return mCurrentPlayer->AsGraphicsWidget();
}

// Can change without a call to SetDuration: after reading to the end of the stream, the
// source-reader player may set it to one frame past the last frame.
double MFVideoPlayerSwitcher::GetDuration()
{
    return mCurrentPlayer->GetDuration();
}

void MFVideoPlayerSwitcher::SetDuration(double seconds)
{
    mCurrentPlayer->SetDuration(seconds);
}

int MFVideoPlayerSwitcher::GetErrorCode()
{
    return mCurrentPlayer->GetErrorCode();
}

void MFVideoPlayerSwitcher::SetErrorCode(int code)
{
    mCurrentPlayer->SetErrorCode(code);
}

void MFVideoPlayerSwitcher::SetErrorArgument(const QString& text)
{
    mCurrentPlayer->SetErrorArgument(text);
}

int MFVideoPlayerSwitcher::GetPlatformError()
{
    return mCurrentPlayer->GetPlatformError();
}

int MFVideoPlayerSwitcher::GetAuxiliaryCode()
{
    return mCurrentPlayer->GetAuxiliaryCode();
}

// The return type stands before the class scope opens and so needs its qualifier; the parameter of
// SetState does not.
IVideoPlayer::VPlayerState MFVideoPlayerSwitcher::GetState()
{
    return mCurrentPlayer->GetState();
}

IVideoPlayer::VPlayerState MFVideoPlayerSwitcher::GetPreviousState()
{
    return mCurrentPlayer->GetPreviousState();
}

// Starting or stopping the movie is the work of play, pause and stop; in the source-reader player
// those also handle the frame timer along with the state.
void MFVideoPlayerSwitcher::SetState(VPlayerState state)
{
    mCurrentPlayer->SetState(state);
}

bool MFVideoPlayerSwitcher::IsFullScreen()
{
    return mCurrentPlayer->IsFullScreen();
}

bool MFVideoPlayerSwitcher::IsMuted()
{
    return mCurrentPlayer->IsMuted();
}

QPixmap MFVideoPlayerSwitcher::GetFramePixmap()
{
    return mCurrentPlayer->GetFramePixmap();
}

qint64 MFVideoPlayerSwitcher::GetNativeTimePerFrame()
{
    return mCurrentPlayer->GetNativeTimePerFrame();
}

void MFVideoPlayerSwitcher::SetPlaybackTimePerFrame(qint64 milliseconds)
{
    mCurrentPlayer->SetPlaybackTimePerFrame(milliseconds);
}

double MFVideoPlayerSwitcher::GetPlaybackRate()
{
    return mCurrentPlayer->GetPlaybackRate();
}

int MFVideoPlayerSwitcher::GetVolume()
{
    return mCurrentPlayer->GetVolume();
}

// In the source-reader player this rate sets the timer period together with the playback rate and
// time scale, and it is what data times are counted in frames by.
ZFrameRate MFVideoPlayerSwitcher::GetNativeFrameRate()
{
    return mCurrentPlayer->GetNativeFrameRate();
}

ZFrameRate MFVideoPlayerSwitcher::GetPlaybackFrameRate()
{
    return mCurrentPlayer->GetPlaybackFrameRate();
}

void MFVideoPlayerSwitcher::SetPlaybackFrameRateByUser(const ZFrameRate& rate)
{
    mCurrentPlayer->SetPlaybackFrameRateByUser(rate);
}

QSize MFVideoPlayerSwitcher::GetDisplaySize()
{
    return mCurrentPlayer->GetDisplaySize();
}

double MFVideoPlayerSwitcher::GetPosition()
{
    return mCurrentPlayer->GetPosition();
}

// In the source-reader player a quarter turn swaps width and height when painting.
int MFVideoPlayerSwitcher::GetRotation()
{
    return mCurrentPlayer->GetRotation();
}

void MFVideoPlayerSwitcher::SetRotation(int degrees)
{
    mCurrentPlayer->SetRotation(degrees);
}

bool MFVideoPlayerSwitcher::IsFrameBlank()
{
    return mCurrentPlayer->IsFrameBlank();
}

// Speaks for the current player alone; right after a change of mode it tells how far the new
// player has come with the restored movie.
bool MFVideoPlayerSwitcher::IsReady()
{
    return mCurrentPlayer->IsReady();
}

void MFVideoPlayerSwitcher::OnReplayTimeOffsetChanged(double offset)
{
    mCurrentPlayer->OnReplayTimeOffsetChanged(offset);
}

bool MFVideoPlayerSwitcher::IsSyncMode()
{
    return mCurrentPlayer->IsSyncMode();
}

void MFVideoPlayerSwitcher::SetSyncMode(bool on)
{
    mCurrentPlayer->SetSyncMode(on);
}

bool MFVideoPlayerSwitcher::IsDataPlayer()
{
    return mCurrentPlayer->IsDataPlayer();
}

ZData::IVideoDataSource* MFVideoPlayerSwitcher::GetVideoDataSource()
{
    return mCurrentPlayer->GetVideoDataSource();
}

void MFVideoPlayerSwitcher::SetVideoDataSource(ZData::IVideoDataSource* source)
{
    mCurrentPlayer->SetVideoDataSource(source);
}

bool MFVideoPlayerSwitcher::IsCameraLive()
{
    return mCurrentPlayer->IsCameraLive();
}

QUuid MFVideoPlayerSwitcher::GetFileSetID()
{
    return mCurrentPlayer->GetFileSetID();
}

void MFVideoPlayerSwitcher::SetFileSetID(const QUuid& id)
{
    mCurrentPlayer->SetFileSetID(id);
}

void MFVideoPlayerSwitcher::ClearFileSetID()
{
    mCurrentPlayer->ClearFileSetID();
}

void MFVideoPlayerSwitcher::ApplyDataSource(ZData::IVideoDataSource* source)
{
    mCurrentPlayer->ApplyDataSource(source);
}

bool MFVideoPlayerSwitcher::IsCurrentRunFileSet(const QUuid& id)
{
    return mCurrentPlayer->IsCurrentRunFileSet(id);
}

int MFVideoPlayerSwitcher::GetPlaybackRateExponent()
{
    return mCurrentPlayer->GetPlaybackRateExponent();
}

double MFVideoPlayerSwitcher::GetDataTime()
{
    return mCurrentPlayer->GetDataTime();
}

// The source-reader player refuses a time that is not finite, takes one before the movie's start
// as 0, and moves its position only if the frame request did not fail.
void MFVideoPlayerSwitcher::SetTimeFromData(double seconds)
{
    mCurrentPlayer->SetTimeFromData(seconds);
}

double MFVideoPlayerSwitcher::GetDataDuration()
{
    return mCurrentPlayer->GetDataDuration();
}

int MFVideoPlayerSwitcher::GetDisplayOption()
{
    return mCurrentPlayer->GetDisplayOption();
}

// Holds the current player's state without the mode, which the switcher does not add.
VPlayerMemento MFVideoPlayerSwitcher::CreateMemento()
{
    return mCurrentPlayer->CreateMemento();
}

// Goes into the player that is current now, and the mode stays as it is.
void MFVideoPlayerSwitcher::RestoreMemento(const VPlayerMemento& memento)
{
    mCurrentPlayer->RestoreMemento(memento);
}

// ISavable

void MFVideoPlayerSwitcher::Save(QDomElement& element)
{
    // The element gets what the current player writes; the mode is not added here, so a caller
    // that wants it back has to keep it separately.
    mCurrentPlayer->Save(element);
}

void MFVideoPlayerSwitcher::Load(QDomElement& element)
{
    // Read by the player current at this moment, so a mode chosen beforehand decides who receives
    // the settings.
    mCurrentPlayer->Load(element);
}

// ZData::IDataTimeSyncAndControl

double MFVideoPlayerSwitcher::GetTimeStep()
{
    return mCurrentPlayer->GetTimeStep();
}

void MFVideoPlayerSwitcher::GetRateExponentRange(int& lowest, int& highest)
{
    // Both results come back through the references, which the switcher itself does not set.
    mCurrentPlayer->GetRateExponentRange(lowest, highest);
}

double MFVideoPlayerSwitcher::GetSyncOffset(const QUuid& id)
{
    return mCurrentPlayer->GetSyncOffset(id);
}

void MFVideoPlayerSwitcher::GetTimeForId(const QUuid& id, double& first, double& second)
{
    mCurrentPlayer->GetTimeForId(id, first, second);
}

void MFVideoPlayerSwitcher::GetTimeLimits(double& first, double& second)
{
    mCurrentPlayer->GetTimeLimits(first, second);
}

bool MFVideoPlayerSwitcher::IsPlaying()
{
    return mCurrentPlayer->IsPlaying();
}

bool MFVideoPlayerSwitcher::CanControl()
{
    return mCurrentPlayer->CanControl();
}

// Differs from the slot play only in its capital letter; the two are forwarded separately, and the
// player settles how they relate. The same holds for Pause and pause.
void MFVideoPlayerSwitcher::Play()
{
    mCurrentPlayer->Play();
}

void MFVideoPlayerSwitcher::Pause()
{
    mCurrentPlayer->Pause();
}

void MFVideoPlayerSwitcher::Seek(double time)
{
    mCurrentPlayer->Seek(time);
}

void MFVideoPlayerSwitcher::SeekToStart()
{
    mCurrentPlayer->SeekToStart();
}

void MFVideoPlayerSwitcher::SeekToEnd()
{
    mCurrentPlayer->SeekToEnd();
}

void MFVideoPlayerSwitcher::SetRateExponent(int exponent)
{
    mCurrentPlayer->SetRateExponent(exponent);
}

void MFVideoPlayerSwitcher::SetMuting(bool muted)
{
    mCurrentPlayer->SetMuting(muted);
}

// Takes a double where SlotSetVolume takes an int. Nothing is converted between the two here, so
// each value must already be in the scale its own method expects.
void MFVideoPlayerSwitcher::SetVolume(double volume)
{
    mCurrentPlayer->SetVolume(volume);
}

// IVideoOverlayOwner

void MFVideoPlayerSwitcher::SetDisplayOption(int option)
{
    mCurrentPlayer->SetDisplayOption(option);
}

int MFVideoPlayerSwitcher::GetRunNumber()
{
    return mCurrentPlayer->GetRunNumber();
}

VideoInfo MFVideoPlayerSwitcher::GetVideoInfo()
{
    return mCurrentPlayer->GetVideoInfo();
}

OverlayFrame MFVideoPlayerSwitcher::GetCurrentFrame()
{
    return mCurrentPlayer->GetCurrentFrame();
}

// The source-reader player filters its shown frame again here, which raises the switcher's
// FilteredImageRequest before the call returns. A handler of that request must therefore not call
// this, or the two would go round without end.
void MFVideoPlayerSwitcher::UpdateOverlay()
{
    mCurrentPlayer->UpdateOverlay();
}

double MFVideoPlayerSwitcher::ConvertTime(double time, const VideoInfo& from, const VideoInfo& to)
{
    return mCurrentPlayer->ConvertTime(time, from, to);
}

double MFVideoPlayerSwitcher::AdvanceByFrames(double time, int count)
{
    return mCurrentPlayer->AdvanceByFrames(time, count);
}

QString MFVideoPlayerSwitcher::GetPlaybackSource()
{
    return mCurrentPlayer->GetPlaybackSource();
}

QImage MFVideoPlayerSwitcher::GetFrameImage(double time)
{
    // The time is handed over as it is, neither clamped nor snapped to a frame by the switcher.
    return mCurrentPlayer->GetFrameImage(time);
}

// Slots

void MFVideoPlayerSwitcher::clear()
{
    mCurrentPlayer->clear();
}

void MFVideoPlayerSwitcher::play()
{
    // With the source-reader player, a movie standing at its end starts again from the beginning.
    mCurrentPlayer->play();
}

void MFVideoPlayerSwitcher::pause()
{
    mCurrentPlayer->pause();
}

void MFVideoPlayerSwitcher::stop()
{
    // The source-reader player also finishes a clearing that was waiting for the stop: in its
    // Clearing state it stops the timer and clears.
    mCurrentPlayer->stop();
}

void MFVideoPlayerSwitcher::SlotNextFrame()
{
    // The source-reader player steps only while stopped or paused and short of the end; at other
    // times the call does nothing.
    mCurrentPlayer->SlotNextFrame();
}

void MFVideoPlayerSwitcher::SlotPreviousFrame()
{
    // Likewise limited to stopped or paused there, and to positions after 0.
    mCurrentPlayer->SlotPreviousFrame();
}

void MFVideoPlayerSwitcher::SlotFirstFrame()
{
    mCurrentPlayer->SlotFirstFrame();
}

void MFVideoPlayerSwitcher::SlotLastFrame()
{
    mCurrentPlayer->SlotLastFrame();
}

void MFVideoPlayerSwitcher::SlotScrubWithAudio()
{
    mCurrentPlayer->SlotScrubWithAudio();
}

void MFVideoPlayerSwitcher::SlotSetFullScreen(bool isFull)
{
    mCurrentPlayer->SlotSetFullScreen(isFull);
}

void MFVideoPlayerSwitcher::SlotSetMuting(bool muting)
{
    mCurrentPlayer->SlotSetMuting(muting);
}

void MFVideoPlayerSwitcher::SlotSetPlaybackSource(QString fname)
{
    // Only the current player gets the file; another one receives it through the memento when the
    // mode changes.
    mCurrentPlayer->SlotSetPlaybackSource(fname);
}

void MFVideoPlayerSwitcher::SlotSetVolume(int volume)
{
    mCurrentPlayer->SlotSetVolume(volume);
}

void MFVideoPlayerSwitcher::SlotSetCurrentTime(OrvikVideo::MovieTimeValue milliseconds)
{
    // The source-reader player clamps the converted time to the movie: below 0 becomes 0, and
    // beyond the duration becomes the duration.
    mCurrentPlayer->SlotSetCurrentTime(milliseconds);
}

void MFVideoPlayerSwitcher::SlotSetPlaybackRate(double rate)
{
    // The source-reader player refuses negative and non-finite rates but accepts 0, at which its
    // timer runs at the idle rate.
    mCurrentPlayer->SlotSetPlaybackRate(rate);
}

void MFVideoPlayerSwitcher::SlotDebug()
{
    mCurrentPlayer->SlotDebug();
}

} // namespace OrvikVideo
