#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetFillArea.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsSetFillArea::VNDeltaToolUndoPropsSetFillArea(VNCoordinateToolManager* manager, bool value)
    : mManager(manager)
    , mValue(value)
    , mPrevious(manager ? manager->GetFillArea() : !value)
{
}

void VNDeltaToolUndoPropsSetFillArea::redo()
{
    if (mManager)
        mManager->ApplyFillArea(mValue);
}

void VNDeltaToolUndoPropsSetFillArea::undo()
{
    if (mManager)
        mManager->ApplyFillArea(mPrevious);
}
