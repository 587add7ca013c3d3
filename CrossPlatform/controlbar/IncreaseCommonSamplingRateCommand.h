#pragma once
#include "CrossPlatform/controlbar/SamplingRateStepCommand.h"

// One step or more up of the common rate of a settings entry.
class IncreaseCommonSamplingRateCommand : public SamplingRateStepCommand
{
public:
    explicit IncreaseCommonSamplingRateCommand(int settingsId);

    int id() const override { return 173645; }
};
