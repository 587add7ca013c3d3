/*
 * Drives a QMediaPlayer and turns its reports into the front end's state, position and frames.
 * Commands go to the media player, and the state follows when it reports back. A new source is
 * primed: played muted, paused as soon as it plays, then put at its first frame or at a seek asked
 * for meanwhile. The load phase ties these steps together, and also the single reload after a
 * resource error. Frames come either as events from a surface or through a probe, and both ways
 * end in the same frame image.
 */
#include "video/services/player/QTMVideoPlayer.h"

#include "framework/core/numeric/NumericTolerance.h"
#include "video/services/VideoBackendSettings.h"
#include "video/services/VideoFormat.h"
#include "video/services/VideoHelpers.h"
#include "video/services/ZVideoFrameEvent.h"
#include "video/services/ZVideoPlaybackCompletedEvent.h"
#include "video/services/player/QTMVideoSurface.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGraphicsVideoItem>
#include <QMediaMetaData>
#include <QMutexLocker>
#include <QSignalBlocker>
#include <QUrl>
#include <QVideoProbe>

#include <cmath>
#include <limits>

namespace OrvikVideo {

namespace {
constexpr double TimeEpsilon = std::numeric_limits<double>::epsilon();
constexpr int PlayerNotifyMs = 250;
constexpr int ShortMovieNotifyMs = 100;
constexpr double PlayerRateTolerance = 1e-9;
constexpr double HighestFrameRate = 10000.0;

// Equal when the difference times 10^12 is at most the smaller magnitude.
bool DurationsEqual(double a, double b)
{
    // Relative, not absolute: at 10 s a difference of 5e-12 s gives 5, which is at most 10, so the
    // two are equal. With one value 0 the right side is 0, so a first real duration counts as a
    // change from 0.
    return std::fabs(a - b) * 1e12 <= std::fmin(std::fabs(a), std::fabs(b));
}

// The media player shows the frame in which the millisecond falls; a millisecond rounded down would
// name the frame before for two frame times in three at 30 frames per second.
qint64 SeekMilliseconds(double seconds)
{
    // At 30 frames per second frame 1 starts at 33.33 ms; rounding up gives 34, inside it, where
    // 33 would still show frame 0. The small subtraction keeps a product such as 100.0000001 at
    // 100 instead of lifting it to 101.
    return qint64(std::ceil(seconds * 1000.0 - 1e-6));
}

int PlayerErrorCode(QMediaPlayer::Error error)
{
    // These are the front end's own codes, not Qt's numbers. Codes 5 and 10 are also set by
    // SlotMediaStatusChanged, for invalid media and for an unknown status.
    switch (error) {
    case QMediaPlayer::NoError:
        return 0;
    case QMediaPlayer::ResourceError:
        return 5;
    case QMediaPlayer::FormatError:
        return 13;
    case QMediaPlayer::NetworkError:
        return 12;
    case QMediaPlayer::AccessDeniedError:
        return 10;
    case QMediaPlayer::ServiceMissingError:
        return 1;
    default:
        return 14;
    }
}
} // namespace

// A movie of 0.8 s gets 100 ms. At 30 frames per second the period rounds to 33 ms and five of
// them make 165: a movie of 600 s gets 165 because 165 is below 600, while one of 60 s keeps 250.
// An unknown duration or frame rate also gives 250.
int QTMVideoPlayer::NotifyIntervalFor(double durationSeconds, double framesPerSecond)
{
    if (!std::isfinite(durationSeconds) || CompareWithTolerance(durationSeconds, 0.0, TimeEpsilon) <= 0)
        return PlayerNotifyMs;
    if (CompareWithTolerance(durationSeconds, 1.0, TimeEpsilon) <= 0)
        return ShortMovieNotifyMs;
    if (!std::isfinite(framesPerSecond) || framesPerSecond <= 0.0
        || CompareWithTolerance(1.0 / framesPerSecond, HighestFrameRate, TimeEpsilon) >= 0)
        return PlayerNotifyMs;
    const double period = std::floor(1000.0 / framesPerSecond + 0.5);
    // Five periods in milliseconds against the duration in seconds, as the rule has always been.
    if (CompareWithTolerance(5.0 * period, durationSeconds, TimeEpsilon) < 0)
        return int(5.0 * period);
    return PlayerNotifyMs;
}

QTMVideoPlayer::QTMVideoPlayer(QGraphicsItem* parent)
    : ZVideoPlayer(parent)
{
    setObjectName(QStringLiteral("QtMVideoPlayer"));
    // A child of the player, so that it goes with it.
    mMediaPlayer = new QMediaPlayer(this);
    mMediaPlayer->setObjectName(QStringLiteral("QtMMediaPlayer"));
    QMediaPlayer* media = mMediaPlayer;
    connect(media, &QMediaPlayer::audioAvailableChanged, this, &QTMVideoPlayer::SlotAudioAvailableChanged);
    connect(media, &QMediaPlayer::audioRoleChanged, this, &QTMVideoPlayer::SlotAudioRoleChanged);
    connect(media, &QMediaPlayer::bufferStatusChanged, this, &QTMVideoPlayer::SlotBufferStatusChangeD);
    connect(media, &QMediaPlayer::currentMediaChanged, this, &QTMVideoPlayer::SlotCurrentMediaChanged);
    connect(media, &QMediaPlayer::durationChanged, this, &QTMVideoPlayer::SlotDurationChanged);
    connect(
        media, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this, &QTMVideoPlayer::SlotError);
    connect(media, &QMediaPlayer::mediaChanged, this, &QTMVideoPlayer::SlotMediaChanged);
    connect(media, &QMediaPlayer::mediaStatusChanged, this, &QTMVideoPlayer::SlotMediaStatusChanged);
    connect(media, &QMediaPlayer::mutedChanged, this, &QTMVideoPlayer::SlotMutedChanged);
    // The network configuration signal is obsolete in this Qt and carries nothing for local files.
    connect(media, &QMediaPlayer::playbackRateChanged, this, &QTMVideoPlayer::SlotPlaybackRateChanged);
    connect(media, &QMediaPlayer::positionChanged, this, &QTMVideoPlayer::SlotPositionChanged);
    connect(media, &QMediaPlayer::stateChanged, this, &QTMVideoPlayer::SlotStateChanged);
    connect(media, &QMediaPlayer::videoAvailableChanged, this, &QTMVideoPlayer::SlotVideoAvailableChanged);
    connect(media, &QMediaPlayer::volumeChanged, this, &QTMVideoPlayer::SlotVolumeChanged);
    // Two ways to show frames. With the video item, Qt draws the movie in a child item and the
    // probe copies each frame for GetFramePixmap and its like. Otherwise the surface receives the
    // frames and paint draws them.
    if (ReadVideoRenderingMethod()) {
        auto* item = new QGraphicsVideoItem(this);
        item->setSize(VideoItemSize());
        media->setVideoOutput(item);
        mProbe = new QVideoProbe(this);
        // A failed probe is only logged: the item still shows the movie, but no frames reach the
        // frame image.
        if (!mProbe->setSource(media))
            qDebug() << "Could not PROBE video output";
        connect(mProbe, &QVideoProbe::videoFrameProbed, this, &QTMVideoPlayer::OnVideoFrameProbed);
    } else {
        // Deleted by the player after the media player, which stops presenting first.
        mSurface = new QTMVideoSurface();
        mSurface->SetPlayer(this);
        media->setVideoOutput(mSurface);
    }
    // Holds until UpdateMovieInfo knows the duration and frame rate and picks an interval to suit
    // them.
    media->setNotifyInterval(PlayerNotifyMs);
}

QTMVideoPlayer::~QTMVideoPlayer()
{
    QMutexLocker lock(&mMutex);
    ResetBackEnd();
    // Cut off before the deletion, so that nothing the media player emits while it goes reaches
    // the slots of a player being destroyed.
    mMediaPlayer->disconnect(this);
    delete mMediaPlayer;
    mMediaPlayer = nullptr;
    // The surface must outlive the media player that presents into it, and its pointer back to
    // this player is cleared before it goes.
    if (mSurface) {
        mSurface->SetPlayer(nullptr);
        delete mSurface;
        mSurface = nullptr;
    }
    delete mProbe;
    mProbe = nullptr;
}

bool QTMVideoPlayer::HasPlaybackService() const
{
    // Only a missing service counts as no playback; a service that is busy or short of resources
    // still answers true.
    return mMediaPlayer->availability() != QMultimedia::ServiceMissing;
}

void QTMVideoPlayer::ResetBackEnd()
{
    if (mMediaPlayer) {
        // What the media player reports about the dropped source is of no interest.
        const QSignalBlocker blocker(mMediaPlayer);
        mMediaPlayer->setMedia(QMediaContent());
    }
    // From here on, late reports about the dropped source are ignored, until LoadMedia sets the
    // flag again.
    mHasMedia = false;
    // Frames of the old movie may still wait in the event queue; left there, they would be painted
    // over the next source.
    QCoreApplication::removePostedEvents(this, ZVideoFrameEvent::VideoFrameEventType());
    mLastMediaError = 0;
    mLoadPhase = 0;
    mRecoveryPosition = 0.0;
    // Negative marks that no seek is pending, which is why SetTimeFromData stores nothing below 0.
    // The seek target below uses -1 in the same way.
    mPendingDataTime = -1.0;
    mSeekTargetMs = -1;
    mRecoveredSource.clear();
    mLayoutLog.Reset();
    mFrameFormatLogged = false;
}

bool QTMVideoPlayer::IsReportIgnored()
{
    // The slots for errors, media status, position and state ask this first, so an empty media
    // player cannot change the front end's state.
    return !mHasMedia;
}

QSizeF QTMVideoPlayer::VideoItemSize()
{
    QGraphicsWidget* parent = parentWidget();
    return parent ? parent->size() : size();
}

bool QTMVideoPlayer::IsFrameBlank()
{
    return !IsReady() || IsBlankImage(GetFramePixmap().toImage());
}

void QTMVideoPlayer::SetTimeFromData(double seconds)
{
    if (!std::isfinite(seconds)) {
        qDebug() << "QTMVideoPlayer::SetTimeFromData : a data time of" << seconds << "is refused";
        return;
    }
    // The first frame is shown at 0 when loading ends, so a seek asked before waits for it.
    if (mLoadPhase == 1) {
        // Just the latest request is kept; FinishPriming takes it up once the first frame is
        // there.
        mPendingDataTime = std::max(seconds, 0.0);
        return;
    }
    SetMovieTime(DataTimeToMovieTime(std::max(seconds, 0.0)));
}

void QTMVideoPlayer::SetMovieTime(double seconds)
{
    if (!std::isfinite(seconds)) {
        qDebug() << "QTMVideoPlayer::SetMovieTime : a movie time of" << seconds << "is refused";
        return;
    }
    const double time = ClampMovieTime(seconds);
    // A seek to the present position is dropped. Code that needs the media player to seek
    // regardless first sets the position to -1, as FinishPriming and FinishRecovery do.
    if (CompareWithTolerance(time, GetPosition(), TimeEpsilon) == 0)
        return;
    // The target, clock and count are renewed before setPosition, because the media player may
    // report a position from within that call and IsStaleReport must judge it by the new seek.
    mSeekTargetMs = SeekMilliseconds(time);
    mSeekClock.start();
    mStaleReports = 0;
    mMediaPlayer->setPosition(mSeekTargetMs);
    // Taken over at once rather than at the next report, so the position keeps the exact time,
    // 0.03333 s for instance, although the media player was sent 34 ms.
    UpdatePosition(time);
}

bool QTMVideoPlayer::IsStaleReport(qint64 position)
{
    // A report sent before the media player took the last seek: after Play at the movie's end went
    // back to the start, the end's report would put the movie at its end again and stop it there.
    // Since the seek the movie can have moved only as far as its clock ran; a seek the media player
    // never reaches is given up after a few reports.
    constexpr qint64 WatchMs = 2000;
    constexpr int MaxStaleReports = 3;
    if (mSeekTargetMs < 0)
        return false;
    const qint64 elapsed = mSeekClock.elapsed();
    if (elapsed > WatchMs) {
        mSeekTargetMs = -1;
        return false;
    }
    // At least 1, so that slow motion does not narrow the window.
    const double rate = std::max(1.0, std::abs(GetPlaybackRate() * GetTimeScale()));
    // With a notify interval of 250 ms the tolerance is 750. After a seek to 0, 100 ms later at
    // normal rate, reports from -750 to 850 ms are taken, and one of 10000 ms from the movie's old
    // end is stale.
    const qint64 tolerance = 2 * qint64(mMediaPlayer->notifyInterval()) + 250;
    if (position >= mSeekTargetMs - tolerance
        && position <= mSeekTargetMs + qint64(elapsed * rate) + tolerance)
        return false;
    // Counts the reports outside the window since the last seek. Three are passed over; the fourth
    // is believed and ends the watch.
    if (++mStaleReports > MaxStaleReports) {
        mSeekTargetMs = -1;
        return false;
    }
    qDebug().noquote() << QStringLiteral(
        "QTMVP: position report %1 ms from before the seek to %2 ms passed over")
                              .arg(position)
                              .arg(mSeekTargetMs);
    return true;
}

bool QTMVideoPlayer::IsAtEnd()
{
    // Reports come only once per interval, so the last one may fall well short of the end. With
    // 250 ms and a movie of 10 s, everything from 9.75 s counts as the end, and play then starts
    // over. SlotPositionChanged asks the base class instead, for a tighter test.
    const double interval = mMediaPlayer->notifyInterval() / 1000.0;
    if (CompareWithTolerance(GetPosition(), GetDuration() - interval, TimeEpsilon) >= 0)
        return true;
    return ZVideoPlayer::IsAtEnd();
}

void QTMVideoPlayer::UpdateMovieInfo()
{
    // Metadata that is missing or out of range leaves the present value in place, here and for the
    // frame rate below.
    const QVariant resolution = mMediaPlayer->metaData(QMediaMetaData::Resolution);
    if (resolution.isValid() && resolution.canConvert<QSize>()) {
        const QSize size = resolution.toSize();
        if (size.isEmpty() || size.width() > LargestFrameSide || size.height() > LargestFrameSide) {
            qDebug() << "QTMVideoPlayer: the movie's frame size" << size << "is not believed";
        } else if (size != GetFrameSize()) {
            SetFrameSize(size);
            if (mSurface)
                mSurface->SetNativeSize(size);
        }
    }
    const QVariant rate = mMediaPlayer->metaData(QMediaMetaData::VideoFrameRate);
    if (rate.isValid() && rate.canConvert<double>()) {
        const double framesPerSecond = rate.toDouble();
        if (!std::isfinite(framesPerSecond) || framesPerSecond > HighestFrameRate)
            qDebug() << "QTMVideoPlayer: the movie's frame rate" << framesPerSecond << "is not believed";
        else if (CompareWithTolerance(framesPerSecond, GetNativeFrameRate().Value(), TimeEpsilon) != 0)
            SetNativeFrameRate(ZFrameRate(framesPerSecond));
    }
    // Comes after the frame rate is stored, since the interval is worked out from it.
    mMediaPlayer->setNotifyInterval(NotifyIntervalFor(GetDuration(), GetNativeFrameRate().Value()));
    const QVariant orientation = mMediaPlayer->metaData(QMediaMetaData::Orientation);
    if (orientation.isValid())
        SetRotation(orientation.toInt());
    // Takes the media player's volume and muting into the front end. While loading, this has to
    // precede the priming mute, or that mute would be taken for the user's choice.
    SlotSetVolume(mMediaPlayer->volume());
    SlotSetMuting(mMediaPlayer->isMuted());
    ZVideoPlayer::UpdateMovieInfo();
}

void QTMVideoPlayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (GetState() == FatalError) {
        PaintErrorText(painter);
        return;
    }
    // In item mode the child item draws itself, and painting here as well would draw the frame
    // twice.
    if (!IsReady() || IsItemMode())
        return;
    // On a quarter turn the size is swapped along with the image: a frame of 640 x 480 turned by
    // 90 degrees is painted as 480 x 640.
    const int rotation = GetRotation();
    if (rotation == 0) {
        PaintFrameImage(painter, FrameImage(), GetFrameSize());
        return;
    }
    // Frames are kept upright as decoded; the movie's rotation is a true rotation.
    PaintFrameImage(painter, FrameImage().transformed(QTransform().rotate(rotation)),
        IsQuarterTurn(rotation) ? GetFrameSize().transposed() : GetFrameSize());
}

