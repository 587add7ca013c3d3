/*
 * Resolves the channel, its interface and the command's sensor afresh from stored identities, so
 * no hardware pointer has to outlive a step. FindTargets looks for the sensor only once the
 * channel has an interface.
 */
#include "CrossPlatform/propertyadapters/commands/SensorUndoCommand.h"

#include "hardware/manager/OrvikInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

SensorUndoCommand::SensorUndoCommand(Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag)
    : SensorUndoBase(sensorId)
    , mChannel(ChannelIdentity::Of(channel))
    , mAddFlag(addFlag)
{
}

SensorUndoCommand::Targets SensorUndoCommand::FindTargets()
{
    Targets targets;
    targets.mChannel = mChannel.Find();
    targets.mInterface = targets.mChannel ? targets.mChannel->GetOrvikInterface() : nullptr;
    if (!targets.mInterface) {
        GiveUp("channel");
        return targets;
    }
    targets.mFound = FindOwnSensor(targets.mSensor);
    return targets;
}

bool SensorUndoCommand::FindOwnSensor(OrvikSensor*& sensor)
{
    sensor = Sensor();
    // A command that has no sensor yet passes with a null one; only an EUID that finds nothing
    // gives the command up.
    if (HasSensor() && !sensor) {
        GiveUp("sensor");
        return false;
    }
    return true;
}

void SensorUndoCommand::TakeOffChannel(
    OrvikInterface* iface, OrvikInterfaceChannel* channel, bool toUnconnected)
{
    iface->RemoveSensor(channel, true, toUnconnected, nullptr);
}

bool SensorUndoCommand::HasInterfaceType(OrvikInterface* iface)
{
    return iface && iface->GetType() != 0;
}
