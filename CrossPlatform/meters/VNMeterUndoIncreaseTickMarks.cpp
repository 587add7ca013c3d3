#include "CrossPlatform/meters/VNMeterUndoIncreaseTickMarks.h"

#include "framework/core/language/ZResourceManager.h"

VNMeterUndoIncreaseTickMarks::VNMeterUndoIncreaseTickMarks(
    VNDataMeter* display, QUndoCommand* stateCommand, ZMeter* meter)
    : VNMeterUndoTickMarks(display, stateCommand, meter)
{
    setText(ZResourceManager::GetString(10828));
}

void VNMeterUndoIncreaseTickMarks::redo()
{
    ChangeTicks(true);
}

void VNMeterUndoIncreaseTickMarks::undo()
{
    RestoreTicks();
}
