#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "video/services/player/IVideoPlayer.h"

#include <QImage>
#include <QTextDocument>
#include <QTransform>

#include <functional>

class QPainter;
class ZFileSet;

namespace OrvikVideo {

// The front end of every movie player: state and error display, playback source, rate, volume,
// muting, full screen, rotation, frame-rate correction, the conversion between movie time
// (seconds in the file) and data time (data time = movie time / time scale - sync offset), the
// replay of a recorded run, painting helpers, the saved keys and the settings snapshot. The back
// ends derive from it and do the media work. Main thread only.
class ZVideoPlayer : public IVideoPlayer, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(Qt::AspectRatioMode AspectRatioMode READ GetAspectRatioMode WRITE SetAspectRatioMode)
    Q_PROPERTY(OrvikVideo::IVideoPlayer::VPlayerState State READ GetState)
    Q_PROPERTY(QString PlaybackSource READ GetPlaybackSource WRITE SlotSetPlaybackSource)
    Q_PROPERTY(bool IsMuted READ IsMuted WRITE SlotSetMuting)

public:
    static constexpr int DefaultVolume = 100;
    static constexpr int LowestRateExponent = -4;
    static constexpr int HighestRateExponent = 4;
    // Movie times closer than this are the same frame time.
    static constexpr double MovieTimeTolerance = 5e-8;

    explicit ZVideoPlayer(QGraphicsItem* parent = nullptr);
    // Selects the null file set first, which takes the player off the replay.
    ~ZVideoPlayer() override;

    // Process-wide texts; each reads its text of the text table until it is set.
    static QString NoVideoText();
    static void SetNoVideoText(const QString& text) { sNoVideoText = text; }
    static QString PastEndText();
    static void SetPastEndText(const QString& text) { sPastEndText = text; }
    // With %1 for the seconds.
    static QString BeforeStartText();
    static void SetBeforeStartText(const QString& text) { sBeforeStartText = text; }
    static QString ErrorLinkText();
    static void SetErrorLinkText(const QString& text) { sErrorLinkText = text; }
    // With %1 for the error argument.
    static QString ErrorText();
    static void SetErrorText(const QString& text) { sErrorText = text; }

    // How the current run is found outside a replay or a collection: the experiment controller's
    // current run number. Without one the movie source's latest run stands in.
    static void SetCurrentRunNumberSource(std::function<int32_t()> source);
    // The application appearance's text font, while there is one: the answer is false without it.
    static void SetAppearanceFontSource(std::function<bool(QFont&)> source);

    // RGB32 or ARGB32 images that show nothing but near-white pixels; any other format counts as
    // blank (logged unless it is the invalid format).
    static bool IsBlankImage(const QImage& image);

