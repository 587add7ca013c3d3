#pragma once
#include "CrossPlatform/sensortools/BallisticLauncherCommand.h"

// The trigger value of a launcher or dropper panel, for the mode the panel is in; a run of edits on
// the same panel is one step.
class BallisticLauncherTriggerValueCommand : public BallisticLauncherCommand
{
public:
    static constexpr int Id = 86;

    BallisticLauncherTriggerValueCommand(BallisticLauncherWidget* panel, double value);

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(double value, int step, bool showText);

    double mOldValue;
    double mNewValue;
};