bool QTMVideoPlayer::event(QEvent* event)
{
    // A frame event ends here. The completion event below is handled and then still goes on to the
    // base class.
    if (event->type() == ZVideoFrameEvent::VideoFrameEventType()) {
        ProcessFrameEvent(static_cast<ZVideoFrameEvent*>(event));
        event->accept();
        return true;
    }
    if (event->type() == ZVideoPlaybackCompletedEvent::PlaybackCompletedEventType()) {
        pause();
        ReportPlaybackEnd();
    }
    return ZVideoPlayer::event(event);
}

void QTMVideoPlayer::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    if (mMediaPlayer) {
        // No pointer to the video item is kept, so it is looked for among the children; with the
        // surface none is found and nothing happens.
        for (QGraphicsItem* child : childItems()) {
            if (auto* item = qgraphicsitem_cast<QGraphicsVideoItem*>(child))
                item->setSize(VideoItemSize());
        }
    }
    ZVideoPlayer::resizeEvent(event);
}

void QTMVideoPlayer::ReportPlaybackEnd()
{
    // A replay that follows the movie goes on to its own end by its clock.
    RaiseReplayTimeUpdated(GetDataTime());
    RaiseReplayTimeSet(GetDataTime());
}

// Commands

void QTMVideoPlayer::clear()
{
    QMutexLocker lock(&mMutex);
    // Goes before the front end's defaults, so that no report or queued frame of the old movie
    // arrives after they are set.
    ResetBackEnd();
    // The media player has stopped with its media gone, so the front end need not wait for it.
    if (GetState() == Playing)
        SetState(Stopped);
    SetNativeFrameRate(ZFrameRate(ZFrameRate::DefaultRate));
    SetPlaybackFrameRate(GetNativeFrameRate());
    SetFrameSize(QSize(100, 100));
    // The base class is called directly, past the overrides that write to the media player, which
    // so keeps its muting and volume. UpdateMovieInfo brings them back to the front end when the
    // next movie is loaded.
    ZVideoPlayer::SlotSetMuting(false);
    ZVideoPlayer::SlotSetVolume(DefaultVolume);
    ZVideoPlayer::clear();
}

