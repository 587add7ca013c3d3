#pragma once
#include "CrossPlatform/outputs/SignalGeneratorCommand.h"

// The current-limit type of a signal generator panel chosen by the user.
class SetOuputCurrentLimitCommand : public SignalGeneratorCommand
{
public:
    SetOuputCurrentLimitCommand(SignalGeneratorWidget* panel, int oldValue, int newValue);

    void redo() override;
    void undo() override;

private:
    int mOldValue;
    int mNewValue;
};
