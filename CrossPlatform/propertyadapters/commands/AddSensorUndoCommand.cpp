/*
 * Seats one sensor on a channel, or only changes the channel's probe, and reverses it. Redo clears
 * a non-zero probe first, then takes one of three ways: a probe-group id becomes the probe, a
 * known sensor is placed again, or a new one is made and recorded for later redos. Undo goes
 * through the companion, the probe and the sensor, in that order. Saved probe values and sensor
 * ids pass from redo to undo through the members, so undo relies on a redo before it.
 */
#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

namespace {

// The ids whose first add sets the timing probe without keeping the channel's old one.
bool SetsTimingProbeUnsaved(int sensorId)
{
    return SensorUndoBase::IsGatePairId(sensorId) || sensorId == 21034 || sensorId == 21035;
}

} // namespace

AddSensorUndoCommand::AddSensorUndoCommand(Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag)
    : SensorUndoCommand(channel, sensorId, addFlag)
{
    setText(SensorListText(AddSensorTextId, sensorId));
}

void AddSensorUndoCommand::redo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found || IsBlockedForRedo(channel))
        return;
    const int probeBefore = channel->GetProbeType();
    if (probeBefore != 0) {
        // Undo writes this value back. With a probe of 5 on the channel, 5 is kept here and the
        // channel goes to 0; with 0 from the start the member stays -1, which tells undo that
        // nothing was cleared.
        mClearedProbe = probeBefore;
        channel->SetProbeType(0);
    }
    if (IsProbeGroupId(mSensorId)) {
        // The probe the channel had before the drop, which undo puts back.
        mSavedProbe = probeBefore;
        channel->SetProbeType(mSensorId);
    } else if (sensor) {
        mSavedProbe = channel->GetProbeType();
        if (mSensorId == ContactSwitchId)
            channel->SetProbeType(ContactSwitchId);
        else if (IsPhotogateId(mSensorId))
            channel->SetProbeType(TimingFamilyProbe);
        if (Hub()->IsSensorRegistered(mSensorUuid, sensor))
            Hub()->PlaceSensor(sensor, iface, { channel });
        if (IsGatePairId(mSensorId))
            AddCompanionSensor(GateCompanionId);
    } else {
        // Must be read before the add, while the channel still holds the sensor that is about to
        // be replaced.
        CaptureReplacedSensor(channel);
        if (IsPhotogateId(mSensorId)) {
            mSavedProbe = channel->GetProbeType();
            channel->SetProbeType(mSensorId == ContactSwitchId ? ContactSwitchId : TimingFamilyProbe);
        } else if (SetsTimingProbeUnsaved(mSensorId)) {
            channel->SetProbeType(TimingFamilyProbe);
        }
        // Gets probeBefore and not the current probe, which the steps above may have set to 0 or
        // to the timing probe; a failed add must restore the value from before all of them.
        sensor = AddFirstSensor(iface, channel, probeBefore);
        if (!sensor)
            return;
        if (IsGatePairId(mSensorId))
            AddCompanionSensor(GateCompanionId);
    }
    if (IsPhotogateId(mSensorId) && sensor)
        TellDigitalTimerTool(sensor);
}

void AddSensorUndoCommand::undo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found || IsBlockedForUndo(channel))
        return;
    // Comes before the probe is restored, because it sets the channel's probe to 0 and would wipe
    // the restored value. It also asks for the sensor's ports, so it runs before the sensor is
    // taken off.
    if (!mCompanionSensor.isNull())
        RemoveCompanionSensor();
    if (mClearedProbe == -1) {
        if (IsPhotogateId(mSensorId))
            channel->SetProbeType(0);
    } else {
        channel->SetProbeType(mClearedProbe);
    }
    // No sensor was added for such an id, so undo ends with the probe.
    if (IsProbeGroupId(mSensorId)) {
        channel->SetProbeType(mSavedProbe);
        return;
    }
    if (HasInterfaceType(iface))
        ReplaceOrTakeOff(iface, channel, sensor, true, false);
}

