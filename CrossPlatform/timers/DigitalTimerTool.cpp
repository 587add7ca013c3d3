#include "CrossPlatform/timers/DigitalTimerTool.h"

#include "hardware/manager/ISensor.h"

DigitalTimerTool::DigitalTimerTool()
    : WorkbookPageTool(nullptr)
{
    setObjectName(QStringLiteral("DigitalTimerTool"));
}

DigitalTimerTool::~DigitalTimerTool() = default;

void DigitalTimerTool::ResetTool()
{
    mReportedSensors.clear();
}

void DigitalTimerTool::DropWorkspaceTies()
{
    mReportedSensors.clear();
}

void DigitalTimerTool::OnSensorAdded(Korvel::ISensor* sensor)
{
    if (!sensor)
        return;
    // -- Until the timer set-up exists: no set-up is idle, so nothing reacts. --
    mReportedSensors.append(sensor->GetEUID());
}
