/*
 * Removes a sensor through the hub after a preparation that depends on its kind: port contents are
 * taken off a digital adapter, a default sensor is put on an adapted port, or the probes of a
 * locked sensor are saved. Undo restores the same sensor and then reverses that preparation. The
 * list of saved probes serves both the adapter and the locked sensor, which is unambiguous because
 * the branches exclude each other.
 */
#include "CrossPlatform/propertyadapters/commands/RemoveDisconnectedSensorUndoCmd.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

namespace {

constexpr int RemoveUsedSensorText = 10481;

} // namespace

RemoveDisconnectedSensorUndoCmd::RemoveDisconnectedSensorUndoCmd(
    Korvel::ISensor* sensor, Korvel::IInterfaceChannel* channel)
    : SensorUndoBase(sensor ? sensor->GetSensorID() : 0)
    , mChannel(ChannelIdentity::Of(channel))
{
    SetSensor(sensor);
    setText(ZResourceManager::GetString(RemoveUsedSensorText).arg(sensor ? sensor->GetName() : QString()));
}

void RemoveDisconnectedSensorUndoCmd::redo()
{
    if (!HasSensor())
        return;
    OrvikSensor* sensor = Sensor();
    OrvikInterfaceChannel* channel = mChannel.Find();
    // A null identity means that the command was made without a channel, which is allowed. Only a
    // channel that was named and can no longer be found drops the step.
    if (!sensor || (!mChannel.IsNull() && !channel)) {
        GiveUp(sensor ? "channel" : "sensor");
        return;
    }
    if (sensor->IsDigitalAdapter()) {
        TakePortsOff(sensor, mCompanions, mSavedProbes);
    } else if (sensor->IsAdapterSensor()) {
        const QVector<OrvikInterfaceChannel*> channels = sensor->GetOrvikChannels();
        OrvikInterface* owner = sensor->GetOrvikInterface();
        if (owner && !channels.isEmpty() && sensor->GetSensorID() != DefaultPortSensorId
            && InSensorGroup(sensor->GetSensorID(), AdapterSensorGroup)
            && channels.first()->GetKind() != OrvikInterfaceChannel::AnalogInput)
            owner->AddSensorToChannel(channels.first(), DefaultPortSensorId, false);
    } else if (sensor->IsLocked()) {
        for (OrvikInterfaceChannel* held : sensor->GetOrvikChannels()) {
            // The probe of each held channel is saved, but only the command's own channel is
            // cleared; without a channel none is.
            mSavedProbes.append(held->GetProbeType());
            if (held == channel)
                held->SetProbeType(0);
        }
    }
    Hub()->RemoveSensor(sensor, true, channel);
}

void RemoveDisconnectedSensorUndoCmd::undo()
{
    OrvikSensor* sensor = Sensor();
    OrvikInterfaceChannel* channel = mChannel.Find();
    if (!sensor || (!mChannel.IsNull() && !channel)) {
        GiveUp(sensor ? "channel" : "sensor");
        return;
    }
    OrvikSensor* held = channel ? channel->GetOrvikSensor() : nullptr;
    // A connected sensor of another id has taken the channel since, so it stays and nothing is
    // restored. A sensor of the same id does not stop the undo.
    if (held && held->GetSensorID() != sensor->GetSensorID() && held->IsConnected())
        return;
    // This acts only while the sensor is on the removed list, so it has to come before
    // RestoreSensor.
    ClearDefaultPortSensor(sensor);
    Hub()->RestoreSensor(sensor);
    if (sensor->IsDigitalAdapter()) {
        PutPortsBack(sensor, mCompanions, mSavedProbes, StaysRemovedId);
        return;
    }
    if (!sensor->IsLocked())
        return;
    const QVector<OrvikInterfaceChannel*> channels = sensor->GetOrvikChannels();
    // takeFirst uses the values up in the order redo appended them, so a probe already put back is
    // not applied again after the next redo.
    for (int input = 0; input < channels.size() && input < sensor->GetInputCount() && !mSavedProbes.isEmpty();
         ++input)
        channels[input]->SetProbeType(mSavedProbes.takeFirst());
}
