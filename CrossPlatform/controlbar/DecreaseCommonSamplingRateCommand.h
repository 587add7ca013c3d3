#pragma once
#include "CrossPlatform/controlbar/SamplingRateStepCommand.h"

// One step or more down of the common rate of a settings entry.
class DecreaseCommonSamplingRateCommand : public SamplingRateStepCommand
{
public:
    explicit DecreaseCommonSamplingRateCommand(int settingsId);

    int id() const override { return 36451827; }
};
