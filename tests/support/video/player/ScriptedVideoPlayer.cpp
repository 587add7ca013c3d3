/*
 * Opening, seeking and playing set the base player's state and position directly, without any
 * decoding. While playing, the timer's elapsed events go through mNotifier to OnNotify, which
 * moves the position on until the duration is reached, then stops the timer and pauses.
 */
#include "tests/support/video/player/ScriptedVideoPlayer.h"

#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>

#include <cmath>

ScriptedVideoPlayer::ScriptedVideoPlayer(QGraphicsItem* parent)
    : ZVideoPlayer(parent)
    , mNotifier(this)
{
    mTimer.SetInterval(NotifyIntervalMs);
    mTimer.Elapsed.AddHandler(ZTwoArgDelegate(&mNotifier, &Notifier::OnElapsed));
}

ScriptedVideoPlayer::~ScriptedVideoPlayer()
{
    mTimer.Stop();
}

void ScriptedVideoPlayer::SetTimeFromData(double seconds)
{
    // Logged before the check, so a refused time is in mCalls too.
    mCalls << QStringLiteral("seek %1").arg(seconds);
    if (!std::isfinite(seconds)) {
        qDebug() << "ScriptedVideoPlayer::SetTimeFromData : a data time of" << seconds << "is refused";
        return;
    }
    UpdatePosition(DataTimeToMovieTime(seconds));
}

void ScriptedVideoPlayer::play()
{
    mCalls << QStringLiteral("play");
    if (!IsReady())
        return;
    SetState(Playing);
    mTimer.Start();
}

void ScriptedVideoPlayer::pause()
{
    mCalls << QStringLiteral("pause");
    mTimer.Stop();
    if (IsReady())
        SetState(Paused);
}

void ScriptedVideoPlayer::stop()
{
    mCalls << QStringLiteral("stop");
    mTimer.Stop();
    if (GetState() == Clearing) {
        // The clearing that waited for the stop.
        SetState(Stopped);
        clear();
        return;
    }
    if (IsReady())
        SetState(Stopped);
}

void ScriptedVideoPlayer::SlotNextFrame()
{
    mCalls << QStringLiteral("next");
    UpdatePosition(GetPosition() + 1.0 / GetNativeFrameRate().Value());
}

void ScriptedVideoPlayer::SlotPreviousFrame()
{
    mCalls << QStringLiteral("previous");
    UpdatePosition(GetPosition() - 1.0 / GetNativeFrameRate().Value());
}

void ScriptedVideoPlayer::SlotSetPlaybackSource(QString fname)
{
    // An empty or already current source leaves before the log: "open" stands for a source that
    // was really taken.
    if (RejectEmptySource(fname) || IsCurrentSource(fname))
        return;
    mCalls << QStringLiteral("open");
    ZVideoPlayer::SlotSetPlaybackSource(fname);
    SetState(Loading);
    if (mFailWithCode != 0) {
        // Code and argument are set first, so they are there once the state reads FatalError.
        SetErrorCode(mFailWithCode);
        SetErrorArgument(fname);
        SetState(FatalError);
        return;
    }
    SetNativeFrameRate(OrvikVideo::ZFrameRate(mScriptFrameRate));
    SetFrameSize(mScriptFrameSize);
    SetDuration(mScriptDuration);
    UpdateMovieInfo();
    SetState(Stopped);
}

void ScriptedVideoPlayer::SlotSetCurrentTime(OrvikVideo::MovieTimeValue milliseconds)
{
    mCalls << QStringLiteral("time %1").arg(milliseconds);
    UpdatePosition(DataTimeToMovieTime(milliseconds));
}

void ScriptedVideoPlayer::OnNotify(ZTimer&, ZTimerElapsedEventArgs&)
{
    // A notify that comes after playing has ended must not move the position.
    if (GetState() != Playing)
        return;
    // At rate 1 a notify adds 0.25 s, at rate 2 it adds 0.5 s. From 9.75 s of a 10 s movie the
    // first reaches 10.0, so the position is set to the duration and playing pauses.
    const double next = GetPosition() + NotifyIntervalMs / 1000.0 * GetPlaybackRate();
    if (next >= GetDuration()) {
        UpdatePosition(GetDuration());
        mTimer.Stop();
        SetState(Paused);
        return;
    }
    UpdatePosition(next);
}
