#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

// Changes the recording mode (continuous, manual, fast monitor) of the settings that are active when
// it runs; undo puts the old mode back. Main thread only.
class SetRecordingModeCommand : public ExperimentControlCommand
{
public:
    SetRecordingModeCommand(int oldMode, int newMode, const QString& text);

    void redo() override;
    void undo() override;

private:
    static void Apply(int mode);

    int mOldMode;
    int mNewMode;
};
