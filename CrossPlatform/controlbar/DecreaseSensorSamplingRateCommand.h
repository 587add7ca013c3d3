#pragma once
#include "CrossPlatform/controlbar/SamplingRateStepCommand.h"

// One step or more down of the own rate of one sensor of a settings entry.
class DecreaseSensorSamplingRateCommand : public SamplingRateStepCommand
{
public:
    DecreaseSensorSamplingRateCommand(int settingsId, const QUuid& sensor);

    int id() const override { return 38975643; }
};
