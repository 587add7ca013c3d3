/*
 * Turns the old sensor's channels into identities at construction and seats that sensor on them
 * again during undo, provided the derived redo has recorded it in mDisplacedSensor.
 */
#include "CrossPlatform/propertyadapters/commands/AddSensorAndMoveSensorToDisplacementListCommandBase.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

AddSensorAndMoveSensorToDisplacementListCommandBase::AddSensorAndMoveSensorToDisplacementListCommandBase(
    Korvel::IInterfaceChannel* channel, const QVector<Korvel::IInterfaceChannel*>& displacedChannels,
    int sensorId, bool addFlag)
    : AddSensorUndoCommand(channel, sensorId, addFlag)
    , mDisplacedChannels(ChannelIdentity::OfAll(displacedChannels))
{
}

void AddSensorAndMoveSensorToDisplacementListCommandBase::PutBackDisplacedSensor(
    OrvikInterface* iface, OrvikInterfaceChannel* channel)
{
    OrvikSensor* displaced = FindSensor(mDisplacedSensor);
    // Forgotten even when no sensor is found, so the next redo has to record it anew.
    mDisplacedSensor = QUuid();
    if (!displaced)
        return;
    QVector<Korvel::IInterfaceChannel*> channels;
    // FindAll is all or nothing: one lost channel sends the sensor to the single given channel.
    if (mDisplacedChannels.isEmpty() || !ChannelIdentity::FindAll(mDisplacedChannels, channels))
        channels = { channel };
    displaced->AttachToInterface(iface);
    Hub()->PlaceSensor(displaced, iface, channels);
}