void QTMVideoPlayer::play()
{
    if (IsAtEnd()) {
        qDebug().noquote() << QStringLiteral("QTMVP::Play command received while at end of movie: Current "
                                             "Time=%1, Movie Duration=%2). Going to beginning")
                                  .arg(GetPosition(), 0, 'g')
                                  .arg(GetDuration(), 0, 'g');
        SetMovieTime(0.0);
    }
    // The user's rate times the time scale: a rate of 2 with a scale of 0.5 plays at 1.
    mMediaPlayer->setPlaybackRate(GetPlaybackRate() * GetTimeScale());
    // The state is not set here; SlotStateChanged does it when the media player reports that it
    // plays. Pause and stop work the same way.
    mMediaPlayer->play();
}

void QTMVideoPlayer::pause()
{
    mMediaPlayer->pause();
}

void QTMVideoPlayer::stop()
{
    mMediaPlayer->stop();
}

void QTMVideoPlayer::SlotNextFrame()
{
    if (GetState() == Playing || !mMediaPlayer->isSeekable())
        return;
    const double rate = GetNativeFrameRate().Value();
    // Without a known frame rate the period is 0 and the step leaves the movie where it is.
    const double period = rate > 0.0 ? 1.0 / rate : 0.0;
    // A step that would reach or pass the end is not made: at 30 frames per second, 9.98 s of a 10
    // s movie would become 10.013 s.
    if (CompareWithTolerance(GetPosition() + period, GetDuration(), TimeEpsilon) < 0)
        SetMovieTime(GetPosition() + period);
    UpdateOverlay();
}

