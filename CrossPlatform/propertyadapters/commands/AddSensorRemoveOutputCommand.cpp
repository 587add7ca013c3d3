/*
 * Swaps a channel's output for a sensor and back. The first redo makes the sensor and records it,
 * later redos seat the same one, and undo reverses the swap. The output is switched off only after
 * the sensor has been added or placed, so a failed add leaves it on.
 */
#include "CrossPlatform/propertyadapters/commands/AddSensorRemoveOutputCommand.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

AddSensorRemoveOutputCommand::AddSensorRemoveOutputCommand(
    Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag)
    : SensorUndoCommand(channel, sensorId, addFlag)
    , mHasOutput(channel && channel->GetOutput())
{
    setText(SensorListText(AddSensorTextId, sensorId));
}

void AddSensorRemoveOutputCommand::redo()
{
    if (!mHasOutput)
        return;
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found)
        return;
    // The output seen at construction can be gone by the time of a redo; there is then nothing to
    // swap, and the command gives up.
    if (!channel->GetOutput()) {
        GiveUp("output");
        return;
    }
    if (!sensor) {
        sensor = iface->AddSensor({ channel }, mSensorId, mAddFlag, false);
        // No message for this add, as before; but an add that made nothing leaves the output on and
        // no entry on the stack.
        if (!sensor) {
            GiveUp("sensor it was to add");
            return;
        }
        SetSensor(sensor);
        channel->DetachOutput();
        if (IsPhotogateId(mSensorId))
            channel->SetProbeType(ContactSwitchId);
        return;
    }
    Hub()->PlaceSensor(sensor, iface, { channel });
    if (IsPhotogateId(mSensorId))
        channel->SetProbeType(ContactSwitchId);
    channel->DetachOutput();
}

void AddSensorRemoveOutputCommand::undo()
{
    // Without a sensor recorded by redo no output was switched off, so undo must not attach one.
    if (!HasSensor())
        return;
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found)
        return;
    TakeOffChannel(iface, channel, false);
    channel->AttachOutput();
    if (IsPhotogateId(mSensorId))
        channel->SetProbeType(0);
}
