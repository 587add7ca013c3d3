#pragma once
#include "CrossPlatform/outputs/SignalGeneratorCommand.h"

// The sweep type of a signal generator panel chosen by the user.
class SetOutputSweepTypeCommand : public SignalGeneratorCommand
{
public:
    SetOutputSweepTypeCommand(SignalGeneratorWidget* panel, int oldValue, int newValue);

    void redo() override;
    void undo() override;

private:
    int mOldValue;
    int mNewValue;
};