void QTMVideoPlayer::SlotPreviousFrame()
{
    if (GetState() == Playing || !mMediaPlayer->isSeekable())
        return;
    const double rate = GetNativeFrameRate().Value();
    const double period = rate > 0.0 ? 1.0 / rate : 0.0;
    // Within one period of the start the step goes to 0, so a position of 0.02 s does not turn
    // negative.
    if (CompareWithTolerance(GetPosition(), period, TimeEpsilon) <= 0)
        SetMovieTime(0.0);
    else
        SetMovieTime(GetPosition() - period);
    UpdateOverlay();
}

void QTMVideoPlayer::SlotSetMuting(bool muting)
{
    mMediaPlayer->setMuted(muting);
    ZVideoPlayer::SlotSetMuting(muting);
}

void QTMVideoPlayer::SlotSetPlaybackSource(QString fname)
{
    if (RejectEmptySource(fname) || IsCurrentSource(fname))
        return;
    // Has to come before the phase and the media are set, because it resets both.
    clear();
    ZVideoPlayer::SlotSetPlaybackSource(fname);
    mMediaPlayer->setAudioRole(QAudio::VideoRole);
    // Phase 1 lasts from here until FinishPriming. It is set before the media is handed over, so
    // that reports sent during that call already find it.
    mLoadPhase = 1;
    LoadMedia(fname);
}

