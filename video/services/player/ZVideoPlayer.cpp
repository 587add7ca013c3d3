/*
 * Holds the state the movie back ends share and announces its changes by signals. SetState is the
 * centre: it drops the error on leaving the error states, and on a fatal error it calls clear,
 * which in turn sets the Empty state. A back end reports what it finds through SetDuration,
 * UpdateMovieInfo and UpdatePosition. Positions are kept in movie seconds and turned into data
 * time only when they are announced or asked for, using the time scale that SetPlaybackFrameRate
 * computes. Most setters ignore a value equal to the current one, which keeps signals from going
 * round in circles.
 */
#include "video/services/player/ZVideoPlayer.h"

#include "framework/core/language/ZResourceManager.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "video/services/VideoHelpers.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsSceneHoverEvent>
#include <QShowEvent>

#include <cmath>
#include <limits>

namespace OrvikVideo {

namespace {
// The tolerance for durations and range bounds; positions are compared with the much wider
// MovieTimeTolerance.
constexpr double Epsilon = std::numeric_limits<double>::epsilon();
constexpr int NoVideoTextId = 10371;
constexpr int PastEndTextId = 10350;
constexpr int BeforeStartTextId = 10349;
constexpr int ErrorTextId = 13175;
constexpr int ErrorLinkTextId = 13176;

// Looks the text up at each call, so setting an empty text brings the text table's own back.
QString OrTextOf(const QString& text, int id)
{
    return text.isEmpty() ? ZResourceManager::GetString(id) : text;
}

// Equal when the difference times 10^12 is at most the smaller magnitude.
bool RatesEqual(double a, double b)
{
    // With 1.0 and 1.001 the left side is about 1e9 against 1, so they differ; a gap of 1e-13
    // gives 0.1 and they are equal. Zero equals only zero, and NaN equals nothing.
    return std::fabs(a - b) * 1e12 <= std::fmin(std::fabs(a), std::fabs(b));
}
} // namespace

QString ZVideoPlayer::sNoVideoText;
QString ZVideoPlayer::sPastEndText;
QString ZVideoPlayer::sBeforeStartText;
QString ZVideoPlayer::sErrorLinkText;
QString ZVideoPlayer::sErrorText;

QString ZVideoPlayer::NoVideoText()
{
    return OrTextOf(sNoVideoText, NoVideoTextId);
}
QString ZVideoPlayer::PastEndText()
{
    return OrTextOf(sPastEndText, PastEndTextId);
}
QString ZVideoPlayer::BeforeStartText()
{
    return OrTextOf(sBeforeStartText, BeforeStartTextId);
}
QString ZVideoPlayer::ErrorLinkText()
{
    return OrTextOf(sErrorLinkText, ErrorLinkTextId);
}
QString ZVideoPlayer::ErrorText()
{
    return OrTextOf(sErrorText, ErrorTextId);
}

ZVideoPlayer::ZVideoPlayer(QGraphicsItem* parent)
    : IVideoPlayer(parent)
{
    // Promises Qt that painting covers the whole item, so nothing is drawn beneath it first; a
    // back end's paint must keep that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setContentsMargins(0, 0, 0, 0);
    // Graphics items get no hover events by default, and the error text's highlight depends on
    // them.
    setAcceptHoverEvents(true);
}

// Virtual calls made here reach this class's versions, as the back end's part is already
// destroyed.
ZVideoPlayer::~ZVideoPlayer()
{
    SetFileSetID(QUuid());
    RegisterTimeSync(false);
}

void ZVideoPlayer::SetAspectRatioMode(Qt::AspectRatioMode mode)
{
    if (mode == mAspectRatioMode)
        return;
    mAspectRatioMode = mode;
    emit NotifyAspectRatioModeChanged(mode);
}

// A 640 x 480 frame turned by a quarter reports 480 x 640; mFrameSize itself stays unrotated.
QSize ZVideoPlayer::GetVideoSize()
{
    return IsQuarterTurn(mRotation) ? mFrameSize.transposed() : mFrameSize;
}

MovieTimeValue ZVideoPlayer::GetCurrentTime()
{
    return MovieTimeToDataTime(mPosition);
}

void ZVideoPlayer::SetDuration(double seconds)
{
    if (CompareWithTolerance(seconds, mDuration, Epsilon) == 0)
        return;
    mDuration = seconds;
    qDebug().noquote() << QStringLiteral("Movie duration %1").arg(seconds, 0, 'f', 3);
    // The total is announced in data time: 10 movie seconds at a time scale of 2 with a sync
    // offset of 1 make 10 / 2 - 1 = 4 seconds, sent as milliseconds.
    emit TotalTimeChanged(SecondsToMilliseconds(seconds / mTimeScale - SyncOffset()));
}

// An error code has to be set before the change to an error state, since any other new state
// resets it to 0. Setting the current state again does nothing and sends no signal.
void ZVideoPlayer::SetState(VPlayerState state)
{
    if (state == mState)
        return;
    if (state != MinorError && state != FatalError) {
        UpdateErrorText(false);
        mErrorCode = 0;
    }
    mPreviousState = mState;
    mState = state;
    emit StateChanged(state);
    if (state == FatalError) {
        // Listeners have been told by now and could still read the source. clear is virtual and
        // wipes the playback source, so the source and code are saved first, and the state and
        // code are put back afterwards for the error text.
        const int code = mErrorCode;
        mFailedSource = mPlaybackSource;
        clear();
        mState = FatalError;
        mErrorCode = code;
        UpdateErrorText(true);
    }
}

// While playing, this only starts the clearing; the fields below are reset by a later call made in
// another state. They are written directly, so rate, volume and muting return to their defaults
// without their own change signals.
void ZVideoPlayer::clear()
{
    if (mState == Playing) {
        // The back end completes the clearing once it has stopped.
        SetState(Clearing);
        stop();
        return;
    }
    mPlaybackSource.clear();
    // In a fatal error the state and codes stay, so that the error remains on display after the
    // movie is gone.
    if (mState != FatalError) {
        SetState(Empty);
        mErrorCode = 0;
        mAuxiliaryCode = 0;
    }
    mNativeFrameRate = ZFrameRate();
    mPlaybackFrameRate = ZFrameRate();
    mFrameRateSetByUser = false;
    mTimeScale = 1.0;
    mPlaybackRate = 1.0;
    mDuration = 0.0;
    mPosition = 0.0;
    mFrameSize = QSize();
    mAspectRatioMode = Qt::KeepAspectRatio;
    mRotation = 0;
    mRotationMatrix.reset();
    mDisplayOption = 1;
    mVolume = DefaultVolume;
    mMuted = false;
    mFullScreen = false;
    // Only a data player gives up its sync mode and file set; the data source pointer itself is
    // kept.
    if (mVideoDataSource) {
        mSyncMode = false;
        SetFileSetID(QUuid());
    }
    ResetFrameImage(QSize(10, 10));
    emit hasVideoChanged(false);
}

QPixmap ZVideoPlayer::GetFramePixmap()
{
    // Made anew from the unrotated image at each call; rotating the stored pixmap instead would
    // add up the turns.
    mFramePixmap = QPixmap::fromImage(mFrameImage);
    if (mRotation != 0 && !mFramePixmap.isNull())
        mFramePixmap = mFramePixmap.transformed(QTransform().rotate(mRotation));
    return mFramePixmap;
}

// Rounded to the nearest millisecond: 24 frames per second give 41.67, so 42.
qint64 ZVideoPlayer::GetNativeTimePerFrame()
{
    return qint64(std::floor(1000.0 / mNativeFrameRate.Value() + 0.5));
}

void ZVideoPlayer::SetPlaybackTimePerFrame(qint64 milliseconds)
{
    // The comparison uses rounded milliseconds, so sending back the 33 shown for 29.97 frames per
    // second leaves that rate alone instead of turning it into 30.3. Refusing values below 1 also
    // keeps the division below from a zero.
    const qint64 current = qint64(std::floor(1000.0 / mPlaybackFrameRate.Value() + 0.5));
    if (milliseconds == current || milliseconds < 1)
        return;
    SetPlaybackFrameRate(1000.0 / double(milliseconds));
    emit NotifyTimePerFrameChanged(milliseconds);
}

void ZVideoPlayer::SetPlaybackFrameRateByUser(const ZFrameRate& rate)
{
    SetPlaybackFrameRate(rate);
    mFrameRateSetByUser = true;
}

void ZVideoPlayer::SetRotation(int degrees)
{
    qint64 angle = degrees;
    // Only angles above 360 are wrapped, then the division cuts toward zero to a multiple of 90:
    // 450 becomes 90, 135 becomes 90, -100 becomes -90, and 360 stays 360.
    if (angle > 360)
        angle %= 360;
    angle = angle / 90 * 90;
    if (angle == mRotation)
        return;
    mRotation = int(angle);
    if (IsQuarterTurn(mRotation))
        BuildRotationMatrix(mRotation, mFrameSize, mRotationMatrix);
    else
        mRotationMatrix.reset();
    emit RotationChanged(mRotation);
}

// A source alone is not enough: while clearing, empty or in an error the player is not ready, and
// seeking by SlotFirstFrame and SlotLastFrame is ignored.
bool ZVideoPlayer::IsReady()
{
    return !mPlaybackSource.isEmpty() && (mState == Playing || mState == Paused || mState == Stopped);
}

int ZVideoPlayer::GetPlaybackRateExponent()
{
    // The logarithm of zero or a negative number is not finite and must not reach the conversion
    // to int.
    if (!std::isfinite(mPlaybackRate) || mPlaybackRate <= 0.0)
        return 0;
    // A rate of 3 gives 1.58 and so 1, 0.3 gives -1.74 and so -1, and 100 gives 6.64, cut to 6 and
    // then held to 4.
    const double exponent = std::trunc(std::log(mPlaybackRate) / std::log(2.0));
    return int(std::max(double(LowestRateExponent), std::min(exponent, double(HighestRateExponent))));
}

void ZVideoPlayer::ResetFrameRates()
{
    mNativeFrameRate = ZFrameRate();
    SetPlaybackFrameRate(mNativeFrameRate);
}

void ZVideoPlayer::UpdateMovieInfo()
{
    if (mDuration <= 0.0)
        mDuration = 1.0;
    if (!mFrameSize.isValid())
        mFrameSize = QSize(320, 240);
    SetPlaybackFrameRate(mNativeFrameRate);
    // A rotation may have been set before the frame size was known, and the matrix depends on
    // both.
    if (IsQuarterTurn(mRotation))
        BuildRotationMatrix(mRotation, mFrameSize, mRotationMatrix);
    const auto fixed = [](double value) { return QString::number(value, 'f', 2); };
    qDebug().noquote() << "Movie MetaData:";
    qDebug().noquote() << QStringLiteral("         Native Size:        (%1, %2)")
                              .arg(fixed(mFrameSize.width()), fixed(mFrameSize.height()));
    qDebug().noquote() << QStringLiteral("         Duration from file:  %1").arg(fixed(mDuration));
    qDebug().noquote() << QStringLiteral("         Duration, reported:  %1").arg(fixed(GetDuration()));
    qDebug().noquote()
        << QStringLiteral("         Frame Rate:          %1").arg(fixed(mNativeFrameRate.Value()));
    qDebug().noquote()
        << QStringLiteral("         Playback Frame Rate: %1").arg(fixed(mPlaybackFrameRate.Value()));
    qDebug().noquote() << QStringLiteral("         Frame Rate Ratio:    %1").arg(fixed(mTimeScale));
    qDebug().noquote() << QStringLiteral("         Rotation:            %1 degrees").arg(mRotation);
    ResetFrameImage(mFrameSize);
}

void ZVideoPlayer::SetPlaybackFrameRate(double framesPerSecond)
{
    const double before = GetDuration();
    const bool none = !std::isfinite(framesPerSecond) || framesPerSecond <= 0.0
        || CompareWithTolerance(framesPerSecond, 0.0, Epsilon) == 0;
    mPlaybackFrameRate = none ? mNativeFrameRate : ZFrameRate(framesPerSecond);
    // A 30 frames per second movie played back as 60 gets a scale of 2, so 10 movie seconds span 5
    // data seconds. The native rate has to be set before this.
    mTimeScale = mPlaybackFrameRate.Value() / mNativeFrameRate.Value();
    if (CompareWithTolerance(GetDuration(), before, Epsilon) != 0)
        emit TotalTimeChanged(MovieTimeToDataTime(GetDuration()));
    // The scale is part of the mapping between movie and data time, so a data player is handed its
    // offset again.
    if (mVideoDataSource)
        OnReplayTimeOffsetChanged(SyncOffset());
}

bool ZVideoPlayer::IsAtEnd()
{
    // The last frame begins one period before the end: at 30 frames per second and an end of 10
    // seconds, positions from about 9.967 count as the end.
    const double period = 1.0 / mNativeFrameRate.Value();
    return CompareWithTolerance(mPosition, GetReplayEndMovieTime() - period, Epsilon) >= 0;
}

void ZVideoPlayer::UpdatePosition(double movieSeconds)
{
    if (!std::isfinite(movieSeconds)) {
        qDebug() << "ZVideoPlayer::UpdatePosition : a movie time of" << movieSeconds << "is refused";
        return;
    }
    if (CompareMovieTimes(movieSeconds, mPosition) == 0)
        return;
    // Stored before the signal, so a listener that asks for the position gets the new one. The
    // replay is told only while a data player is playing.
    mPosition = movieSeconds;
    emit PositionChanged(MovieTimeToDataTime(movieSeconds));
    if (!mVideoDataSource || mState != Playing)
        return;
    RaiseReplayTimeUpdated(GetDataTime());
}

void ZVideoPlayer::SlotFirstFrame()
{
    if (!IsReady())
        return;
    // Remembered because stop changes the state; playback resumes from the new place only if it
    // was running before.
    const bool wasPlaying = mState == Playing;
    if (wasPlaying)
        stop();
    SetTimeFromData(GetReplayStartTime());
    if (wasPlaying)
        play();
}

void ZVideoPlayer::SlotLastFrame()
{
    if (!IsReady())
        return;
    const bool wasPlaying = mState == Playing;
    if (wasPlaying)
        stop();
    SetTimeFromData(GetReplayEndTime());
    if (wasPlaying)
        play();
}

void ZVideoPlayer::SlotSetFullScreen(bool isFull)
{
    if (!IsReady() || isFull == mFullScreen)
        return;
    mFullScreen = isFull;
    emit NotifyFullScreenChanged(isFull);
}

void ZVideoPlayer::SlotSetMuting(bool muting)
{
    if (muting == mMuted)
        return;
    // Sent before the field changes: a listener should use the signal's argument, as IsMuted still
    // gives the old value.
    emit MutedChanged(muting);
    mMuted = muting;
}

void ZVideoPlayer::SlotSetVolume(int volume)
{
    if (volume == mVolume)
        return;
    // Changing the volume ends muting, and MutedChanged goes out before VolumeChanged. No upper
    // limit is applied here.
    if (mMuted)
        SlotSetMuting(false);
    // The magnitude; a volume of the lowest integer has none.
    mVolume = volume == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(volume);
    emit VolumeChanged(mVolume);
}

void ZVideoPlayer::SlotSetPlaybackRate(double rate)
{
    // NaN is never equal and so is stored like any other rate; GetPlaybackRateExponent answers 0
    // for it.
    if (RatesEqual(rate, mPlaybackRate))
        return;
    mPlaybackRate = rate;
    emit PlaybackRateChanged(rate);
}

QString ZVideoPlayer::GetSourceText()
{
    return QFileInfo(GetPlaybackSource()).fileName();
}

// True tells the caller to stop loading. A player that is not ready is only repainted, which
// leaves an error on display.
bool ZVideoPlayer::RejectEmptySource(const QString& name)
{
    if (!name.isEmpty())
        return false;
    if (IsReady())
        clear();
    update();
    return true;
}

bool ZVideoPlayer::IsCurrentSource(const QString& name)
{
    // The stored source is expected with native separators; only the given name is converted, and
    // case counts.
    return !name.isEmpty() && QDir::toNativeSeparators(name) == mPlaybackSource;
}

double ZVideoPlayer::ClampMovieTime(double seconds)
{
    if (CompareWithTolerance(seconds, 0.0, Epsilon) < 0)
        return 0.0;
    // A duration of 0 means it is not known yet, so there is no upper bound then. With 10 seconds,
    // 12 becomes 10.
    if (mDuration > 0.0 && CompareWithTolerance(seconds, mDuration, Epsilon) >= 0)
        return mDuration;
    return seconds;
}

int ZVideoPlayer::CompareMovieTimes(double a, double b)
{
    return CompareWithTolerance(a, b, MovieTimeTolerance);
}

double ZVideoPlayer::SnapToFrame(double seconds)
{
    const double rate = mNativeFrameRate.Value();
    // Rounds to the nearest frame start: at 30 frames per second 1.02 is frame 30.6, so 31, which
    // starts at 1.0333.
    return double(qint64(std::floor(seconds * rate + 0.5))) / rate;
}

void ZVideoPlayer::ResetFrameImage(const QSize& size)
{
    mFrameImage = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before anything paints it.
    mFrameImage.fill(Qt::white);
    mFramePixmap = QPixmap::fromImage(mFrameImage);
}

void ZVideoPlayer::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for example on minimising; mShown follows
    // only the program's own showing and hiding.
    if (!event->spontaneous())
        mShown = true;
    IVideoPlayer::showEvent(event);
}

void ZVideoPlayer::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        mShown = false;
    IVideoPlayer::hideEvent(event);
}

void ZVideoPlayer::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    // The error text is displayed only in this state, so hovering changes and repaints nothing in
    // the others.
    if (mState == FatalError) {
        UpdateErrorText(true);
        update();
    }
    IVideoPlayer::hoverEnterEvent(event);
}

void ZVideoPlayer::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    if (mState == FatalError) {
        UpdateErrorText(false);
        update();
    }
    IVideoPlayer::hoverLeaveEvent(event);
}

} // namespace OrvikVideo
