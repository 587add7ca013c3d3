#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSelectionCommand.h"

// The base of the column insertion and removal commands: the section, the recorded selection, and
// whether the current cell's row is followed across the change. GUI thread.
class ZBaseColumnCommand : public ZTableSelectionCommand
{
public:
    ZBaseColumnCommand(ZTableSection* section, bool trackCurrentCell, const QString& text);

    bool IsTrackingCurrentCell() const { return mTrack; }

protected:
    // The current cell's row while tracking and the current cell has a column; -1 otherwise.
    int TrackedRow() const;

private:
    bool mTrack;
};
