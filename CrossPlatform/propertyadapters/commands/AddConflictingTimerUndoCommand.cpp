/*
 * Wraps the plain add of a sensor in the clearing and refilling of the ports it needs. Redo
 * displaces the conflicts before the base class adds; undo runs the two halves in the opposite
 * order.
 */
#include "CrossPlatform/propertyadapters/commands/AddConflictingTimerUndoCommand.h"

AddConflictingTimerUndoCommand::AddConflictingTimerUndoCommand(
    Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag)
    : AddSensorUndoCommand(channel, sensorId, addFlag)
{
}

void AddConflictingTimerUndoCommand::AddConflictingSensor(Korvel::ISensor* sensor, bool displace)
{
    // The record is made at registration, while the sensor is still in place, and serves every
    // later redo and undo.
    if (sensor)
        mConflicts.append(DisplacedSensor::Of(sensor, displace));
}

void AddConflictingTimerUndoCommand::redo()
{
    for (const DisplacedSensor& conflict : qAsConst(mConflicts))
        conflict.Displace();
    AddSensorUndoCommand::redo();
}

void AddConflictingTimerUndoCommand::undo()
{
    AddSensorUndoCommand::undo();
    for (const DisplacedSensor& conflict : qAsConst(mConflicts))
        conflict.Restore();
}
