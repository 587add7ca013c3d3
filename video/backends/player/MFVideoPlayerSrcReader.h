#pragma once
#include "video/backends/DecodedFrame.h"
#include "video/backends/MediaResult.h"
#include "video/backends/ZWinMediaTimer.h"
#include "video/services/FrameConverters.h"
#include "video/services/player/ZVideoPlayer.h"

#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace OrvikVideo {

class FrameSource;
class ZVideoFrameEvent;

// The movie player of video analysis: it reads a movie one decoded frame at a time from a frame
// source, converts each frame into the front end's frame image and paints it itself, as the
// listeners of its filtered-image request left a copy of it. Seeks are
// frame-exact (read forward from the key frame before the time); playing is paced by a media timer
// that asks for the next frame once per frame period while the previous one has been painted, so no
// frame is skipped. No sound.
// Threading: slots, events and painting on the GUI thread; the timer's ticks read and convert on
// the timer's thread. The reader mutex is held over every read (and the whole seek), the image mutex
// over converting and painting the image, taken in that order; neither is held while the timer is
// stopped (which waits for a tick being handled). Frames and the end of playing reach the GUI thread
// as posted events.
class MFVideoPlayerSrcReader : public ZVideoPlayer
{
    Q_OBJECT

public:
    enum VPlayerStopReason { StopNone = 0, StopAtLastFrame = 1, StopEndOfStream = 2 };
    Q_ENUM(VPlayerStopReason)

    // The failed reads that end a seek.
    static constexpr int MaxFailedReads = 11;

    // Makes the frame source of each file opened; an empty factory makes FfmpegFrameSources, and a
    // source it cannot make fails the open (error 3).
    using FrameSourceFactory = std::function<std::unique_ptr<FrameSource>()>;

    explicit MFVideoPlayerSrcReader(QGraphicsItem* parent = nullptr, FrameSourceFactory factory = {});
    ~MFVideoPlayerSrcReader() override;

    // Set to 1 by play, raised by one for every converted frame, shared by all these players.
    static int FrameCounter() { return sFrameCounter.load(); }

    // The time stamp of the last frame: the file's duration less one frame period.
    double GetDuration() override;
    void SetTimeFromData(double seconds) override;
    bool IsFrameBlank() override;
    QGraphicsWidget* AsGraphicsWidget() override { return this; }
    int GetPlatformError() override { return 0; }
    bool QueryBackendFlag() override { return false; }
    // Filters the frame on show again (its filter's settings changed) and repaints.
    void UpdateOverlay() override;
    void SetState(VPlayerState state) override;
    QPixmap GetFramePixmap() override;
    QImage GetFrameImage(double time) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    bool event(QEvent* event) override;

    // The frame clock, for owners (and tests) that follow how it keeps up.
    ZWinMediaTimer& GetMediaTimer() { return mMediaTimer; }
    // Time of the frame before the one shown; -1 after a seek that read none.
    double GetPreviousFrameTime();
    int GetMessageFade() const { return mMessageFade; }

public slots:
    void clear() override;
    void play() override;
    void pause() override;
    void stop() override;
    void SlotNextFrame() override;
    void SlotPreviousFrame() override;
    void SlotScrubWithAudio() override { }
    void SlotSetFullScreen(bool isFull) override { ZVideoPlayer::SlotSetFullScreen(isFull); }
    void SlotSetMuting(bool muting) override { ZVideoPlayer::SlotSetMuting(muting); }
    void SlotSetPlaybackSource(QString fname) override;
    void SlotSetVolume(int volume) override { ZVideoPlayer::SlotSetVolume(volume); }
    void SlotSetCurrentTime(OrvikVideo::MovieTimeValue milliseconds) override;
    void SlotSetPlaybackRate(double rate) override;
    void SlotDebug() override { }

public:
    // Reads the file's facts into the front end; the result of the reading.
    Q_INVOKABLE qint32 UpdateMetaData();
    Q_INVOKABLE bool GetFrameInFlight();
    Q_INVOKABLE void SetFrameInFlight(bool frameInFlight);
    Q_INVOKABLE OrvikVideo::MFVideoPlayerSrcReader::VPlayerStopReason GetStopRequested();
    Q_INVOKABLE void SetStopRequested(OrvikVideo::MFVideoPlayerSrcReader::VPlayerStopReason stopRequested);
    Q_INVOKABLE bool GetUnaMasUpdate();
    Q_INVOKABLE void SetUnaMasUpdate(bool unaMas);

private:
    MediaResult RequestFrame(double& seconds);
    // A frame's time stamp (100 ns units) in seconds, on its frame when within half a unit of one: the
    // rounded stamp of the last frame would otherwise lie past the movie's end (1.9666667 > 59 / 30).
    double StampSeconds(qint64 stamp);
    MediaResult RequestNextFrame();
    // Under the image mutex.
    MediaResult ConvertFrameBuffer(const DecodedFrame& frame, int formatCode, const QSize& size, int& stride);
    // Under both mutexes: the frame event of a converted frame.
    void PostFrameEvent(const QDateTime& captureTime, const DecodedFrame& frame, int formatCode, int stride);
    void StartFrameTimer();
    void StopFrameTimer();
    void OnMediaTimerElapsed(ZWinMediaTimer& timer, ZWinMediaTimerElapsedEventArgs& arguments);
    void ProcessFrameEvent(const ZVideoFrameEvent& frameEvent);
    // Offers a copy of the frame on show for filtering and keeps what the listeners made of it.
    void FilterShownFrame();
    void OnPlaybackCompleted();
    // Ends the duration one period after the last frame when the file's runs past it, by any number of
    // frames; true when it does.
    bool EndDurationAtLastFrame(double lastFrameTime);
    void DrawStartMessage(QPainter* painter);
    void FailOpen(const QString& fname, int errorCode);

    static std::atomic<int> sFrameCounter;

    const FrameSourceFactory mSourceFactory;
    // Opens the file and reads its frames: the media source and the reader in one.
    std::unique_ptr<FrameSource> mSourceReader;
    ZWinMediaTimer mMediaTimer;
    double mPreviousFrameTime = -1.0;
    // The time stamp of the last converted frame (seconds): the frame shown, once its event is in.
    double mLastFrameTime = 0.0;
    qint64 mFrameDuration = 2;
    int mVideoStreamIndex = -1;
    int mAudioStreamIndex = -1;
    int mMessageFade = 200;
    bool mCanSeek = false;
    bool mFrameInFlight = false;
    bool mUnaMasUpdate = false;
    VPlayerStopReason mStopRequested = StopNone;
    bool mSubscribed = false;
    // The state as the timer's thread sees it.
    std::atomic<bool> mPlaying { false };
    // Standard mutexes, whose hand-overs the thread checker sees.
    std::mutex mStateMutex;
    std::mutex mImageMutex;
    std::mutex mReaderMutex;
    QUuid mOutputSubtype;
    // The frame on show as its listeners filtered it, in the turn it is painted; null while nobody
    // listens. The frame image itself stays as read, so each filtering starts from it.
    QImage mFilteredImage;
    // The size of the last frame dropped for not having the movie's size; logged once per size.
    QSize mRefusedFrameSize;
    FrameLayoutLog mLayoutLog;
};

} // namespace OrvikVideo
