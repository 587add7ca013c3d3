/*
 * Reads GetAllowTextMoving() while the command is being built, so it must be made before the
 * setting changes.
 */
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetAllowTextMoving.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsSetAllowTextMoving::VNDeltaToolUndoPropsSetAllowTextMoving(
    VNCoordinateToolManager* manager, bool value)
    : VNDeltaToolBoolPropertyCommand(manager, value, manager ? manager->GetAllowTextMoving() : !value,
        &VNCoordinateToolManager::SetAllowTextMoving)
{
}
