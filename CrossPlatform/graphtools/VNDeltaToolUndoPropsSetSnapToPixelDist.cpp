/*
 * Takes two plain ints that the compiler can't tell apart, the earlier distance first and the new
 * one second; undo and redo both go through ApplySnapToPixelDistance while the QPointer is set.
 */
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetSnapToPixelDist.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsSetSnapToPixelDist::VNDeltaToolUndoPropsSetSnapToPixelDist(
    VNCoordinateToolManager* manager, int previous, int value)
    : mManager(manager)
    , mPrevious(previous)
    , mValue(value)
{
}

void VNDeltaToolUndoPropsSetSnapToPixelDist::redo()
{
    if (mManager)
        mManager->ApplySnapToPixelDistance(mValue);
}

void VNDeltaToolUndoPropsSetSnapToPixelDist::undo()
{
    if (mManager)
        mManager->ApplySnapToPixelDistance(mPrevious);
}
