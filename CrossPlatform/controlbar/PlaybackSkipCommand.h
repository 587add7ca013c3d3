#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"

// One skip of the replay: 0 rewind, 1 page back, 2 step back, 3 step forward, 4 page forward, 5 go to
// the end. Each redo notes the playback time before the skip and undo goes back to it, since a step
// at either end of the span moves less than a whole step or not at all.
class PlaybackSkipCommand : public ExperimentControlCommand
{
public:
    PlaybackSkipCommand(int kind, const QString& text);

    int GetKind() const { return mKind; }

    void redo() override;
    void undo() override;

private:
    int mKind;
    // The time before the skip; 0 until the first redo.
    double mTime = 0.0;
};
