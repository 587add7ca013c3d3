#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

// Switches the tool mode (record, playback, calibrate) of one settings entry; undo switches back. The
// first of the movie display's commands, which the control bar pushes before the display exists. The
// entry is found again by its id each time, the shared default entry for an id that names none.
class SetToolModeCommand : public ExperimentControlCommand
{
public:
    SetToolModeCommand(int settingsId, int oldMode, int newMode);

    void redo() override;
    void undo() override;

private:
    void Apply(int mode);

    int mSettingsId;
    int mOldMode;
    int mNewMode;
};
