#include "CrossPlatform/controlbar/IncreaseSensorSamplingRateCommand.h"

IncreaseSensorSamplingRateCommand::IncreaseSensorSamplingRateCommand(int settingsId, const QUuid& sensor)
    : SamplingRateStepCommand(settingsId, sensor, true)
{
}
