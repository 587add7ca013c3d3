/*
 * Clears the channel, lets the base redo add the sensor, and on undo takes the added sensor off
 * before the old one returns, without calling the base undo.
 */
#include "CrossPlatform/propertyadapters/commands/AddSensorFromDisplacementListCommand.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

namespace {

// "Add %1 from the displaced sensors".
constexpr int AddDisplacedSensorText = 10480;

} // namespace

AddSensorFromDisplacementListCommand::AddSensorFromDisplacementListCommand(
    Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag)
    : AddSensorUndoCommand(channel, sensorId, addFlag)
{
    setText(SensorListText(AddDisplacedSensorText, sensorId));
}

void AddSensorFromDisplacementListCommand::redo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found)
        return;
    // Only the id is kept, because undo looks the sensor up again. It leaves the channel before
    // the base redo, which looks up its targets afresh.
    if (OrvikSensor* held = channel->GetOrvikSensor()) {
        mDisplacedSensor = held->GetEUID();
        TakeOffChannel(iface, channel, false);
    }
    AddSensorUndoCommand::redo();
}

void AddSensorFromDisplacementListCommand::undo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found || IsBlockedForUndo(channel))
        return;
    if (IsProbeGroupId(mSensorId))
        channel->SetProbeType(mSavedProbe);
    else if (HasInterfaceType(iface))
        ReplaceOrTakeOff(iface, channel, sensor, true, true);
    // Comes after the step above, so that the added sensor is off the channel before the old one
    // returns.
    if (OrvikSensor* displaced = FindSensor(mDisplacedSensor))
        Hub()->RestoreSensor(displaced);
    mDisplacedSensor = QUuid();
}
