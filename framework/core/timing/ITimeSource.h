#pragma once
#include <QtGlobal>

class _TimerQT;

// Where monotonic time, sleeps and timer expiries come from. The real source is in place unless a
// ZTimeSourceScope installed another one (a test clock). Threading: NowNs and Sleep on any thread;
// ArmTimer and DisarmTimer on the timer's own thread, called by the timer while ZTimeSource holds
// its lock, so that the source is not replaced meanwhile.
class ITimeSource
{
public:
    virtual ~ITimeSource() = default;

    // Nanoseconds since an arbitrary origin; never goes back.
    virtual qint64 NowNs() = 0;
    // Blocks the calling thread for that long on this source's time.
    virtual void Sleep(quint32 milliseconds) = 0;
    // Arms the timer's next expiry one interval (its QTimer interval) from now, replacing an armed
    // one. When due, the source runs timer.Expire(timer identifier, arming) on the timer's thread; a
    // repeating timer stays armed.
    virtual void ArmTimer(_TimerQT& timer, quint64 arming) = 0;
    // Nothing more of the timer fires; nothing happens for a timer that is not armed.
    virtual void DisarmTimer(_TimerQT& timer) = 0;
};
