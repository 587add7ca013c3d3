#include "CrossPlatform/controlbar/IncreaseCommonSamplingRateCommand.h"

IncreaseCommonSamplingRateCommand::IncreaseCommonSamplingRateCommand(int settingsId)
    : SamplingRateStepCommand(settingsId, QUuid(), true)
{
}