void QTMVideoPlayer::LoadMedia(const QString& fname)
{
    // Set before setMedia, or reports made within that call would be dropped as belonging to no
    // source.
    mHasMedia = true;
    mMediaPlayer->setMedia(QUrl::fromLocalFile(fname));
}

void QTMVideoPlayer::SlotSetVolume(int volume)
{
    if (volume == GetVolume())
        return;
    ZVideoPlayer::SlotSetVolume(volume);
    mMediaPlayer->setVolume(volume);
}

void QTMVideoPlayer::SlotSetCurrentTime(MovieTimeValue milliseconds)
{
    if (milliseconds != mMediaPlayer->position())
        SetMovieTime(DataTimeToMovieTime(milliseconds));
    UpdateOverlay();
}

void QTMVideoPlayer::SlotSetPlaybackRate(double rate)
{
    // A refused rate leaves the present one in force, so play and the window in IsStaleReport can
    // count on a finite rate.
    if (!std::isfinite(rate) || rate <= 0.0) {
        qDebug() << "QTMVideoPlayer::SlotSetPlaybackRate : a rate of" << rate << "is refused";
        return;
    }
    if (CompareWithTolerance(rate, GetPlaybackRate(), PlayerRateTolerance) != 0)
        ZVideoPlayer::SlotSetPlaybackRate(rate);
}

