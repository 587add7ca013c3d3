#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

// Moves the playback time; undo moves it back to the time before, whatever happened meanwhile. A
// settings id of 0 or more also tells those settings, as the position of their playback run; -1 names
// none.
class PlaybackPositionCommand : public ExperimentControlCommand
{
public:
    PlaybackPositionCommand(double newTime, double oldTime, int settingsId);

    void redo() override;
    void undo() override;

private:
    void Apply(double time);

    double mNewTime;
    double mOldTime;
    int mSettingsId;
};
