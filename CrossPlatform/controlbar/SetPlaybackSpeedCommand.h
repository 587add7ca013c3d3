#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

// Changes the replay speed, an exponent of two, of the settings active at that moment and of the
// replay itself; undo restores the old one the same way.
class SetPlaybackSpeedCommand : public ExperimentControlCommand
{
public:
    SetPlaybackSpeedCommand(int settingsId, int oldSpeed, int newSpeed);

    int GetSettingsId() const { return mSettingsId; }

    void redo() override;
    void undo() override;

private:
    static void Apply(int speed);

    int mSettingsId;
    int mOldSpeed;
    int mNewSpeed;
};
