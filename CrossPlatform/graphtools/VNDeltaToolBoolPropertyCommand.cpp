/*
 * Calls one bool setter of the tool through a stored member pointer: redo passes the new value,
 * undo the one handed in at construction, and a null QPointer skips the call.
 */
#include "CrossPlatform/graphtools/VNDeltaToolBoolPropertyCommand.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

VNDeltaToolBoolPropertyCommand::VNDeltaToolBoolPropertyCommand(
    VNCoordinateToolManager* manager, bool value, bool previous, Setter setter)
    : mManager(manager)
    , mValue(value)
    , mPrevious(previous)
    , mSetter(setter)
{
}

void VNDeltaToolBoolPropertyCommand::redo()
{
    if (mManager)
        (mManager.data()->*mSetter)(mValue);
}

void VNDeltaToolBoolPropertyCommand::undo()
{
    if (mManager)
        (mManager.data()->*mSetter)(mPrevious);
}
