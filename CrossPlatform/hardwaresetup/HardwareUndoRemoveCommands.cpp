/*
 * Takes an interface out together with the sensors named by the caller and puts them back on undo.
 * The constructor turns the caller's pointers into identities, and each redo or undo turns them
 * back into objects through FindSensorChannels. Photogate timers get a separate pass in both
 * directions, because the probe types of their channels are saved in redo and written back in
 * undo. Both passes walk mSensorChannels in the same order, which is what matches the flat probe
 * list to its channels.
 */
#include "CrossPlatform/hardwaresetup/HardwareUndoRemoveCommands.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QMessageLogger>

namespace {

// A sensor that an earlier redo removed is found by the second lookup, so undo can get it back.
OrvikSensor* FindKnownSensor(OrvikHardware& hub, const QUuid& euid)
{
    if (euid.isNull())
        return nullptr;
    if (auto* sensor = dynamic_cast<OrvikSensor*>(hub.FindSensorByEuid(euid)))
        return sensor;
    return hub.FindRemovedSensor(euid);
}

} // namespace

// A null interface gives an empty name and a null identity, and null sensor keys are skipped.
HardwareUndoRemoveCommands::HardwareUndoRemoveCommands(
    Korvel::IInterface* iface, const SensorChannelMap& sensorChannels)
    : HardwareUndoCommands(ZResourceManager::GetString(Text).arg(iface ? iface->GetName() : QString()))
    , mInterface(iface ? iface->GetEUID() : QUuid())
{
    for (auto entry = sensorChannels.cbegin(); entry != sensorChannels.cend(); ++entry) {
        if (entry.key())
            mSensorChannels.append({ entry.key()->GetEUID(), ChannelIdentity::OfAll(entry.value()) });
    }
}

HardwareUndoRemoveCommands::SensorChannelMap HardwareUndoRemoveCommands::FindSensorChannels() const
{
    SensorChannelMap found;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return found;
    for (const SensorPlace& place : mSensorChannels) {
        OrvikSensor* sensor = FindKnownSensor(*hub, place.mSensor);
        if (!sensor)
            continue;
        QVector<Korvel::IInterfaceChannel*> channels;
        ChannelIdentity::FindAll(place.mChannels, channels, true);
        // A sensor is entered even when none of its channels was found, then with an empty list.
        found.insert(sensor, channels);
    }
    return found;
}

void HardwareUndoRemoveCommands::redo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikInterface* iface = hub ? ChannelIdentity::FindInterface(mInterface, true) : nullptr;
    if (!iface)
        return;
    // Starts afresh, so that repeated redos do not pile up entries.
    mSavedProbes.clear();
    // Taken before the loop removes the photogate timers, so the map passed on below still
    // includes them.
    const SensorChannelMap sensors = FindSensorChannels();
    for (const SensorPlace& place : qAsConst(mSensorChannels)) {
        OrvikSensor* sensor = FindKnownSensor(*hub, place.mSensor);
        if (!sensor || !sensor->IsPhotogateTimer())
            continue;
        const QVector<Korvel::IInterfaceChannel*> channels = sensor->GetChannels();
        // A null channel is saved as 0 to keep one entry per channel: probes 5 and 7 around a null
        // channel give 5, 0, 7.
        for (Korvel::IInterfaceChannel* channel : channels)
            mSavedProbes.append(channel ? channel->GetProbeType() : 0);
        // A failed removal is logged and the loop goes on with the next sensor.
        if (!hub->RemoveSensor(sensor, true, nullptr))
            qWarning("Photogate timer %s could not be removed with its interface",
                qUtf8Printable(sensor->GetName()));
    }
    hub->RemoveInterfaceWithSensors(iface, sensors, true);
}

void HardwareUndoRemoveCommands::undo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikInterface* iface = hub ? ChannelIdentity::FindInterface(mInterface, true) : nullptr;
    if (!iface)
        return;
    // The interface and its sensors come back first, since the probe types are written to the
    // channels the sensors are on afterwards.
    hub->RestoreInterface(iface, FindSensorChannels());
    for (const SensorPlace& place : qAsConst(mSensorChannels)) {
        OrvikSensor* sensor = FindKnownSensor(*hub, place.mSensor);
        if (!sensor || !sensor->IsPhotogateTimer())
            continue;
        hub->RestoreSensor(sensor);
        for (Korvel::IInterfaceChannel* channel : sensor->GetChannels()) {
            if (mSavedProbes.isEmpty())
                break;
            // Taken before the null test, so a null channel uses up its entry too: with 5, 0, 7
            // the third channel still gets 7.
            const int probe = mSavedProbes.takeFirst();
            if (channel)
                channel->SetProbeType(probe);
        }
    }
    mSavedProbes.clear();
}
