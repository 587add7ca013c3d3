#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

// Moves the playback time; undo moves it back to the time before, whatever happened meanwhile. A run
// number of 0 or more also tells that run's settings; -1 names none.
class PlaybackPositionCommand : public ExperimentControlCommand
{
public:
    PlaybackPositionCommand(double newTime, double oldTime, int runNumber);

    void redo() override;
    void undo() override;

private:
    void Apply(double time);

    double mNewTime;
    double mOldTime;
    int mRunNumber;
};
