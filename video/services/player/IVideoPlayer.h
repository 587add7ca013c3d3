/*
 * Sets the contract between a movie's front end and the back end that plays it. Commands come in
 * through the slots and the setters; the outcome goes out through the signals, with the state as
 * the main thread running through both. Positions and durations are doubles in seconds, while the
 * signals and the current-time slot carry integer milliseconds, so a caller that mixes the two has
 * to convert. Decoded frames can be changed by listeners before they are shown.
 */
#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/repository/IDataTimeSyncAndControl.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/video/ZFrameRate.h"
#include "framework/core/xml/ISavable.h"
#include "video/services/IVideoOverlayOwner.h"
#include "video/services/player/FilteredImageRequestEventArgs.h"
#include "video/services/player/MovieTimeValue.h"
#include "video/services/player/VPlayerMemento.h"

#include <QGraphicsWidget>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QUuid>

namespace ZData {
class IVideoDataSource;
}

namespace OrvikVideo {

// Every movie player: a graphics widget that shows a movie on a workbook page, saved with its
// display, able to drive the replay of a recorded run and to host the video-analysis overlay.
// Movie time is seconds in the file; data time is seconds on the run's axis. Main thread only.
// Its meta cast also answers "ISavable", "ZData::IDataTimeSyncAndControl" and "IVideoOverlayOwner".
class IVideoPlayer : public QGraphicsWidget,
                     public ISavable,
                     public ZData::IDataTimeSyncAndControl,
                     public IVideoOverlayOwner
{
    Q_OBJECT

public:
    // Empty is 0 and the rest count up from it, so Playing is 2 and Clearing is 7. MinorError
    // leaves room for recovery: the media back end reloads a source it could not open while in
    // this state. FatalError is where it gives up.
    enum VPlayerState { Empty = 0, Loading, Playing, Paused, Stopped, MinorError, FatalError, Clearing };
    Q_ENUM(VPlayerState)

    explicit IVideoPlayer(QGraphicsItem* parent = nullptr);
    ~IVideoPlayer() override;

    virtual Qt::AspectRatioMode GetAspectRatioMode() = 0;
    virtual void SetAspectRatioMode(Qt::AspectRatioMode mode) = 0;
    // The player a switching player shows (0 playback, 1 analysis, 2 none); the setter changes it.
    // Every other player answers 0 and ignores the setter.
    virtual int GetPlayerChoice() = 0;
    virtual void SetPlayerChoice(int choice) = 0;
    virtual QSize GetVideoSize() = 0;
    // In milliseconds, whereas GetPosition answers in seconds: 1.5 s there is 1500 here.
    virtual MovieTimeValue GetCurrentTime() = 0;
    virtual QGraphicsWidget* AsGraphicsWidget() = 0;
    virtual double GetDuration() = 0;
    virtual void SetDuration(double seconds) = 0;
    virtual int GetErrorCode() = 0;
    // Set before the error state, as the players here do, so that whoever reacts to the state
    // change already reads the new code.
    virtual void SetErrorCode(int code) = 0;
    virtual void SetErrorArgument(const QString& text) = 0;
    virtual int GetPlatformError() = 0;
    virtual int GetAuxiliaryCode() = 0;
    virtual VPlayerState GetState() = 0;
    virtual VPlayerState GetPreviousState() = 0;
    // Back ends call this too, when the media reports a change; a command such as play need not
    // change the state by itself.
    virtual void SetState(VPlayerState state) = 0;
    virtual bool IsFullScreen() = 0;
    virtual bool IsMuted() = 0;
    virtual QPixmap GetFramePixmap() = 0;
    virtual qint64 GetNativeTimePerFrame() = 0;
    virtual void SetPlaybackTimePerFrame(qint64 milliseconds) = 0;
    virtual double GetPlaybackRate() = 0;
    virtual int GetVolume() = 0;
    virtual ZFrameRate GetNativeFrameRate() = 0;
    virtual ZFrameRate GetPlaybackFrameRate() = 0;
    virtual void SetPlaybackFrameRateByUser(const ZFrameRate& rate) = 0;
    virtual QSize GetDisplaySize() = 0;
    virtual double GetPosition() = 0;
    virtual int GetRotation() = 0;
    virtual void SetRotation(int degrees) = 0;
    virtual bool IsFrameBlank() = 0;
    virtual bool IsReady() = 0;
    virtual void OnReplayTimeOffsetChanged(double offset) = 0;
    virtual bool IsSyncMode() = 0;
    virtual void SetSyncMode(bool on) = 0;
    virtual bool IsDataPlayer() = 0;
    virtual ZData::IVideoDataSource* GetVideoDataSource() = 0;
    virtual void SetVideoDataSource(ZData::IVideoDataSource* source) = 0;
    virtual bool IsCameraLive() = 0;
    virtual QUuid GetFileSetID() = 0;
    virtual void SetFileSetID(const QUuid& id) = 0;
    virtual void ClearFileSetID() = 0;
    virtual void ApplyDataSource(ZData::IVideoDataSource* source) = 0;
    virtual bool IsCurrentRunFileSet(const QUuid& id) = 0;
    virtual int GetPlaybackRateExponent() = 0;
    // On the run's axis, unlike GetPosition, which counts from the start of the file; the two can
    // differ for the same frame.
    virtual double GetDataTime() = 0;
    // Seeks to the movie time of a data time (seconds).
    virtual void SetTimeFromData(double seconds) = 0;
    virtual double GetDataDuration() = 0;
    virtual int GetDisplayOption() = 0;
    // Overrides a setter of a base interface yet stays pure, so a concrete player still has to
    // supply it.
    void SetDisplayOption(int option) override = 0;
    virtual VPlayerMemento CreateMemento() = 0;
    virtual void RestoreMemento(const VPlayerMemento& memento) = 0;

    // The arguments hold the pixmap by reference, so a listener changes the back end's own pixmap
    // and must not keep the reference after the call returns.
    ZEvent<IVideoPlayer&, FilteredImageRequestEventArgs&> FilteredImageRequest;

signals:
    // The type is spelled with its full scope because Qt looks up queued argument types by the
    // name as written, and that has to match the name registered in the constructor.
    void StateChanged(OrvikVideo::IVideoPlayer::VPlayerState newstate);
    void NotifyAspectRatioModeChanged(Qt::AspectRatioMode mode);
    void hasVideoChanged(bool hasVideo);
    void PositionChanged(OrvikVideo::MovieTimeValue time);
    void TotalTimeChanged(OrvikVideo::MovieTimeValue newTime);
    void MutedChanged(bool newMuting);
    void NotifyFullScreenChanged(bool isFullscreen);
    void NotifyIsDataPlayerChanged(bool newIsDataPlayer);
    void NotifyTimePerFrameChanged(OrvikVideo::MovieTimeValue tpf);
    void PlaybackRateChanged(double rate);
    void RotationChanged(int rotation);
    void VolumeChanged(int newVolume);

public slots:
    virtual void clear() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void SlotNextFrame() = 0;
    virtual void SlotPreviousFrame() = 0;
    virtual void SlotFirstFrame() = 0;
    virtual void SlotLastFrame() = 0;
    virtual void SlotScrubWithAudio() = 0;
    virtual void SlotSetFullScreen(bool isFull) = 0;
    virtual void SlotSetMuting(bool muting) = 0;
    virtual void SlotSetPlaybackSource(QString fname) = 0;
    virtual void SlotSetVolume(int volume) = 0;
    // The scope is written out here for the same reason as in the signals, so that the slot's
    // signature matches theirs in string-based connections.
    virtual void SlotSetCurrentTime(OrvikVideo::MovieTimeValue milliseconds) = 0;
    virtual void SlotSetPlaybackRate(double rate) = 0;
    virtual void SlotDebug() = 0;
};

} // namespace OrvikVideo
