/*
 * Swaps two sensors on one channel, with the unconnected sensors as the place for whichever is off
 * it. Redo moves the old sensor out by a path that depends on its interface, then sets the probe,
 * places the known sensor or makes a new one. Undo takes the added sensor off before the old one
 * returns.
 */
#include "CrossPlatform/propertyadapters/commands/AddUsedSensorAndMoveUsedSensorToDisplacementListCommand.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

AddUsedSensorAndMoveUsedSensorToDisplacementListCommand::
    AddUsedSensorAndMoveUsedSensorToDisplacementListCommand(Korvel::IInterfaceChannel* channel,
        const QVector<Korvel::IInterfaceChannel*>& displacedChannels, int sensorId, bool addFlag)
    : AddSensorAndMoveSensorToDisplacementListCommandBase(channel, displacedChannels, sensorId, addFlag)
{
}

void AddUsedSensorAndMoveUsedSensorToDisplacementListCommand::redo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found)
        return;
    OrvikSensor* old = channel->GetOrvikSensor();
    if (!old)
        return;
    mDisplacedSensor = old->GetEUID();
    // Read now, because the detaching below cuts the link to the interface.
    OrvikInterface* owner = old->GetOrvikInterface();
    if (owner && owner->GetType() == TolvaneDigitalInterface::InterfaceType) {
        TakeOffChannel(Hub()->GetTolvaneDigitalInterface(false), channel, true);
    } else {
        // Off its channels, so that it sits in the unconnected list alone; the interface announces it
        // removed.
        if (owner)
            TakeOffChannel(owner, channel, true);
        old->AttachToInterface(nullptr);
        Hub()->AddToUnconnectedList(old);
    }
    if (IsProbeGroupId(mSensorId)) {
        mSavedProbe = channel->GetProbeType();
        channel->SetProbeType(mSensorId);
    } else if (sensor) {
        Hub()->PlaceSensor(sensor, iface, { channel });
    } else {
        CaptureReplacedSensor(channel);
        // No probe was changed on this path, so the current one is the value to restore. If the
        // add fails the old sensor is put back at once, so that the channel is not left empty.
        if (!AddFirstSensor(iface, channel, channel->GetProbeType()))
            PutBackDisplacedSensor(iface, channel);
    }
}

void AddUsedSensorAndMoveUsedSensorToDisplacementListCommand::undo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found)
        return;
    if (IsProbeGroupId(mSensorId))
        channel->SetProbeType(mSavedProbe);
    else if (HasInterfaceType(iface))
        ReplaceOrTakeOff(iface, channel, sensor, false, true);
    // Last, so that the added sensor has left the channel first; it also clears mDisplacedSensor,
    // which the next redo sets again.
    PutBackDisplacedSensor(iface, channel);
}
