#pragma once
#include "framework/core/events/ZCallback.h"

#include <QTimer>

// The Qt timer behind a ZTimer: each expiry runs the held callback under its mutex instead of
// emitting timeout(). Belongs to the thread that created it, like every QTimer.
class _TimerQT : public QTimer
{
public:
    _TimerQT(ZCallback callback, bool singleShot);
    ~_TimerQT() override;

    // The identifier of the timer whose expiry is being handled (a single-shot timer has already
    // stopped and lost its own by then).
    int GetExpiredTimerId() const noexcept { return mExpiredTimerId; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    ZCallback mCallback;
    int mExpiredTimerId = -1;
};
