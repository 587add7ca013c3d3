/*
 * Binds the shared step command to the common rate, downwards, by passing a null sensor id.
 */
#include "CrossPlatform/controlbar/DecreaseCommonSamplingRateCommand.h"

DecreaseCommonSamplingRateCommand::DecreaseCommonSamplingRateCommand(int settingsId)
    : SamplingRateStepCommand(settingsId, QUuid(), false)
{
}
