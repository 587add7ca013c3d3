#pragma once
#include "CrossPlatform/controlbar/SamplingRateStepCommand.h"

// One step or more up of the own rate of one sensor of a settings entry.
class IncreaseSensorSamplingRateCommand : public SamplingRateStepCommand
{
public:
    IncreaseSensorSamplingRateCommand(int settingsId, const QUuid& sensor);

    int id() const override { return 3849556; }
};