void AddSensorUndoCommand::CaptureReplacedSensor(OrvikInterfaceChannel* channel)
{
    OrvikSensor* held = channel->GetOrvikSensor();
    if (InSensorGroup(mSensorId, AdapterSensorGroup)
        && channel->GetKind() != OrvikInterfaceChannel::AnalogInput && held
        && held->GetSensorID() == DefaultPortSensorId)
        mReplacedSensor = held->GetEUID();
}

OrvikSensor* AddSensorUndoCommand::AddFirstSensor(
    OrvikInterface* iface, OrvikInterfaceChannel* channel, int probeBefore)
{
    OrvikSensor* sensor = iface->AddSensor({ channel }, mSensorId, mAddFlag, false);
    if (!sensor) {
        channel->SetProbeType(probeBefore);
        ReportFailedAdd();
        return nullptr;
    }
    SetSensor(sensor);
    return sensor;
}

void AddSensorUndoCommand::ReplaceOrTakeOff(OrvikInterface* iface, OrvikInterfaceChannel* channel,
    OrvikSensor* sensor, bool onlyWhenReplaced, bool toUnconnected)
{
    // Without onlyWhenReplaced, a sensor of the adapter group on this interface type is swapped in
    // any case; with it, a swap also needs a sensor recorded by CaptureReplacedSensor, and
    // otherwise the added one is just taken off.
    const bool replaces = sensor && (!onlyWhenReplaced || !mReplacedSensor.isNull())
        && InSensorGroup(sensor->GetSensorID(), AdapterSensorGroup) && iface->IsTolvaneType();
    if (replaces)
        iface->ReplaceSensor(channel, FindSensor(mReplacedSensor), true);
    else
        TakeOffChannel(iface, channel, toUnconnected);
}

void AddSensorUndoCommand::AddCompanionSensor(int companionId)
{
    OrvikSensor* sensor = Sensor();
    TolvaneDigitalInterface* adapters = Hub()->GetTolvaneDigitalInterface(false);
    const QVector<OrvikInterfaceChannel*> ports
        = sensor ? adapters->GetPortAssignments(sensor) : QVector<OrvikInterfaceChannel*>();
    // A missing sensor gives an empty list and ends here too, as the companion needs two ports.
    if (ports.size() < 2)
        return;
    ports[0]->SetProbeType(TimingFamilyProbe);
    ports[1]->SetProbeType(TimingFamilyProbe);
    const QVector<Korvel::IInterfaceChannel*> channels { ports[0], ports[1] };
    // RemoveCompanionSensor leaves the id recorded, so a redo after an undo looks for the same
    // companion.
    OrvikSensor* companion = FindSensor(mCompanionSensor);
    if (companion) {
        if (OrvikInterfaceChannel* channel = mChannel.Find())
            channel->SetProbeType(TimingFamilyProbe);
        Hub()->PlaceSensor(companion, adapters, channels);
    } else {
        // A companion the manager no longer holds is made afresh.
        companion = adapters->AddSensor(channels, companionId, false, false);
        mCompanionSensor = UuidOf(companion);
    }
    if (!companion)
        return;
    companion->AttachToInterface(adapters);
    TellDigitalTimerTool(companion);
}

void AddSensorUndoCommand::RemoveCompanionSensor()
{
    OrvikSensor* companion = FindSensor(mCompanionSensor);
    OrvikSensor* sensor = Sensor();
    TolvaneDigitalInterface* adapters = Hub()->FindTolvaneDigitalInterface();
    if (!companion || !sensor || !adapters)
        return;
    const QVector<OrvikInterfaceChannel*> ports = adapters->GetPortAssignments(sensor);
    if (ports.size() < 2)
        return;
    ports[0]->SetProbeType(0);
    ports[1]->SetProbeType(0);
    if (OrvikInterfaceChannel* channel = mChannel.Find())
        channel->SetProbeType(0);
    Hub()->RemoveSensor(companion, true, ports[0]);
}
