#pragma once
#include "CrossPlatform/sensortools/BallisticLauncherCommand.h"

// The trigger mode of a launcher or dropper panel changed; never merged.
class BallisticLauncherTriggerTypeCommand : public BallisticLauncherCommand
{
public:
    static constexpr int Id = 85;

    BallisticLauncherTriggerTypeCommand(BallisticLauncherWidget* panel, int mode);

    void redo() override;
    void undo() override;

private:
    int mOldMode;
    int mNewMode;
};
