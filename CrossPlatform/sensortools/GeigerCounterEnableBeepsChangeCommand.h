#pragma once
#include "CrossPlatform/sensortools/GeigerCounterCommand.h"

// The counter's beeper switched on or off.
class GeigerCounterEnableBeepsChangeCommand : public GeigerCounterCommand
{
public:
    GeigerCounterEnableBeepsChangeCommand(GeigerCounterWidget* widget, bool on);

    void redo() override;
    void undo() override;

private:
    bool mNew;
    bool mOld;
};
