#pragma once
#include <QtGlobal>

class ITimeSource;
class _TimerQT;

// The one reader of monotonic time for the core: the tick count, the sleep, stopwatches, timers and
// the idle time go through it. It forwards to the installed source: the real one (the steady clock,
// thread sleeps and Qt timers) unless a ZTimeSourceScope installed another. It also counts the armed
// timers, because a source is only replaced while none is armed.
// Threading: any thread. One lock guards the installed source and the count, and is held while a
// source arms or disarms a timer; reading the time takes no lock.
class ZTimeSource
{
public:
    static qint64 NowNs();
    static void SleepMs(quint32 milliseconds);
    // The installed source.
    static ITimeSource& Current();

    // Where a timer is armed: the source and the installation it was made under.
    struct Arming
    {
        ITimeSource* mSource = nullptr;
        quint64 mInstallation = 0;
    };
    // For _TimerQT, on the timer's thread. Arms the timer on the installed source, or again on the
    // source it is armed on; counts it when it was not armed.
    static void ArmTimer(_TimerQT& timer, quint64 serial, Arming& arming);
    // Disarms and uncounts an armed timer; nothing for one that is not armed.
    static void DisarmTimer(_TimerQT& timer, Arming& arming);
    // Armed on the installed source: false also when that source has been left since.
    static bool IsArmed(const Arming& arming);
    static int ArmedTimerCount();

    // For ZTimeSourceScope. Install refuses (false, logged) while a timer is armed; Restore always
    // succeeds: timers still armed on the source being left never fire again (logged).
    static bool Install(ITimeSource& source, ITimeSource*& previous);
    static void Restore(ITimeSource* previous);
};
