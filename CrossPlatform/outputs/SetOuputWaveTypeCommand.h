#pragma once
#include "CrossPlatform/outputs/SignalGeneratorCommand.h"

// The wave type of a signal generator panel chosen by the user.
class SetOuputWaveTypeCommand : public SignalGeneratorCommand
{
public:
    SetOuputWaveTypeCommand(SignalGeneratorWidget* panel, int oldValue, int newValue);

    void redo() override;
    void undo() override;

private:
    int mOldValue;
    int mNewValue;
};
