#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

// Turns the repeat of the replay on or off for one settings entry, found again by its id each time;
// nothing happens once the entry is gone.
class SetPlaybackRepeatCommand : public ExperimentControlCommand
{
public:
    SetPlaybackRepeatCommand(int settingsId, bool oldRepeat, bool newRepeat);

    void redo() override;
    void undo() override;

private:
    void Apply(bool repeat);

    int mSettingsId;
    bool mOldRepeat;
    bool mNewRepeat;
};
