/*
 * Takes a sensor out of the hardware set-up and brings it back, working from recorded identities
 * instead of pointers. Of takes the record, and Displace and Restore look the sensor up afresh on
 * each call. The hide flag picks the pair of hub calls: unplug and place, or remove and restore.
 */
#include "CrossPlatform/timers/DisplacedSensor.h"

#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"

#include <QDebug>

DisplacedSensor DisplacedSensor::Of(Korvel::ISensor* sensor, bool hide)
{
    DisplacedSensor record;
    if (!sensor)
        return record;
    record.mHide = hide;
    record.mSensor = sensor->GetEUID();
    // A sensor without an interface leaves this id null; the rest of the record is still filled.
    if (Korvel::IInterface* iface = sensor->GetInterface())
        record.mInterface = iface->GetEUID();
    record.mChannels = ChannelIdentity::OfAll(sensor->GetChannels());
    return record;
}

bool DisplacedSensor::Displace() const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikSensor* sensor = SensorUndoBase::FindSensor(mSensor);
    if (!hub || !sensor) {
        qDebug().noquote() << QStringLiteral("A displaced sensor is gone; it is left alone");
        return false;
    }
    return mHide ? hub->UnplugSensor(sensor, true, nullptr) : hub->RemoveSensor(sensor, true, nullptr);
}

bool DisplacedSensor::Restore() const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikSensor* sensor = SensorUndoBase::FindSensor(mSensor);
    if (!hub || !sensor) {
        qDebug().noquote() << QStringLiteral("A displaced sensor is gone; it cannot come back");
        return false;
    }
    // A removed sensor comes back through the hub alone; the recorded interface and channels serve
    // hidden sensors.
    if (!mHide)
        return hub->RestoreSensor(sensor);
    Korvel::IInterface* iface = ChannelIdentity::FindInterface(mInterface);
    // If the recorded interface is not found, the one the sensor now reports is used, which may be
    // null.
    if (!iface)
        iface = sensor->GetInterface();
    QVector<Korvel::IInterfaceChannel*> channels;
    // Channels gone with their interface leave the sensor among the unconnected sensors.
    ChannelIdentity::FindAll(mChannels, channels);
    return hub->PlaceSensor(sensor, iface, channels);
}