// Reports of the media player

void QTMVideoPlayer::SlotAudioAvailableChanged(bool available)
{
    qDebug() << "Audio Availble is " << available;
}

void QTMVideoPlayer::SlotDurationChanged(qint64 duration)
{
    if (duration < 0)
        return;
    const double seconds = duration / 1000.0;
    if (!DurationsEqual(seconds, GetDuration()))
        SetDuration(seconds);
}

void QTMVideoPlayer::SlotError(QMediaPlayer::Error error)
{
    const QString text = mMediaPlayer->errorString();
    qDebug().noquote() << QStringLiteral("QTMVP: media error %1: %2").arg(int(error)).arg(text);
    if (IsReportIgnored())
        return;
    // The media back end reports a file it cannot read as a movie as a resource it cannot open; a
    // reload would fail the same way.
    const QFileInfo file(GetPlaybackSource());
    // Limited to the first load. The error is changed before its code is worked out, so the front
    // end gets 13 instead of 5 and no reload is tried.
    if (error == QMediaPlayer::ResourceError && mLoadPhase == 1 && file.isFile() && file.isReadable()) {
        qDebug() << "QTMVP: the file is there but is no movie the media player reads";
        error = QMediaPlayer::FormatError;
    }
    // Remembered before the reload, so that FinishRecovery can return the movie to where it
    // failed.
    mRecoveryPosition = GetPosition();
    mLastMediaError = error;
    SetErrorCode(PlayerErrorCode(error));
    if (error == QMediaPlayer::FormatError) {
        SetErrorArgument(text);
        SetState(FatalError);
    } else if (error == QMediaPlayer::ResourceError) {
        const QString source = GetPlaybackSource();
        if (source == mRecoveredSource) {
            // One reload per source: a file that has gone stays gone.
            SetErrorArgument(text);
            SetState(FatalError);
            return;
        }
        // Noted before the reload, so a second resource error for the same path ends in FatalError
        // instead of looping. ResetBackEnd forgets it, and a source chosen anew gets its one
        // reload again.
        mRecoveredSource = source;
        SetState(MinorError);
        // Phase 2 marks the reload. It keeps the priming steps from running and makes
        // SlotStateChanged pause the movie once it plays.
        mLoadPhase = 2;
        LoadMedia(source);
    } else {
        SetState(MinorError);
    }
}

void QTMVideoPlayer::SlotMediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (IsReportIgnored())
        return;
    switch (status) {
    case QMediaPlayer::UnknownMediaStatus:
        SetErrorCode(10);
        SetState(MinorError);
        break;
    case QMediaPlayer::NoMedia:
        SetState(Stopped);
        break;
    case QMediaPlayer::LoadingMedia:
        break;
    case QMediaPlayer::LoadedMedia:
        // Priming starts here: a short play makes the media player decode the first frame. The
        // mute goes straight to the media player, so IsMuted still holds the user's choice for
        // FinishPriming to restore.
        if (mLoadPhase == 1) {
            SetState(Stopped);
            UpdateMovieInfo();
            emit hasVideoChanged(true);
            // The priming play is not heard.
            if (!IsMuted())
                mMediaPlayer->setMuted(true);
            play();
        } else if (mLoadPhase == 2) {
            mLoadPhase = 0;
            SetState(Stopped);
            UpdateMovieInfo();
        }
        break;
    case QMediaPlayer::StalledMedia:
        qDebug() << "Media Player Entered Buffering (Stalled) state";
        break;
    case QMediaPlayer::BufferingMedia:
        qDebug() << "Buffering - OK To begin playback";
        break;
    case QMediaPlayer::BufferedMedia:
        qDebug() << "Fully Buffered";
        if (mLoadPhase == 2) {
            // Phase 3 waits for one position report as proof that the reloaded movie moves;
            // SlotPositionChanged then steps back to 2 and pauses.
            mLoadPhase = 3;
            qDebug() << "***Error Resolution 3***: Buffered Media! Waiting for position change...";
        }
        break;
    case QMediaPlayer::EndOfMedia:
        // The state leaves Playing before the seek to the end, so that a position report at the
        // end does not post a second completion event.
        SetState(Stopped);
        pause();
        // The media player goes back to the start when it ends; the movie stays on its last frame,
        // as when the end is seen while playing.
        SetMovieTime(GetDuration());
        ReportPlaybackEnd();
        break;
    case QMediaPlayer::InvalidMedia:
        SetErrorCode(5);
        break;
    }
}

