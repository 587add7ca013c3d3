#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetKeepTextOnScreen.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsSetKeepTextOnScreen::VNDeltaToolUndoPropsSetKeepTextOnScreen(
    VNCoordinateToolManager* manager, bool value)
    : mManager(manager)
    , mValue(value)
    , mPrevious(manager ? manager->GetKeepTextOnScreen() : !value)
{
}

void VNDeltaToolUndoPropsSetKeepTextOnScreen::redo()
{
    if (mManager)
        mManager->SetKeepTextOnScreen(mValue);
}

void VNDeltaToolUndoPropsSetKeepTextOnScreen::undo()
{
    if (mManager)
        mManager->SetKeepTextOnScreen(mPrevious);
}
