#include "CrossPlatform/timers/TimerIdentity.h"

#include "CrossPlatform/propertyadapters/commands/RemoveCustomTimersUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"

TimerIdentity TimerIdentity::Of(const TimerRef& timer)
{
    TimerIdentity identity;
    if (timer.sensor) {
        identity.mSensor = timer.sensor->GetEUID();
    } else if (timer.customTimer && timer.customTimer->GetMeasurement()) {
        identity.mCustomTimer = timer.customTimer->GetMeasurement()->GetEUID();
    }
    return identity;
}

TimerRef TimerIdentity::Find() const
{
    if (!mSensor.isNull())
        return TimerRef::Of(FindSensor(mSensor));
    if (!mCustomTimer.isNull())
        return TimerRef::Of(FindCustomTimer(mCustomTimer));
    return {};
}

Korvel::ISensor* TimerIdentity::FindSensor(const QUuid& euid)
{
    return SensorUndoBase::FindSensor(euid);
}

Korvel::ICustomTimer* TimerIdentity::FindCustomTimer(const QUuid& measurement)
{
    return RemoveCustomTimersUndoCmd::FindTimer(measurement);
}