void QTMVideoPlayer::SlotMutedChanged(bool muted)
{
    // The mute of the priming play is the back end's, not the user's.
    if (mLoadPhase != 1)
        ZVideoPlayer::SlotSetMuting(muted);
}

void QTMVideoPlayer::SlotPositionChanged(qint64 position)
{
    if (IsReportIgnored())
        return;
    if (mLoadPhase == 3) {
        // Goes back to 2 before the pause, because SlotStateChanged finishes the recovery on a
        // paused report in phase 2 only.
        mLoadPhase = 2;
        qDebug() << "***ErrorResolution 4****: PositionChanged, pause()";
        pause();
    }
    // Tested before the position is stored, since a stale one would move the movie and could
    // trigger the end below.
    if (IsStaleReport(position))
        return;
    UpdatePosition(std::max<qint64>(position, 0) / 1000.0);
    UpdateOverlay();
    // Within a frame of the end: the media player's reports come only every notify interval, and an
    // earlier guess would cut the movie's last frames off.
    if (GetState() == Playing && ZVideoPlayer::IsAtEnd()) {
        // Posted, not called, so that the pause and the end report run after the media player has
        // returned from its own signal.
        QCoreApplication::postEvent(this, new ZVideoPlaybackCompletedEvent());
        qDebug().noquote() << QStringLiteral("QtMMVP: near end! at time %1, true duration is %2")
                                  .arg(GetPosition(), 0, 'f', 3)
                                  .arg(GetDuration(), 0, 'f', 3);
    }
}

void QTMVideoPlayer::SlotStateChanged(QMediaPlayer::State state)
{
    if (IsReportIgnored())
        return;
    switch (state) {
    case QMediaPlayer::StoppedState:
        SetState(Stopped);
        break;
    case QMediaPlayer::PlayingState:
        // The priming play shows as Loading and is paused at once; the paused report that follows
        // leads to FinishPriming.
        if (mLoadPhase == 1) {
            SetState(Loading);
            pause();
        } else {
            SetState(Playing);
        }
        break;
    case QMediaPlayer::PausedState:
        SetState(Paused);
        if (mLoadPhase == 1)
            FinishPriming();
        break;
    default:
        SetState(FatalError);
        return;
    }
    // The rest serves the reload alone: playing leads to a pause, and the pause to FinishRecovery.
    if (mLoadPhase != 2)
        return;
    if (state == QMediaPlayer::PlayingState) {
        qDebug() << "***Error Resolution 2***: Playing! waiting for buffered media";
        pause();
    } else if (state == QMediaPlayer::PausedState) {
        FinishRecovery();
    }
}

void QTMVideoPlayer::FinishPriming()
{
    // A position away from 0, so that the seek to 0 is not skipped as one to where the movie is.
    SetPositionQuietly(-1.0);
    const double pending = mPendingDataTime;
    // Taken out before the seek, so that the request is carried out once and does not return with
    // a later load.
    mPendingDataTime = -1.0;
    SetMovieTime(pending > 0.0 ? DataTimeToMovieTime(pending) : 0.0);
    if (!IsMuted())
        mMediaPlayer->setMuted(false);
    ApplyDataSource(GetVideoDataSource());
    // Cleared only after the mute is lifted: while the phase is 1, SlotMutedChanged passes over
    // the media player's report of it.
    mLoadPhase = 0;
    SetState(Paused);
    qDebug().noquote()
        << QStringLiteral("QTMVP: first frame shown: Paused pos=%1").arg(GetPosition(), 0, 'f', 3);
}

void QTMVideoPlayer::FinishRecovery()
{
    qDebug().noquote() << QStringLiteral("***Error Resolution 5***: Pause Finished, SetMovieTime %1")
                              .arg(mRecoveryPosition, 0, 'f', 3);
    mLoadPhase = 0;
    // Makes the position differ from the target, as the seek back would otherwise be skipped: the
    // front end never left that place, although the reloaded media did.
    SetPositionQuietly(-1.0);
    SetMovieTime(mRecoveryPosition);
}

// Frames

