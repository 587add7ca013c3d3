/*
 * Takes the undo value from GetKeepTextOnScreen() at construction, before redo can change it; with
 * no manager it is simply !value.
 */
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetKeepTextOnScreen.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsSetKeepTextOnScreen::VNDeltaToolUndoPropsSetKeepTextOnScreen(
    VNCoordinateToolManager* manager, bool value)
    : VNDeltaToolBoolPropertyCommand(manager, value, manager ? manager->GetKeepTextOnScreen() : !value,
        &VNCoordinateToolManager::SetKeepTextOnScreen)
{
}
