#pragma once
#include "framework/core/events/ZTwoArgEventBase.h"
#include "video/backends/ZWinMediaTimerElapsedEventArgs.h"

#include <QMutex>
#include <QWaitCondition>

#include <memory>

class ZMediaTimerThread;

// A periodic timer of millisecond period whose ticks are raised on a thread of its own, so that a
// player decodes and converts its frames at the frame rate away from the GUI thread. The timer is
// itself its Elapsed event. The first tick comes 1 ms after Start, then one per period on the
// installed time source; a tick whose time passes while a handler runs is dropped, so a slow
// handler lowers the tick rate and never builds a backlog.
// Threading: the owner's thread constructs, subscribes (before Start), starts, stops and destroys
// it, and its listeners unsubscribe or go only after Stop; handlers run on the timer's thread with
// the timer's mutex held, and a Stop they call is refused (logged).
class ZWinMediaTimer final : public ZTwoArgEventBase<ZWinMediaTimer&, ZWinMediaTimerElapsedEventArgs&>
{
public:
    static constexpr int DefaultPeriodMs = 10;

    // The value is kept for the owner; it changes nothing.
    explicit ZWinMediaTimer(int value = 0);
    // Stops the thread (waiting for a running handler) before anything of the timer goes.
    ~ZWinMediaTimer();
    ZWinMediaTimer(const ZWinMediaTimer&) = delete;
    ZWinMediaTimer& operator=(const ZWinMediaTimer&) = delete;

    int GetTimerId() const { return mTimerId; }
    int GetValue() const { return mValue; }
    // Read by Start: a new period counts from the next Start after a Stop. Below 1 counts as 1.
    void SetPeriod(int milliseconds) { mPeriodMs = milliseconds; }
    int GetPeriod() const { return mPeriodMs; }

    // Starts the thread with the caller's priority; nothing when it runs already.
    void Start();
    // Ends the thread and waits for it without a limit; nothing for a timer that does not run.
    void Stop();
    bool IsRunning() const;
    // Has the thread look at the time source now rather than at the end of its wait, as after a
    // test clock moved: a tick that is due is raised, none is made up. Waits for a running handler.
    void Wake();
    // The time-source time (ns) of the tick the thread waits for; 0 while it raises one or does not
    // run. For owners that show how the clock keeps up.
    qint64 NextTickNs() const;

private:
    friend class ZMediaTimerThread;

    const int mTimerId;
    const int mValue;
    int mPeriodMs = DefaultPeriodMs;
    // Serialises the ticks and the stop request; held while Elapsed is raised.
    QMutex mMutex;
    QWaitCondition mWake;
    std::unique_ptr<ZMediaTimerThread> mThread;
};
