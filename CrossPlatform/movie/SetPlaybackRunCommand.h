#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"

// Chooses the run the active settings replay and moves the replay to the position last reached in
// it; undo goes back to the old run at its position. A run without a known position keeps the time.
class SetPlaybackRunCommand : public ExperimentControlCommand
{
public:
    SetPlaybackRunCommand(const ZNumberedObjectID& oldRun, const ZNumberedObjectID& newRun);

    void redo() override;
    void undo() override;

private:
    void Apply(const ZNumberedObjectID& run, double position);

    ZNumberedObjectID mOldRun;
    ZNumberedObjectID mNewRun;
    double mOldPosition = 0.0;
    double mNewPosition = 0.0;
};
