#pragma once
#include "CrossPlatform/meters/VNMeterUndoTickMarks.h"

// Gives the meter fewer tick marks; undone by the meter's saved state.
class VNMeterUndoDecreaseTickMarks : public VNMeterUndoTickMarks
{
public:
    VNMeterUndoDecreaseTickMarks(VNDataMeter* display, QUndoCommand* stateCommand, ZMeter* meter);

    void redo() override;
    void undo() override;
};
