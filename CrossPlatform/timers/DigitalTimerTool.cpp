#include "CrossPlatform/timers/DigitalTimerTool.h"

#include "hardware/manager/ISensor.h"

void DigitalTimerTool::OnSensorAdded(Korvel::ISensor* sensor)
{
    if (!sensor)
        return;
    // -- Until the timer set-up exists: no set-up is idle, so nothing reacts. --
    mReportedSensors.append(sensor->GetEUID());
}
