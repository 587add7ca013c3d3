/*
 * Binds the shared step command to one sensor's own rate, downwards, by passing its id.
 */
#include "CrossPlatform/controlbar/DecreaseSensorSamplingRateCommand.h"

DecreaseSensorSamplingRateCommand::DecreaseSensorSamplingRateCommand(int settingsId, const QUuid& sensor)
    : SamplingRateStepCommand(settingsId, sensor, false)
{
}
