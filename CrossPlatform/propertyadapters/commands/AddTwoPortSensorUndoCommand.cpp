/*
 * Adds one sensor over several channels of an interface and gives them their probes back on undo.
 * The channel set is fixed at construction as identities, and a redo that seats the sensor
 * resolves it again before it changes a probe. The first such redo makes the sensor, later ones
 * have the manager restore it. A probe-group id takes a shorter path that only swaps the probe of
 * the dropped channel.
 */
#include "CrossPlatform/propertyadapters/commands/AddTwoPortSensorUndoCommand.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

AddTwoPortSensorUndoCommand::AddTwoPortSensorUndoCommand(
    Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag)
    : SensorUndoCommand(channel, sensorId, addFlag)
{
    setText(SensorListText(AddSensorTextId, sensorId));
    auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel);
    OrvikInterface* iface = own ? own->GetOrvikInterface() : nullptr;
    if (!iface)
        return;
    for (OrvikInterfaceChannel* taken : iface->GetChannelsForSensor(sensorId, own))
        mChannels.append(ChannelIdentity::Of(taken));
}

void AddTwoPortSensorUndoCommand::ClearChannelProbes()
{
    for (const ChannelIdentity& identity : qAsConst(mChannels)) {
        OrvikInterfaceChannel* channel = identity.Find();
        // With probes 12 and 0 on two empty channels, only the first is saved and cleared, so undo
        // writes 12 back to it and leaves the other alone.
        if (!channel || channel->GetOrvikSensor() || channel->GetProbeType() == 0)
            continue;
        mSavedProbes.insert(identity, channel->GetProbeType());
        channel->SetProbeType(0);
    }
}

void AddTwoPortSensorUndoCommand::redo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found || IsBlockedForRedo(channel))
        return;
    if (IsProbeGroupId(mSensorId)) {
        mSavedProbe = channel->GetProbeType();
        channel->SetProbeType(mSensorId);
        return;
    }
    QVector<Korvel::IInterfaceChannel*> channels;
    // One lost channel is enough to give up, since the sensor needs the whole set.
    if (!ChannelIdentity::FindAll(mChannels, channels)) {
        GiveUp("channel");
        return;
    }
    if (sensor) {
        // Has to run before the sensor returns, because channels that hold a sensor are skipped.
        ClearChannelProbes();
        Hub()->RestoreSensor(sensor);
        return;
    }
    // The record is copied so that a failed add can put it back as it was.
    const QMap<ChannelIdentity, int> savedBefore = mSavedProbes;
    ClearChannelProbes();
    sensor = iface->AddSensor(channels, mSensorId, mAddFlag, false);
    if (!sensor) {
        // The probes this step cleared come back: a failed add changes nothing.
        for (auto entry = mSavedProbes.cbegin(); entry != mSavedProbes.cend(); ++entry) {
            if (OrvikInterfaceChannel* cleared = entry.key().Find())
                cleared->SetProbeType(entry.value());
        }
        mSavedProbes = savedBefore;
        ReportFailedAdd();
        return;
    }
    SetSensor(sensor);
}

void AddTwoPortSensorUndoCommand::undo()
{
    auto [channel, iface, sensor, found] = FindTargets();
    if (!found || IsBlockedForUndo(channel))
        return;
    for (auto entry = mSavedProbes.cbegin(); entry != mSavedProbes.cend(); ++entry) {
        if (!mChannels.contains(entry.key()))
            continue;
        if (OrvikInterfaceChannel* saved = entry.key().Find())
            saved->SetProbeType(entry.value());
    }
    if (IsProbeGroupId(mSensorId)) {
        channel->SetProbeType(mSavedProbe);
        return;
    }
    if (HasInterfaceType(iface))
        TakeOffChannel(iface, channel, false);
}
