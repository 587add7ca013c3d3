#pragma once
#include "framework/core/events/ZCallback.h"
#include "framework/core/timing/ZTimeSource.h"

#include <QTimer>

// The Qt timer behind a ZTimer: each expiry runs the held callback under its mutex instead of
// emitting timeout(). The timer is armed on the installed time source: the real one starts the Qt
// timer, a test clock keeps the expiry itself and calls Expire when it is due. Belongs to the thread
// that created it, like every QTimer: arming, expiries and destruction happen there.
class _TimerQT : public QTimer
{
public:
    _TimerQT(ZCallback callback, bool singleShot);
    ~_TimerQT() override;

    // Arms the next expiry one interval from now, restarting an armed timer.
    void Arm();
    // Nothing more fires until armed again.
    void Disarm();
    bool IsArmed() const { return ZTimeSource::IsArmed(mArming); }

    // Called by the time source when the arming `serial` falls due: a single-shot timer disarms
    // itself, then the callback runs. An expiry of an earlier arming, or of a disarmed timer, is
    // dropped (a test clock may have posted it before the timer was stopped or re-armed).
    void Expire(qint32 timerId, quint64 serial);

    // The identifier of the timer whose expiry is being handled (a single-shot timer has already
    // stopped and lost its own by then).
    int GetExpiredTimerId() const noexcept { return mExpiredTimerId; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    ZCallback mCallback;
    int mExpiredTimerId = -1;
    // Counts armings and disarmings, so that a stale expiry is recognised.
    quint64 mSerial = 0;
    ZTimeSource::Arming mArming;
};