    Qt::AspectRatioMode GetAspectRatioMode() override { return mAspectRatioMode; }
    void SetAspectRatioMode(Qt::AspectRatioMode mode) override;
    int GetPlayerChoice() override { return 0; }
    void SetPlayerChoice(int) override { }
    QSize GetVideoSize() override;
    MovieTimeValue GetCurrentTime() override;
    double GetDuration() override { return mDuration; }
    void SetDuration(double seconds) override;
    int GetErrorCode() override { return mErrorCode; }
    void SetErrorCode(int code) override { mErrorCode = code; }
    void SetErrorArgument(const QString& text) override { mErrorArgument = text; }
    int GetAuxiliaryCode() override { return mAuxiliaryCode; }
    VPlayerState GetState() override { return mState; }
    VPlayerState GetPreviousState() override { return mPreviousState; }
    void SetState(VPlayerState state) override;
    bool IsFullScreen() override { return mFullScreen; }
    bool IsMuted() override { return mMuted; }
    QPixmap GetFramePixmap() override;
    qint64 GetNativeTimePerFrame() override;
    void SetPlaybackTimePerFrame(qint64 milliseconds) override;
    double GetPlaybackRate() override { return mPlaybackRate; }
    int GetVolume() override { return mVolume; }
    ZFrameRate GetNativeFrameRate() override { return mNativeFrameRate; }
    ZFrameRate GetPlaybackFrameRate() override { return mPlaybackFrameRate; }
    void SetPlaybackFrameRateByUser(const ZFrameRate& rate) override;
    QSize GetDisplaySize() override { return GetVideoSize(); }
    double GetPosition() override { return mPosition; }
    int GetRotation() override { return mRotation; }
    void SetRotation(int degrees) override;
    bool IsFrameBlank() override { return !IsReady(); }
    bool IsReady() override;
    void OnReplayTimeOffsetChanged(double offset) override;
    bool IsSyncMode() override { return mSyncMode; }
    void SetSyncMode(bool on) override { mSyncMode = on; }
    bool IsDataPlayer() override { return mVideoDataSource != nullptr; }
    ZData::IVideoDataSource* GetVideoDataSource() override { return mVideoDataSource; }
    void SetVideoDataSource(ZData::IVideoDataSource* source) override;
    bool IsCameraLive() override;
    QUuid GetFileSetID() override { return mFileSetID; }
    void SetFileSetID(const QUuid& id) override;
    void ClearFileSetID() override { mFileSetID = QUuid(); }
    void ApplyDataSource(ZData::IVideoDataSource* source) override;
    bool IsCurrentRunFileSet(const QUuid& id) override;
    // log2 of the rate toward zero, held to -4 .. 4; 0 for a rate that is not a positive number.
    int GetPlaybackRateExponent() override;
    double GetDataTime() override;
    double GetDataDuration() override;
    int GetDisplayOption() override { return mDisplayOption; }
    void SetDisplayOption(int option) override { mDisplayOption = option; }
    VPlayerMemento CreateMemento() override;
    void RestoreMemento(const VPlayerMemento& memento) override;

    // ISavable: the source (a data source and file set, or a movie in "videos"), rate, playback
    // frame rate, volume and muting.
    void Save(QDomElement& element) override;
    // Keys out of range keep their defaults (rate 1, volume 100, the native frame rate); a movie
    // name other than "videos/<one name>" loads no source.
    void Load(QDomElement& element) override;

    // ZData::IDataTimeSyncAndControl
    double GetTimeStep() override;
    void GetRateExponentRange(int& lowest, int& highest) override;
    // The sync offset of the data source's file set of that id; 0 without one.
    double GetSyncOffset(const QUuid& id) override;
    // The run's duration in data seconds as first, 0 as second; both 0 for another file set.
    void GetTimeForId(const QUuid& id, double& first, double& second) override;
    void GetTimeLimits(double& first, double& second) override { first = second = 0.0; }
    bool IsPlaying() override { return mState == Playing; }
    bool CanControl() override { return true; }
    void Play() override;
    void Pause() override;
    void Seek(double time) override { SeekToTime(time); }
    void SeekToStart() override;
    void SeekToEnd() override;
    void SetRateExponent(int exponent) override;
    void SetMuting(bool muted) override { SlotSetMuting(muted); }
    void SetVolume(double volume) override;

    // IVideoOverlayOwner
    int GetRunNumber() override;
    VideoInfo GetVideoInfo() override;
    OverlayFrame GetCurrentFrame() override;
    double ConvertTime(double time, const VideoInfo& from, const VideoInfo& to) override;
    double AdvanceByFrames(double time, int count) override;
    QString GetPlaybackSource() override;
    QImage GetFrameImage(double time) override;

    // Data seconds of the replay range; 0 and the duration when no run is replayed, and for a bound
    // that is not a number.
    double GetReplayStartTime();
    double GetReplayEndTime();
    double GetReplayEndMovieTime();
    // The movie's file set of the run shown now (the replayed run while replaying).
    QUuid GetCurrentRunFileSetID();
    // Seeks when the time differs from the position, unless a playing time source is sent its own
    // time back; not-finite times are refused.
    void SeekToTime(double seconds);

    // Conversions between movie seconds and data seconds (or data milliseconds).
    double DataTimeToMovieTime(double dataSeconds);
    double DataTimeToMovieTime(MovieTimeValue dataMilliseconds);
    MovieTimeValue MovieTimeToDataTime(double movieSeconds);
    double ClampMovieTime(double seconds);
    static int CompareMovieTimes(double a, double b);
    double SnapToFrame(double seconds);
    double GetTimeScale() const { return mTimeScale; }
    // The text the movie display shows for the source: its file name.
    QString GetSourceText();
    // The error document as shown in the fatal error state.
    QTextDocument& GetErrorDocument() { return mErrorDocument; }
    bool IsErrorTextHighlighted() const { return mErrorTextHighlighted; }

