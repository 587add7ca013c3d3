/*
 * Replaces the sensor on a channel by another sensor or by a probe type, and reverses that in
 * undo. Redo first clears the channel and notes the old sensor's EUID, then switches the probe,
 * restores the sensor known from before or adds one for the first time. Undo takes the new one off
 * before the old one returns.
 */
#include "CrossPlatform/propertyadapters/commands/AddSensorAndMoveSensorToDisplacementListCommand.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

AddSensorAndMoveSensorToDisplacementListCommand::AddSensorAndMoveSensorToDisplacementListCommand(
    Korvel::IInterfaceChannel* channel, const QVector<Korvel::IInterfaceChannel*>& displacedChannels,
    int sensorId, bool addFlag)
    : AddSensorAndMoveSensorToDisplacementListCommandBase(channel, displacedChannels, sensorId, addFlag)
{
}

void AddSensorAndMoveSensorToDisplacementListCommand::redo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found || IsBlockedForRedo(channel))
        return;
    // Read before any step changes it: a photogate id sets the probe type further down, yet
    // AddFirstSensor needs the earlier value.
    const int probeBefore = channel->GetProbeType();
    if (OrvikSensor* old = channel->GetOrvikSensor()) {
        mDisplacedSensor = old->GetEUID();
        // A removable sensor is taken off through the target interface. One that is not goes
        // through its own interface, and if it has none, only the removal event is raised.
        if (old->CanRemove()) {
            TakeOffChannel(iface, channel, false);
        } else if (OrvikInterface* owner = old->GetOrvikInterface()) {
            // The interface announces the sensor removed as it takes it off.
            TakeOffChannel(owner, channel, true);
        } else {
            RaiseHubEvent(&OrvikHardware::OnSensorRemoved, old);
        }
    }
    // A probe group id makes no sensor: it only switches the channel's probe type. The type
    // replaced is kept in mSavedProbe for undo.
    if (IsProbeGroupId(mSensorId)) {
        mSavedProbe = channel->GetProbeType();
        channel->SetProbeType(mSensorId);
    } else if (sensor) {
        if (IsPhotogateId(mSensorId))
            channel->SetProbeType(TimingFamilyProbe);
        Hub()->RestoreSensor(sensor);
    } else {
        // Reached only while FindTargets gives no sensor; once one is found, redo takes the
        // restore branch above.
        CaptureReplacedSensor(channel);
        if (IsPhotogateId(mSensorId))
            channel->SetProbeType(TimingFamilyProbe);
        sensor = AddFirstSensor(iface, channel, probeBefore);
        if (!sensor) {
            // The old sensor goes back: a failed add leaves the set-up as it was.
            PutBackDisplacedSensor(iface, channel);
            return;
        }
    }
    // Not reached after a failed add, which has already returned, so the timer tool hears only of
    // a sensor that exists.
    if (IsPhotogateId(mSensorId) && sensor)
        TellDigitalTimerTool(sensor);
}

void AddSensorAndMoveSensorToDisplacementListCommand::undo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found || IsBlockedForUndo(channel))
        return;
    if (IsPhotogateId(mSensorId))
        channel->SetProbeType(0);
    // Follows the two kinds of redo: a probe group gets its saved type back, while a sensor is
    // taken off, provided the interface has a type.
    if (IsProbeGroupId(mSensorId))
        channel->SetProbeType(mSavedProbe);
    else if (HasInterfaceType(iface))
        ReplaceOrTakeOff(iface, channel, sensor, false, false);
    // Last in both cases, because the old sensor needs the channel that the new one has just left.
    PutBackDisplacedSensor(iface, channel);
}