void QTMVideoPlayer::ProcessFrameEvent(ZVideoFrameEvent* event)
{
    QMutexLocker lock(&mMutex);
    // Taken before any check, so the local array owns the pixels for the whole method and frees
    // them when the frame is dropped.
    const QByteArray pixels = event->TakeBuffer();
    // A frame that arrives after clearing must not bring a picture back.
    if (GetState() == Empty)
        return;
    const int code = event->mFormatCode;
    if (code != ZVideoFormat::ARGB32 && code != ZVideoFormat::RGB32 && code != ZVideoFormat::RGB24
        && code != ZVideoFormat::NV12) {
        qDebug() << "QTMideoPlayer Process Frame Event: unsupported format! ";
        return;
    }
    // The surface packed the rows in the order the converter reads them.
    const VideoFramePlanes planes = ContiguousFramePlanes(code,
        reinterpret_cast<const uchar*>(pixels.constData()), pixels.size(), event->mSize, event->mStride);
    // Logged once per source; ResetBackEnd arms it again.
    if (!mFrameFormatLogged) {
        mFrameFormatLogged = true;
        qDebug().noquote() << QStringLiteral(
            "QTMVP: frames arrive as %1 x %2, format code %3, %4 bytes a row")
                                  .arg(event->mSize.width())
                                  .arg(event->mSize.height())
                                  .arg(code)
                                  .arg(event->mStride);
    }
    // A frame that cannot be converted is not counted, yet a repaint is still asked for.
    if (ConvertFrameToImage(code, planes, event->mSize, false, FrameImage(), &mLayoutLog))
        ++mConvertedFrames;
    update();
}

void QTMVideoPlayer::OnVideoFrameProbed(const QVideoFrame& frame)
{
    // Mapping needs a frame that is not const; the copy shares the same buffer, so no pixels are
    // duplicated here.
    QVideoFrame mappable(frame);
    // Remembered so that the end unmaps only what was mapped here and leaves another holder's
    // mapping alone.
    const bool mappedHere = !mappable.isMapped();
    if (mappedHere && !mappable.map(QAbstractVideoBuffer::ReadOnly)) {
        qDebug() << "!NOT MAPPED!!";
        return;
    }
    QImage image(mappable.size(), QImage::Format_ARGB32);
    const QImage::Format imageFormat = QVideoFrame::imageFormatFromPixelFormat(mappable.pixelFormat());
    const int code = FrameFormatCode(mappable.pixelFormat());
    bool taken = false;
    if (imageFormat != QImage::Format_Invalid) {
        // A frame of 1920 x 1080 with 7680 bytes a row needs 8294400 mapped bytes. With fewer, the
        // image would read past the buffer, so the frame is not taken.
        const qint64 needed = qint64(mappable.bytesPerLine(0)) * mappable.height();
        if (needed <= mappable.mappedBytes()) {
            // The inner image merely wraps the mapped memory, which goes away with the unmapping;
            // the deep copy is what stays valid.
            image = QImage(
                mappable.bits(0), mappable.width(), mappable.height(), mappable.bytesPerLine(0), imageFormat)
                        .copy();
            taken = true;
        }
    } else if (code == ZVideoFormat::YUY2 || code == ZVideoFormat::YUV420P || code == ZVideoFormat::YV12
        || code == ZVideoFormat::NV12) {
        VideoFramePlanes planes;
        const uchar* base = mappable.bits(0);
        for (int p = 0; p < qMin(mappable.planeCount(), int(VideoFramePlanes::MaxPlanes)); ++p) {
            // Each length runs from the plane's start to the end of the mapping. For NV12 at 1280
            // x 720 without padding, 1382400 bytes are mapped and the second plane starts at
            // 921600, which leaves it 460800. A plane outside the mapping stays unset for the
            // converter to judge.
            const qint64 offset = mappable.bits(p) - base;
            if (!mappable.bits(p) || offset < 0 || offset >= mappable.mappedBytes())
                continue;
            planes.mData[p] = mappable.bits(p);
            planes.mStride[p] = mappable.bytesPerLine(p);
            planes.mLength[p] = qsizetype(mappable.mappedBytes() - offset);
        }
        taken = ConvertFrameToImage(code, planes, mappable.size(), false, image, &mLayoutLog);
    } else {
        qWarning().noquote() << QStringLiteral("Unsupported Video Format in  %1").arg(Q_FUNC_INFO);
    }
    // When the frame was not taken, the last good image stays in place.
    if (taken && !image.isNull())
        FrameImage() = image;
    if (mappedHere)
        mappable.unmap();
}

} // namespace OrvikVideo
