#include "CrossPlatform/hardwaresetup/DragSensorUndoCommand.h"

#include "hardware/measurements/IInterfaceChannel.h"

DragSensorUndoCommand::DragSensorUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : DragDropSensorUndoCommandBase(from, to)
{
    SetSensorText(11936, 11935);
}

void DragSensorUndoCommand::redo()
{
    if (isObsolete())
        return;
    if (!IsSensorMovePossible() && Refuse("no sensor, or not another port of its interface"))
        return;
    if (mToChannel->GetSensor() && Refuse("the port is taken"))
        return;
    MoveSensor(mFromChannel, mToChannel);
    ClearChannel(mFromChannel);
    AnnounceChannel(mToChannel);
}

void DragSensorUndoCommand::undo()
{
    if (isObsolete())
        return;
    MoveSensor(mToChannel, mFromChannel);
    ClearChannel(mToChannel);
    AnnounceChannel(mFromChannel);
}