    virtual void ResetFrameRates();
    virtual void UpdateMovieInfo();
    virtual bool QueryBackendFlag() = 0;
    // 0 or a rate that is not a positive number takes the native frame rate.
    virtual void SetPlaybackFrameRate(double framesPerSecond);
    void SetPlaybackFrameRate(const ZFrameRate& rate) { SetPlaybackFrameRate(rate.Value()); }
    virtual bool IsAtEnd();
    virtual void UpdatePosition(double movieSeconds);

public slots:
    void clear() override;
    void SlotFirstFrame() override;
    void SlotLastFrame() override;
    void SlotSetFullScreen(bool isFull) override;
    void SlotSetMuting(bool muting) override;
    void SlotSetPlaybackSource(QString fname) override;
    void SlotSetVolume(int volume) override;
    void SlotSetPlaybackRate(double rate) override;

protected:
    // The replay range in data seconds, a bound not a number when the replay marks it so; false
    // when no run is replayed.
    virtual bool ReadReplayRange(double& start, double& end);
    void RaiseReplayTimeUpdated(double dataSeconds);
    void RaiseReplayTimeSet(double dataSeconds);
    // An empty name clears a ready player and is refused; so is the source already loaded.
    bool RejectEmptySource(const QString& name);
    bool IsCurrentSource(const QString& name);
    void PaintFrameImage(QPainter* painter, const QImage& image, const QSize& frameSize);
    void PaintRangeText(QPainter* painter, const QRectF& target);
    void PaintErrorText(QPainter* painter);
    void UpdateErrorText(bool highlight);
    // The widget's font, or the appearance's text font when one was given.
    QFont TextFont() const;

    QImage& FrameImage() { return mFrameImage; }
    void SetFrameSize(const QSize& size) { mFrameSize = size; }
    QSize GetFrameSize() const { return mFrameSize; }
    void SetNativeFrameRate(const ZFrameRate& rate) { mNativeFrameRate = rate; }
    void SetPositionQuietly(double movieSeconds) { mPosition = movieSeconds; }
    const QTransform& RotationMatrix() const { return mRotationMatrix; }
    QPixmap& FramePixmapField() { return mFramePixmap; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    // Offset of the shown file set while a data source is set; 0 otherwise.
    double SyncOffset();
    ZFileSet* ShownFileSet();
    bool IsTimeSource();
    void ResetFrameImage(const QSize& size);
    void RegisterTimeSync(bool on);

    static QString sNoVideoText;
    static QString sPastEndText;
    static QString sBeforeStartText;
    static QString sErrorLinkText;
    static QString sErrorText;

    QString mPlaybackSource;
    QString mFailedSource;
    VPlayerState mState = Empty;
    VPlayerState mPreviousState = Empty;
    int mErrorCode = 0;
    int mAuxiliaryCode = 0;
    ZFrameRate mNativeFrameRate;
    ZFrameRate mPlaybackFrameRate;
    bool mFrameRateSetByUser = false;
    double mTimeScale = 1.0;
    double mPlaybackRate = 1.0;
    double mDuration = 0.0;
    double mPosition = 0.0;
    QSize mFrameSize = QSize(-1, -1);
    Qt::AspectRatioMode mAspectRatioMode = Qt::KeepAspectRatio;
    int mRotation = 0;
    int mDisplayOption = 1;
    int mVolume = DefaultVolume;
    bool mMuted = false;
    bool mFullScreen = false;
    bool mShown = false;
    bool mSyncMode = false;
    bool mFileSetGuard = false;
    bool mErrorTextHighlighted = false;
    ZData::IVideoDataSource* mVideoDataSource = nullptr;
    QUuid mFileSetID;
    QString mErrorArgument;
    QTextDocument mErrorDocument;
    QImage mFrameImage;
    QPixmap mFramePixmap;
    QTransform mRotationMatrix;
    bool mRegistered = false;
};

} // namespace OrvikVideo
