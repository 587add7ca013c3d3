/*
 * Moves a one-port sensor and back again: find and check the ports, make sure the receiving port
 * is free, move, clear the port left behind, announce the port that now holds the sensor.
 */
#include "CrossPlatform/hardwaresetup/DragSensorUndoCommand.h"

#include "hardware/measurements/OrvikInterfaceChannel.h"

DragSensorUndoCommand::DragSensorUndoCommand(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : DragDropSensorUndoCommandBase(from, to)
{
    SetSensorText(from, 11936, 11935);
}

void DragSensorUndoCommand::redo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports) || !CheckSensorMove(ports, false))
        return;
    // Tested on each redo, as the port may have been filled since the last undo.
    if (ports.mTo->GetSensor() && Refuse("the port is taken"))
        return;
    MoveSensor(ports.mFrom, ports.mTo);
    ClearChannel(ports.mFrom);
    AnnounceChannel(ports.mTo);
}

void DragSensorUndoCommand::undo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports) || !CheckSensorMove(ports, true))
        return;
    if (ports.mFrom->GetSensor() && Refuse("the port it came from is taken"))
        return;
    MoveSensor(ports.mTo, ports.mFrom);
    ClearChannel(ports.mTo);
    AnnounceChannel(ports.mFrom);
}
