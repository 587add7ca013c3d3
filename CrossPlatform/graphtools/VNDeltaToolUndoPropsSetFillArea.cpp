/*
 * Undo goes through ApplyFillArea as redo does, with what GetFillArea() gave at construction, or
 * !value without a manager.
 */
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetFillArea.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsSetFillArea::VNDeltaToolUndoPropsSetFillArea(VNCoordinateToolManager* manager, bool value)
    : VNDeltaToolBoolPropertyCommand(
        manager, value, manager ? manager->GetFillArea() : !value, &VNCoordinateToolManager::ApplyFillArea)
{
}
