/*
 * Hands a port's contents to another port with one TakeOverFrom() call, and undo makes the same
 * call with the ports exchanged. CheckSensorMove() is not used, so a source port without a sensor
 * is accepted.
 */
#include "CrossPlatform/hardwaresetup/DragCustomTimerUndoCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

DragCustomTimerUndoCommand::DragCustomTimerUndoCommand(
    Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : DragDropSensorUndoCommandBase(from, to)
{
    setText(ZResourceManager::GetString(Text));
}

void DragCustomTimerUndoCommand::redo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports))
        return;
    ports.mTo->TakeOverFrom(ports.mFrom);
}

void DragCustomTimerUndoCommand::undo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports))
        return;
    ports.mFrom->TakeOverFrom(ports.mTo);
}
