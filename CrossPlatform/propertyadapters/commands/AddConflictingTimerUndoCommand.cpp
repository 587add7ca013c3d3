#include "CrossPlatform/propertyadapters/commands/AddConflictingTimerUndoCommand.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"

AddConflictingTimerUndoCommand::AddConflictingTimerUndoCommand(
    Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag)
    : AddSensorUndoCommand(channel, sensorId, addFlag)
{
}

void AddConflictingTimerUndoCommand::AddConflictingSensor(Korvel::ISensor* sensor, bool displace)
{
    if (!sensor)
        return;
    Conflict conflict;
    conflict.mDisplace = displace;
    conflict.mSensor = sensor->GetEUID();
    conflict.mChannels = ChannelIdentity::OfAll(sensor->GetChannels());
    mConflicts.append(conflict);
}

void AddConflictingTimerUndoCommand::redo()
{
    for (const Conflict& conflict : qAsConst(mConflicts)) {
        OrvikSensor* sensor = FindSensor(conflict.mSensor);
        if (!sensor)
            continue;
        if (conflict.mDisplace)
            Hub()->UnplugSensor(sensor, true, nullptr);
        else
            Hub()->RemoveSensor(sensor, true, nullptr);
    }
    AddSensorUndoCommand::redo();
}

void AddConflictingTimerUndoCommand::undo()
{
    AddSensorUndoCommand::undo();
    for (const Conflict& conflict : qAsConst(mConflicts)) {
        OrvikSensor* sensor = FindSensor(conflict.mSensor);
        if (!sensor)
            continue;
        if (!conflict.mDisplace) {
            Hub()->RestoreSensor(sensor);
            continue;
        }
        QVector<Korvel::IInterfaceChannel*> channels;
        // Channels gone with their interface leave the sensor among the unconnected sensors.
        ChannelIdentity::FindAll(conflict.mChannels, channels);
        Hub()->PlaceSensor(sensor, sensor->GetInterface(), channels);
    }
}
