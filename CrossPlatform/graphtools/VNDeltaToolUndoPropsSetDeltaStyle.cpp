/*
 * Holds the style before and after as two lists from the caller, the earlier one first, and sends
 * one of them through ApplyDeltaStyleList, so undo takes the same path as redo.
 */
#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsSetDeltaStyle.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsSetDeltaStyle::VNDeltaToolUndoPropsSetDeltaStyle(
    VNCoordinateToolManager* manager, const ZListType& previous, const ZListType& value)
    : mManager(manager)
    , mPrevious(previous)
    , mValue(value)
{
}

void VNDeltaToolUndoPropsSetDeltaStyle::redo()
{
    if (mManager)
        mManager->ApplyDeltaStyleList(mValue);
}

void VNDeltaToolUndoPropsSetDeltaStyle::undo()
{
    if (mManager)
        mManager->ApplyDeltaStyleList(mPrevious);
}
