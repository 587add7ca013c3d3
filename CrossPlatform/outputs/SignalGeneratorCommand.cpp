#include "CrossPlatform/outputs/SignalGeneratorCommand.h"

#include "CrossPlatform/outputs/SignalGeneratorWidget.h"

SignalGeneratorCommand::SignalGeneratorCommand(SignalGeneratorWidget* panel)
    : mPanel(panel)
    , mOutputEUID(panel ? panel->GetOutputEUID() : QUuid())
{
}

bool SignalGeneratorCommand::TakeFirstRedo()
{
    const bool first = mFirstRedo;
    mFirstRedo = false;
    return first;
}
