#pragma once
#include "CrossPlatform/meters/VNMeterUndoTickMarks.h"

// Gives the meter more tick marks; undone by the meter's saved state.
class VNMeterUndoIncreaseTickMarks : public VNMeterUndoTickMarks
{
public:
    VNMeterUndoIncreaseTickMarks(VNDataMeter* display, QUndoCommand* stateCommand, ZMeter* meter);

    void redo() override;
    void undo() override;
};
