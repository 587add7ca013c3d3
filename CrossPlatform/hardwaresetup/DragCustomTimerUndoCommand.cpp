#include "CrossPlatform/hardwaresetup/DragCustomTimerUndoCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IInterfaceChannel.h"

DragCustomTimerUndoCommand::DragCustomTimerUndoCommand(
    Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : DragDropSensorUndoCommandBase(from, to)
{
    setText(ZResourceManager::GetString(Text));
}

void DragCustomTimerUndoCommand::redo()
{
    if (isObsolete())
        return;
    if ((!mFromChannel || !mToChannel || mFromChannel == mToChannel) && Refuse("no other port"))
        return;
    mToChannel->TakeOverFrom(mFromChannel);
}

void DragCustomTimerUndoCommand::undo()
{
    if (isObsolete())
        return;
    if (mFromChannel && mToChannel)
        mFromChannel->TakeOverFrom(mToChannel);
}
