#pragma once
#include "video/services/FrameConverters.h"
#include "video/services/player/ZVideoPlayer.h"

#include <QAudio>
#include <QElapsedTimer>
#include <QMediaContent>
#include <QMediaPlayer>
#include <QRecursiveMutex>
#include <QVideoFrame>

class QVideoProbe;

namespace OrvikVideo {

class QTMVideoSurface;
class ZVideoFrameEvent;

// The movie player on Qt Multimedia's media player. A load primes the first frame: the media player
// plays muted until it reports playing, pauses, and seeks to 0, so the movie stands paused at 0 with
// its first frame shown. Frames reach the front end's frame image through the own surface (copied
// on the media thread, converted here) or, with the rendering method 1, through a graphics video
// item that a probe watches. A resource error reloads the file once and seeks back to where it
// failed. Main thread, except the surface's present.
class QTMVideoPlayer : public ZVideoPlayer
{
    Q_OBJECT

public:
    // The notify interval (ms) of a movie of that duration (s) and native frame rate.
    static int NotifyIntervalFor(double durationSeconds, double framesPerSecond);
    // Metadata sizes beyond this are not believed.
    static constexpr int LargestFrameSide = 8192;

    explicit QTMVideoPlayer(QGraphicsItem* parent = nullptr);
    ~QTMVideoPlayer() override;

    // False when Qt Multimedia has no playback service here.
    bool HasPlaybackService() const;
    QMediaPlayer* MediaPlayer() const { return mMediaPlayer; }
    QTMVideoSurface* Surface() const { return mSurface; }
    bool IsItemMode() const { return mSurface == nullptr; }
    // Frame events converted into the frame image so far.
    qint64 GetConvertedFrameCount() const { return mConvertedFrames; }

    QGraphicsWidget* AsGraphicsWidget() override { return this; }
    int GetPlatformError() override { return mLastMediaError; }
    bool IsFrameBlank() override;
    void SetTimeFromData(double seconds) override;
    void UpdateMovieInfo() override;
    bool IsAtEnd() override;
    bool QueryBackendFlag() override { return false; }
    void UpdateOverlay() override { update(); }

    // Seeks the media player to that movie time (clamped to the movie); not-finite times are refused.
    void SetMovieTime(double seconds);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool event(QEvent* event) override;

public slots:
    void clear() override;
    void play() override;
    void pause() override;
    void stop() override;
    void SlotNextFrame() override;
    void SlotPreviousFrame() override;
    void SlotScrubWithAudio() override { }
    void SlotSetFullScreen(bool isFull) override { ZVideoPlayer::SlotSetFullScreen(isFull); }
    void SlotSetMuting(bool muting) override;
    void SlotSetPlaybackSource(QString fname) override;
    void SlotSetVolume(int volume) override;
    void SlotSetCurrentTime(OrvikVideo::MovieTimeValue milliseconds) override;
    void SlotSetPlaybackRate(double rate) override;
    void SlotDebug() override { }

    void SlotAudioAvailableChanged(bool available);
    void SlotAudioRoleChanged(QAudio::Role) { }
    void SlotBufferStatusChangeD(int) { }
    void SlotCurrentMediaChanged(const QMediaContent&) { }
    void SlotDurationChanged(qint64 duration);
    void SlotError(QMediaPlayer::Error error);
    void SlotMediaChanged(const QMediaContent&) { }
    void SlotMediaStatusChanged(QMediaPlayer::MediaStatus status);
    void SlotMutedChanged(bool muted);
    void SlotPlaybackRateChanged(qreal) { }
    void SlotPositionChanged(qint64 position);
    void SlotSeekableChanged(bool) { }
    void SlotStateChanged(QMediaPlayer::State state);
    void SlotVideoAvailableChanged(bool) { }
    void SlotVolumeChanged(int volume) { SlotSetVolume(volume); }
    void OnVideoFrameProbed(const QVideoFrame& frame);

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void LoadMedia(const QString& fname);
    // The movie's end told to the replay it drives.
    void ReportPlaybackEnd();
    void ProcessFrameEvent(ZVideoFrameEvent* event);
    // The media player's reports about a source that was dropped (cleared, failed) are not heard.
    bool IsReportIgnored();
    bool IsStaleReport(qint64 position);
    void ResetBackEnd();
    void FinishPriming();
    void FinishRecovery();
    QSizeF VideoItemSize();

    int mLastMediaError = 0;
    int mLoadPhase = 0;
    double mRecoveryPosition = 0.0;
    // A data time asked for while the load primes; negative when none.
    double mPendingDataTime = -1.0;
    // The last seek, watched for a while, and the reports from before it passed over.
    qint64 mSeekTargetMs = -1;
    QElapsedTimer mSeekClock;
    int mStaleReports = 0;
    // The source that has had its one recovery after a resource error.
    QString mRecoveredSource;
    // A source is loaded into the media player.
    bool mHasMedia = false;
    QTMVideoSurface* mSurface = nullptr;
    QVideoProbe* mProbe = nullptr;
    QMediaPlayer* mMediaPlayer = nullptr;
    QRecursiveMutex mMutex;
    FrameLayoutLog mLayoutLog;
    bool mFrameFormatLogged = false;
    qint64 mConvertedFrames = 0;
};

} // namespace OrvikVideo
