#pragma once
#include "framework/core/events/ZEvent.h"
#include "framework/core/timers/ZTimerElapsedEventArgs.h"

class _TimerQT;

// The timer of model and hardware code: each expiry raises Elapsed with the timer as sender, so any
// ZEventHandlerHost can subscribe. It is armed on the installed time source (ZTimeSource). Belongs to
// the thread that constructs it: its expiries come from that thread's event loop (or, on a test
// clock, from the advance made on that thread), and every call, including destruction, is made
// there. Handlers run with the timer's callback mutex locked; they may stop, restart or re-time the
// timer but must not destroy it.
class ZTimer
{
public:
    static constexpr int SingleShot = 1;

    // Mode 1 (SingleShot) fires once per Start; any other value repeats.
    explicit ZTimer(int mode = 0);
    ZTimer(const ZTimer&) = delete;
    ZTimer& operator=(const ZTimer&) = delete;
    ~ZTimer();

    void SetInterval(int milliseconds);
    int GetInterval() const;
    void Start();
    void Stop();
    void Restart();
    bool IsActive() const;

    ZEvent<ZTimer&, ZTimerElapsedEventArgs&> Elapsed;

private:
    void OnTimerElapsed();

    _TimerQT* mTimer;
};
