#pragma once
#include "CrossPlatform/timers/TimerRef.h"

#include <QUuid>

// A timer named by what survives a trip through the hardware manager's removed store: the EUID of a
// timer sensor, or the EUID of a custom timer's measurement. Undo commands keep it and find the timer
// again at every step, so a timer that went for good is simply not found. Main thread.
class TimerIdentity
{
public:
    TimerIdentity() = default;
    static TimerIdentity Of(const TimerRef& timer);

    bool IsNull() const { return mSensor.isNull() && mCustomTimer.isNull(); }
    bool IsCustomTimer() const { return !mCustomTimer.isNull(); }
    const QUuid& GetSensorUuid() const { return mSensor; }
    const QUuid& GetCustomTimerUuid() const { return mCustomTimer; }

    // The timer wherever the manager holds it (live, hidden or kept for undo); empty when gone.
    TimerRef Find() const;
    // The sensor of the EUID wherever the manager holds it; null for the null EUID or none.
    static Korvel::ISensor* FindSensor(const QUuid& euid);
    // The custom timer whose measurement has the EUID, hidden ones too; null when none.
    static Korvel::ICustomTimer* FindCustomTimer(const QUuid& measurement);

    bool operator==(const TimerIdentity& other) const
    {
        return mSensor == other.mSensor && mCustomTimer == other.mCustomTimer;
    }

private:
    QUuid mSensor;
    QUuid mCustomTimer;
};
