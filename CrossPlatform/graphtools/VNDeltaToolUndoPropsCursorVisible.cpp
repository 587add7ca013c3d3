#include "CrossPlatform/graphtools/VNDeltaToolUndoPropsCursorVisible.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolUndoPropsCursorVisible::VNDeltaToolUndoPropsCursorVisible(
    VNCoordinateToolManager* manager, bool value)
    : mManager(manager)
    , mValue(value)
    , mPrevious(manager ? manager->IsDeltaToolRequested() : !value)
{
}

void VNDeltaToolUndoPropsCursorVisible::redo()
{
    if (mManager)
        mManager->ShowDeltaTool(mValue);
}

void VNDeltaToolUndoPropsCursorVisible::undo()
{
    if (mManager)
        mManager->ShowDeltaTool(mPrevious);
}
