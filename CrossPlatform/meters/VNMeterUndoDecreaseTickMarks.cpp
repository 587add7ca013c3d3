#include "CrossPlatform/meters/VNMeterUndoDecreaseTickMarks.h"

#include "framework/core/language/ZResourceManager.h"

VNMeterUndoDecreaseTickMarks::VNMeterUndoDecreaseTickMarks(
    VNDataMeter* display, QUndoCommand* stateCommand, ZMeter* meter)
    : VNMeterUndoTickMarks(display, stateCommand, meter)
{
    setText(ZResourceManager::GetString(10829));
}

void VNMeterUndoDecreaseTickMarks::redo()
{
    ChangeTicks(false);
}

void VNMeterUndoDecreaseTickMarks::undo()
{
    RestoreTicks();
}
