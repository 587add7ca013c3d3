/*
 * Hands the base ShowDeltaTool as the setter and IsDeltaToolRequested() as the undo value; a null
 * manager gives !value instead.
 */
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsCursorVisible.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsCursorVisible::VNDeltaToolUndoPropsCursorVisible(
    VNCoordinateToolManager* manager, bool value)
    : VNDeltaToolBoolPropertyCommand(manager, value, manager ? manager->IsDeltaToolRequested() : !value,
        &VNCoordinateToolManager::ShowDeltaTool)
{
}
