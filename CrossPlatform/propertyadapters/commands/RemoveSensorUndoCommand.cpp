/*
 * Removes a sensor or a bare probe and restores it on undo, with both steps starting from the same
 * target lookup. Redo clears the probe first, then empties a digital adapter's ports, and finally
 * either puts the default sensor on an adapted port or has the hub remove the sensor. Undo
 * restores the kept object, and for a digital adapter also what was on its ports.
 */
#include "CrossPlatform/propertyadapters/commands/RemoveSensorUndoCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

namespace {

// "Remove %1", its form for the motor ports of the Actuvo board, and "Remove Probe".
constexpr int RemoveSensorText = 10481;
constexpr int RemoveMotorPortText = 12731;
constexpr int RemoveProbeText = 10467;
constexpr int ActuvoType = 1057;

QString RemoveTextOf(Korvel::ISensor* sensor, Korvel::IInterfaceChannel* channel)
{
    if (!sensor)
        return ZResourceManager::GetString(RemoveProbeText);
    Korvel::IInterface* iface = channel ? channel->GetInterface() : nullptr;
    // Only channel numbers 0 and 1 of that board count as motor ports; its other channels get the
    // ordinary text.
    const bool motorPort = iface && iface->GetType() == ActuvoType
        && (channel->GetChannelNumber() == 0 || channel->GetChannelNumber() == 1);
    return ZResourceManager::GetString(motorPort ? RemoveMotorPortText : RemoveSensorText)
        .arg(sensor->GetName());
}

} // namespace

RemoveSensorUndoCommand::RemoveSensorUndoCommand(
    Korvel::ISensor* sensor, Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag)
    : SensorUndoCommand(channel, sensorId, addFlag)
{
    SetSensor(sensor);
    setText(RemoveTextOf(sensor, channel));
}

// Looks the targets up afresh for each step. A sensor without a channel still counts as found, and
// so does a channel without a sensor; with neither, the command gives up and mFound is not set.
SensorUndoCommand::Targets RemoveSensorUndoCommand::FindRemovalTargets()
{
    // A sensor is removed from wherever it is; a probe needs its channel.
    Targets targets;
    targets.mChannel = mChannel.Find();
    targets.mInterface = targets.mChannel ? targets.mChannel->GetOrvikInterface() : nullptr;
    if (!FindOwnSensor(targets.mSensor))
        return targets;
    if (!targets.mSensor && !targets.mChannel) {
        GiveUp("channel");
        return targets;
    }
    targets.mFound = true;
    return targets;
}

void RemoveSensorUndoCommand::redo()
{
    // The names bind to the members of Targets in declaration order, so reordering that struct
    // would change their meaning here and in undo.
    auto [channel, iface, sensor, found] = FindRemovalTargets();
    if (!found)
        return;
    // This comes before the sensor test because for a bare probe it is the whole step.
    if ((IsProbeGroupId(mSensorId) || IsPhotogateId(mSensorId)) && channel)
        channel->SetProbeType(0);
    if (!sensor)
        return;
    // The ports are emptied while the adapter is still in place, because their list is obtained
    // from its port assignments.
    if (sensor->IsDigitalAdapter())
        TakePortsOff(sensor, mCompanions, mSavedProbes);
    if (!sensor->IsDigitalAdapter() && sensor->IsAdapterSensor()) {
        if (channel && iface && sensor->GetSensorID() != DefaultPortSensorId
            && InSensorGroup(sensor->GetSensorID(), AdapterSensorGroup)
            && channel->GetKind() != OrvikInterfaceChannel::AnalogInput) {
            // The port gets the default sensor 221 in its place.
            iface->AddSensorToChannel(channel, DefaultPortSensorId, false);
            return;
        }
    }
    // The sensor is taken off the channel directly only when the hub answers false.
    if (Hub()->RemoveSensor(sensor, true, channel))
        return;
    if (HasInterfaceType(iface))
        TakeOffChannel(iface, channel, false);
}

void RemoveSensorUndoCommand::undo()
{
    auto [channel, iface, sensor, found] = FindRemovalTargets();
    if (!found)
        return;
    OrvikSensor* held = channel ? channel->GetOrvikSensor() : nullptr;
    if (sensor && held && held->GetSensorID() != sensor->GetSensorID() && held->IsConnected())
        return;
    // The sensor id doubles as the probe type, so no saved value is needed to put the probe back.
    if ((IsProbeGroupId(mSensorId) || IsPhotogateId(mSensorId)) && channel)
        channel->SetProbeType(mSensorId);
    if (!sensor)
        return;
    if (sensor->IsDigitalAdapter()) {
        Hub()->RestoreSensor(sensor);
        // With 0 as the skipped id, a companion of id 21132 comes back here, whereas
        // RemoveDisconnectedSensorUndoCmd leaves it removed.
        PutPortsBack(sensor, mCompanions, mSavedProbes, 0);
        return;
    }
    // The default sensor that redo may have put on the port has to go before the removed one
    // returns to it.
    ClearDefaultPortSensor(sensor);
    // A sensor that is not kept any more is not replaced by a new one of its id: the set-up stays.
    if (!Hub()->RestoreSensor(sensor))
        qDebug().noquote() << QStringLiteral(
            "Undo of \"%1\": the sensor is not kept for undo; nothing is restored")
                                  .arg(text());
}
