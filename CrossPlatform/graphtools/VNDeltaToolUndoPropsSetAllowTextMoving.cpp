#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetAllowTextMoving.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsSetAllowTextMoving::VNDeltaToolUndoPropsSetAllowTextMoving(
    VNCoordinateToolManager* manager, bool value)
    : mManager(manager)
    , mValue(value)
    , mPrevious(manager ? manager->GetAllowTextMoving() : !value)
{
}

void VNDeltaToolUndoPropsSetAllowTextMoving::redo()
{
    if (mManager)
        mManager->SetAllowTextMoving(mValue);
}

void VNDeltaToolUndoPropsSetAllowTextMoving::undo()
{
    if (mManager)
        mManager->SetAllowTextMoving(mPrevious);
}
