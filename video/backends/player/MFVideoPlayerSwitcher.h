#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "video/services/player/IVideoPlayer.h"

#include <QPointer>

namespace OrvikVideo {

// The default movie player: it owns a Qt Multimedia player for playback (mode 0), the frame-exact
// source-reader player for analysis (mode 1) and a null player (mode 2), all three siblings of the
// switcher under its parent item, and shows exactly one of them. Everything done to the switcher
// is done to the current player, and what the current player signals (its Qt signals and its
// filtered-image request) the switcher signals again;
// a change of mode carries file, settings and time over through the players' memento. Draws
// nothing itself. Main thread only.
class MFVideoPlayerSwitcher : public IVideoPlayer, public ZEventHandlerHost
{
    Q_OBJECT

public:
    enum PlayerMode { PlaybackMode = 0, AnalysisMode = 1, NoneMode = 2 };

    explicit MFVideoPlayerSwitcher(QGraphicsItem* parent = nullptr, int initialMode = PlaybackMode);
    // Deletes the Qt Multimedia and source-reader players; the null player is the parent item's.
    ~MFVideoPlayerSwitcher() override;

    // 1 while the source-reader player is current, 0 for the Qt Multimedia player, else 2.
    int GetPlayerMode();
    // 0 Playback, 1 Analysis, any other value None; the mode already current changes nothing.
    void SetPlayerMode(int mode);
    // The player interface's choice is the mode.
    int GetPlayerChoice() override { return GetPlayerMode(); }
    void SetPlayerChoice(int choice) override { SetPlayerMode(choice); }

    // The players it switches between, for owners that look at one directly.
    IVideoPlayer* GetQtmPlayer() const { return mQtmPlayer; }
    IVideoPlayer* GetSrcReaderPlayer() const { return mSrcReaderPlayer; }
    IVideoPlayer* GetNullPlayer() const { return mNullPlayer; }
    IVideoPlayer* GetCurrentPlayer() const { return mCurrentPlayer; }

    Qt::AspectRatioMode GetAspectRatioMode() override;
    void SetAspectRatioMode(Qt::AspectRatioMode mode) override;
    QSize GetVideoSize() override;
    MovieTimeValue GetCurrentTime() override;
    // The current player's widget: that is what draws the movie.
    QGraphicsWidget* AsGraphicsWidget() override;
    double GetDuration() override;
    void SetDuration(double seconds) override;
    int GetErrorCode() override;
    void SetErrorCode(int code) override;
    void SetErrorArgument(const QString& text) override;
    int GetPlatformError() override;
    int GetAuxiliaryCode() override;
    VPlayerState GetState() override;
    VPlayerState GetPreviousState() override;
    void SetState(VPlayerState state) override;
    bool IsFullScreen() override;
    bool IsMuted() override;
    QPixmap GetFramePixmap() override;
    qint64 GetNativeTimePerFrame() override;
    void SetPlaybackTimePerFrame(qint64 milliseconds) override;
    double GetPlaybackRate() override;
    int GetVolume() override;
    ZFrameRate GetNativeFrameRate() override;
    ZFrameRate GetPlaybackFrameRate() override;
    void SetPlaybackFrameRateByUser(const ZFrameRate& rate) override;
    QSize GetDisplaySize() override;
    double GetPosition() override;
    int GetRotation() override;
    void SetRotation(int degrees) override;
    bool IsFrameBlank() override;
    bool IsReady() override;
    void OnReplayTimeOffsetChanged(double offset) override;
    bool IsSyncMode() override;
    void SetSyncMode(bool on) override;
    bool IsDataPlayer() override;
    ZData::IVideoDataSource* GetVideoDataSource() override;
    void SetVideoDataSource(ZData::IVideoDataSource* source) override;
    bool IsCameraLive() override;
    QUuid GetFileSetID() override;
    void SetFileSetID(const QUuid& id) override;
    void ClearFileSetID() override;
    void ApplyDataSource(ZData::IVideoDataSource* source) override;
    bool IsCurrentRunFileSet(const QUuid& id) override;
    int GetPlaybackRateExponent() override;
    double GetDataTime() override;
    void SetTimeFromData(double seconds) override;
    double GetDataDuration() override;
    int GetDisplayOption() override;
    VPlayerMemento CreateMemento() override;
    void RestoreMemento(const VPlayerMemento& memento) override;

    // ISavable
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // ZData::IDataTimeSyncAndControl
    double GetTimeStep() override;
    void GetRateExponentRange(int& lowest, int& highest) override;
    double GetSyncOffset(const QUuid& id) override;
    void GetTimeForId(const QUuid& id, double& first, double& second) override;
    void GetTimeLimits(double& first, double& second) override;
    bool IsPlaying() override;
    bool CanControl() override;
    void Play() override;
    void Pause() override;
    void Seek(double time) override;
    void SeekToStart() override;
    void SeekToEnd() override;
    void SetRateExponent(int exponent) override;
    void SetMuting(bool muted) override;
    void SetVolume(double volume) override;

    // IVideoOverlayOwner
    void SetDisplayOption(int option) override;
    int GetRunNumber() override;
    VideoInfo GetVideoInfo() override;
    OverlayFrame GetCurrentFrame() override;
    void UpdateOverlay() override;
    double ConvertTime(double time, const VideoInfo& from, const VideoInfo& to) override;
    double AdvanceByFrames(double time, int count) override;
    QString GetPlaybackSource() override;
    QImage GetFrameImage(double time) override;

public slots:
    void clear() override;
    void play() override;
    void pause() override;
    void stop() override;
    void SlotNextFrame() override;
    void SlotPreviousFrame() override;
    void SlotFirstFrame() override;
    void SlotLastFrame() override;
    void SlotScrubWithAudio() override;
    void SlotSetFullScreen(bool isFull) override;
    void SlotSetMuting(bool muting) override;
    void SlotSetPlaybackSource(QString fname) override;
    void SlotSetVolume(int volume) override;
    void SlotSetCurrentTime(OrvikVideo::MovieTimeValue milliseconds) override;
    void SlotSetPlaybackRate(double rate) override;
    void SlotDebug() override;

private slots:
    void SlotPlayerStateChanged(OrvikVideo::IVideoPlayer::VPlayerState state);
    void SlotNotifyAspectRatioModeChanged(Qt::AspectRatioMode mode);
    void SlotHasVideoChanged(bool hasVideo);
    void SlotPositionChanged(OrvikVideo::MovieTimeValue time);
    void SlotTotalTimeChanged(OrvikVideo::MovieTimeValue time);
    void SlotMutedChanged(bool muted);
    void SlotNotifyFullScreenChanged(bool isFull);
    void SlotNotifyIsDataPlayerChanged(bool isDataPlayer);
    void SlotNotifyTimePerFrameChanged(OrvikVideo::MovieTimeValue timePerFrame);
    void SlotPlaybackRateChanged(double rate);
    void SlotVolumeChanged(int volume);

private:
    // The player of a mode; the null player stands in for one that could not be made.
    IVideoPlayer* PlayerOfMode(int mode) const;
    void ConnectRelays(IVideoPlayer* player);
    // Raised again as the switcher's own, so a display that holds the switcher can filter frames.
    void OnFilteredImageRequest(IVideoPlayer& player, FilteredImageRequestEventArgs& arguments);
    void DisconnectRelays(IVideoPlayer* player);

    QPointer<IVideoPlayer> mQtmPlayer;
    QPointer<IVideoPlayer> mSrcReaderPlayer;
    QPointer<IVideoPlayer> mNullPlayer;
    QPointer<IVideoPlayer> mCurrentPlayer;
};

} // namespace OrvikVideo
