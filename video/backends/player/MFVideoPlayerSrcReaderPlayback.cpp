// MFVideoPlayerSrcReader: the frame clock, frame and completion events, playing, seeking by slots
// and painting.
#include "video/backends/player/MFVideoPlayerSrcReader.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "video/backends/FrameSource.h"
#include "video/services/VideoHelpers.h"
#include "video/services/ZVideoFrameEvent.h"
#include "video/services/ZVideoPlaybackCompletedEvent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>

#include <cmath>
#include <limits>

namespace OrvikVideo {

namespace {
// Plays a movie by letting a media timer ask for frames and the Qt event loop show them. A tick
// marks a frame as in flight and requests it; the frame event then updates the position, runs the
// image filters and schedules a repaint, and painting clears the mark so that the next tick may
// request again. The stop request holds back further ticks and tells the completion handler why
// playing ended. The shown images are shared under the image mutex, the reader and its frame times
// under the reader mutex.
constexpr double PlaybackTimeTolerance = std::numeric_limits<double>::epsilon();
constexpr double PlaybackUnitsPerSecond = 1e7;
constexpr double PlaybackRateTolerance = 1e-9;
constexpr double PlaybackIdleFramesPerSecond = 30.0;
// Frame counts beyond this are no time a movie has.
constexpr double PlaybackLargestFrameCount = 1e15;
constexpr int MessageFadeStep = 4;
constexpr int MessageFullOpacityFade = 100;
constexpr int MessageEnlargementPoints = 12;
} // namespace

// The frame clock

void MFVideoPlayerSrcReader::StartFrameTimer()
{
    // The period is rounded to whole milliseconds: 25 frames per second at rate 1 and time scale 1
    // give 1000 / 25 = 40 ms, and 29.97 gives 33. A rate of 0 would divide by zero, so the idle
    // rate stands in.
    double framesPerSecond = GetPlaybackRate() * GetTimeScale() * GetNativeFrameRate().Value();
    if (framesPerSecond == 0.0)
        framesPerSecond = PlaybackIdleFramesPerSecond;
    const double interval = std::floor(1000.0 / framesPerSecond + 0.5);
    // Starting twice without a stop in between must not add the handler twice, or one tick would
    // call it twice.
    if (!mSubscribed) {
        mMediaTimer.AddHandler(ZTwoArgDelegate(this, &MFVideoPlayerSrcReader::OnMediaTimerElapsed));
        mSubscribed = true;
    }
    // Periods that are not finite or round to less than 1 ms become 1 ms: 2500 frames per second
    // give floor(0.9) = 0, hence 1. The cap of 60000 ms keeps the conversion to int in range.
    mMediaTimer.SetPeriod(std::isfinite(interval) && interval >= 1.0 ? int(std::min(interval, 60000.0)) : 1);
    mMediaTimer.Start();
}

void MFVideoPlayerSrcReader::StopFrameTimer()
{
    if (!mMediaTimer.IsRunning())
        return;
    mMediaTimer.Stop();
    mMediaTimer.RemoveHandler(ZTwoArgDelegate(this, &MFVideoPlayerSrcReader::OnMediaTimerElapsed));
    mSubscribed = false;
}

void MFVideoPlayerSrcReader::OnMediaTimerElapsed(ZWinMediaTimer&, ZWinMediaTimerElapsedEventArgs&)
{
    // Ticks that come while a frame still waits to be painted are dropped, so slow reading or
    // painting lowers the frame rate instead of piling up requests.
    if (GetFrameInFlight() || GetStopRequested() != StopNone)
        return;
    SetFrameInFlight(true);
    RequestNextFrame();
}

// Events

bool MFVideoPlayerSrcReader::event(QEvent* event)
{
    if (event->type() == ZVideoFrameEvent::VideoFrameEventType())
        ProcessFrameEvent(*static_cast<ZVideoFrameEvent*>(event));
    else if (event->type() == ZVideoPlaybackCompletedEvent::PlaybackCompletedEventType())
        OnPlaybackCompleted();
    return ZVideoPlayer::event(event);
}

void MFVideoPlayerSrcReader::ProcessFrameEvent(const ZVideoFrameEvent& frameEvent)
{
    // A frame read before the player was cleared.
    if (!IsReady())
        return;
    // The position goes first, because the data time raised below is read after it.
    UpdatePosition(StampSeconds(frameEvent.mStartTime));
    if (IsDataPlayer() && GetUnaMasUpdate()) {
        RaiseReplayTimeUpdated(GetDataTime());
        SetUnaMasUpdate(false);
    }
    // Only playing ends at the last frame; a step or seek to it leaves the state as it is.
    if (GetState() == Playing && frameEvent.mStartTime >= qint64(GetDuration() * PlaybackUnitsPerSecond)) {
        // The stop request takes effect at once and keeps later ticks from reading past the end,
        // while the posted event lets this frame be filtered and scheduled for painting before
        // playing is paused.
        SetStopRequested(StopAtLastFrame);
        QCoreApplication::postEvent(this, new ZVideoPlaybackCompletedEvent());
    }
    FilterShownFrame();
    update();
}

void MFVideoPlayerSrcReader::FilterShownFrame()
{
    // Without handlers this stays null, which also drops the filtered image of an earlier frame,
    // and paint falls back to the plain one.
    QImage filtered;
    if (FilteredImageRequest.HandlerCount() > 0) {
        QPixmap copy;
        {
            std::lock_guard<std::mutex> image(mImageMutex);
            // The copy is turned as the picture is painted (a half turn is already in the image).
            copy = QPixmap::fromImage(
                IsQuarterTurn(GetRotation()) ? FrameImage().transformed(RotationMatrix()) : FrameImage());
        }
        // The handlers run with the mutex released; std::mutex is not recursive, so one that came
        // back to the image on this thread would otherwise block.
        FilteredImageRequestEventArgs arguments(copy);
        FilteredImageRequest.Raise(*this, arguments);
        filtered = copy.toImage();
    }
    std::lock_guard<std::mutex> image(mImageMutex);
    mFilteredImage = filtered;
}

void MFVideoPlayerSrcReader::UpdateOverlay()
{
    if (!IsReady())
        return;
    // The frame already shown is filtered again without a new read, so changed overlays appear
    // while paused too.
    FilterShownFrame();
    update();
}

void MFVideoPlayerSrcReader::OnPlaybackCompleted()
{
    if (!IsReady())
        return;
    // Must be read before pause, which resets the request to StopNone.
    const VPlayerStopReason reason = GetStopRequested();
    pause();
    if (reason == StopEndOfStream) {
        double lastShown = 0.0;
        {
            std::lock_guard<std::mutex> reader(mReaderMutex);
            lastShown = mLastFrameTime;
        }
        if (EndDurationAtLastFrame(lastShown))
            UpdatePosition(lastShown);
    }
    RaiseReplayTimeUpdated(GetDataTime());
    RaiseReplayTimeSet(GetDataTime());
}

bool MFVideoPlayerSrcReader::EndDurationAtLastFrame(double lastFrameTime)
{
    // With 25 frames per second, a file duration of 10.4 s counts 260 frames; a last frame at 9.96
    // s then sets the duration to 9.96 + 0.04 = 10 s. At 0.4 s the count is 10, and the duration
    // stays.
    const double rate = GetNativeFrameRate().Value();
    if (!(rate > 0.0))
        return false;
    const double period = 1.0 / rate;
    const double fileDuration = ZVideoPlayer::GetDuration();
    // A file duration that runs past the last frame, by however many frames: the last frame's time
    // counts.
    const double frames = std::floor(fileDuration / period + 0.5);
    if (!(frames > 10.0))
        return false;
    SetDuration(lastFrameTime + period);
    return true;
}

// Playing

void MFVideoPlayerSrcReader::play()
{
    if (!IsReady())
        return;
    sFrameCounter = 1;
    // At the end of the movie, playing starts over from the beginning.
    if (CompareWithTolerance(GetPosition(), GetDuration(), PlaybackTimeTolerance) >= 0)
        SlotSetCurrentTime(0);
    SetStopRequested(StopNone);
    // Playing before the first tick, whose read may end the stream.
    SetState(Playing);
    StartFrameTimer();
}

void MFVideoPlayerSrcReader::pause()
{
    if (!IsReady())
        return;
    // A start message still on show is ended, and the repaint removes it from the picture.
    if (mMessageFade > 0) {
        mMessageFade = -1;
        update();
    }
    StopFrameTimer();
    SetState(Paused);
    SetStopRequested(StopNone);
    // The next frame processed after a pause, such as one from a step, then reports its data time
    // once.
    if (IsDataPlayer())
        SetUnaMasUpdate(true);
}

void MFVideoPlayerSrcReader::stop()
{
    if (GetState() == Clearing) {
        // The clearing of the front end that waited for the stop.
        StopFrameTimer();
        SetState(Stopped);
        clear();
        return;
    }
    if (!IsReady())
        return;
    StopFrameTimer();
    SetState(Stopped);
    SetStopRequested(StopNone);
}

void MFVideoPlayerSrcReader::clear()
{
    // The timer stops before the reader goes, so that no new tick asks a released reader for a
    // frame.
    StopFrameTimer();
    {
        std::lock_guard<std::mutex> reader(mReaderMutex);
        mSourceReader.reset();
        mPreviousFrameTime = 0.0;
        mLastFrameTime = 0.0;
    }
    mFrameDuration = 2;
    mVideoStreamIndex = -1;
    mCanSeek = false;
    mRefusedFrameSize = QSize();
    mLayoutLog.Reset();
    // A frame dropped by clearing may never be painted, and a mark left set would block every tick
    // of the next movie.
    SetFrameInFlight(false);
    SetStopRequested(StopNone);
    SetUnaMasUpdate(false);
    {
        std::lock_guard<std::mutex> image(mImageMutex);
        mFilteredImage = QImage();
    }
    ZVideoPlayer::clear();
}

// Seeking

void MFVideoPlayerSrcReader::SlotNextFrame()
{
    const VPlayerState state = GetState();
    if ((state == Stopped || state == Paused)
        && CompareWithTolerance(GetPosition(), GetDuration(), PlaybackTimeTolerance) < 0)
        RequestNextFrame();
}

void MFVideoPlayerSrcReader::SlotPreviousFrame()
{
    const VPlayerState state = GetState();
    if ((state != Stopped && state != Paused)
        || CompareWithTolerance(GetPosition(), 0.0, PlaybackTimeTolerance) <= 0)
        return;
    // A copy: the member becomes the time of the frame before the one this shows.
    double time = GetPreviousFrameTime();
    // Written as a negation so that NaN becomes 0 as well as a negative time.
    if (!(time >= 0.0))
        time = 0.0;
    RequestFrame(time);
}

void MFVideoPlayerSrcReader::SlotSetCurrentTime(MovieTimeValue milliseconds)
{
    if (!IsReady())
        return;
    double time = DataTimeToMovieTime(milliseconds);
    if (!(time > 0.0))
        time = 0.0;
    else if (time > GetDuration())
        time = GetDuration();
    RequestFrame(time);
}

void MFVideoPlayerSrcReader::SetTimeFromData(double seconds)
{
    if (!std::isfinite(seconds)) {
        qDebug() << "MFVideoPlayerSrcReader::SetTimeFromData : a data time of" << seconds << "is refused";
        return;
    }
    if (!IsReady())
        return;
    // A synchronised movie's first frames lie before data time 0: the movie's own time is clamped.
    double time = DataTimeToMovieTime(seconds);
    // The frame count decides the case: at 25 frames per second, -0.2 s is frame -5 and becomes 0,
    // while 1.03 s is 25.75 frames and is snapped. Counts above the limit are requested unsnapped.
    const double frames = time * GetNativeFrameRate().Value();
    if (!std::isfinite(frames) || frames < 0.0)
        time = 0.0;
    else if (frames <= PlaybackLargestFrameCount)
        time = std::max(0.0, SnapToFrame(time));
    // A frame that cannot be shown leaves the position where it was.
    if (!MediaResults::Failed(RequestFrame(time)))
        UpdatePosition(time);
}

void MFVideoPlayerSrcReader::SlotSetPlaybackRate(double rate)
{
    if (!std::isfinite(rate) || rate < 0.0) {
        qDebug() << "MFVideoPlayerSrcReader::SlotSetPlaybackRate : a rate of" << rate << "is refused";
        return;
    }
    // An unchanged rate returns early, so the running timer keeps its beat.
    if (std::fabs(rate - GetPlaybackRate()) < PlaybackRateTolerance)
        return;
    ZVideoPlayer::SlotSetPlaybackRate(rate);
    if (GetState() == Playing) {
        // The period is worked out only when the timer starts, so a new rate needs a restart; when
        // not playing, the next play picks it up.
        StopFrameTimer();
        StartFrameTimer();
    }
}

// Painting

void MFVideoPlayerSrcReader::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (GetState() == FatalError) {
        PaintErrorText(painter);
    } else if (IsReady()) {
        std::lock_guard<std::mutex> image(mImageMutex);
        // A quarter turn swaps the sides: a 1920 by 1080 frame is laid out as 1080 by 1920. The
        // filtered image was turned before filtering and is not turned again.
        const QSize frameSize = IsQuarterTurn(GetRotation()) ? GetFrameSize().transposed() : GetFrameSize();
        if (!mFilteredImage.isNull())
            PaintFrameImage(painter, mFilteredImage, frameSize);
        else if (IsQuarterTurn(GetRotation()))
            PaintFrameImage(painter, FrameImage().transformed(RotationMatrix()), frameSize);
        else
            PaintFrameImage(painter, FrameImage(), frameSize);
    }
    DrawStartMessage(painter);
    // Releases the next tick, and does so in error or unready states as well.
    SetFrameInFlight(false);
}

void MFVideoPlayerSrcReader::DrawStartMessage(QPainter* painter)
{
    // Faded out (0) it would be drawn transparent at every frame: nothing is drawn.
    if (mMessageFade <= 0 || !IsReady())
        return;
    QFont font = TextFont();
    // QFont reports -1 for the size it was not set by, so a font set in pixels is doubled instead.
    if (font.pointSizeF() > 0.0)
        font.setPointSizeF(font.pointSizeF() + MessageEnlargementPoints);
    else if (font.pixelSize() > 0)
        font.setPixelSize(2 * font.pixelSize());
    painter->save();
    painter->setOpacity(
        mMessageFade <= MessageFullOpacityFade ? double(mMessageFade) / MessageFullOpacityFade : 1.0);
    painter->setFont(font);
    painter->setPen(Qt::red);
    painter->setBackground(Qt::white);
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->drawText(rect(), Qt::AlignCenter, NoVideoText());
    painter->restore();
    // The fade counts paints, not time: from 100 it takes 25 paints to reach 0, and at 40 the
    // opacity is 0.4. Above 100 the text stays opaque.
    mMessageFade -= MessageFadeStep;
    if (mMessageFade < 1)
        mMessageFade = 0;
}

} // namespace OrvikVideo
