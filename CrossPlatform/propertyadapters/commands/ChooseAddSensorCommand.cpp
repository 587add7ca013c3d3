/*
 * Turns a sensor id dropped on a channel into one undo command. The facts of the drop are first
 * read from the hardware manager and the datasheet catalogue into a plain struct, then a rule that
 * touches no hardware picks a command kind with its add flag, and the factory builds that command.
 * The factory reads the channel a second time for the sensors and channels it hands over, so
 * reading, choosing and building have to happen on the same hardware state.
 */
#include "CrossPlatform/propertyadapters/commands/ChooseAddSensorCommand.h"

#include "CrossPlatform/propertyadapters/commands/AddConflictingTimerUndoCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorAndMoveSensorToDisplacementListCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorFromDisplacementListCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorRemoveOutputCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddTwoPortSensorUndoCommand.h"
#include "CrossPlatform/propertyadapters/commands/AddUsedSensorAndMoveUsedSensorToDisplacementListCommand.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

namespace {

// The channel that times in pair with the channel: the next one on an interface of type 0, the one
// before on the adapter interface (type 1); none elsewhere.
OrvikInterfaceChannel* TimingPartnerOf(OrvikInterfaceChannel* channel)
{
    OrvikInterface* iface = channel ? channel->GetOrvikInterface() : nullptr;
    if (!iface)
        return nullptr;
    const QVector<OrvikInterfaceChannel*>& channels = iface->GetOrvikChannels();
    const int position = channels.indexOf(channel);
    // QVector::value gives null for an index outside the list, so the last channel of a type 0
    // interface has no partner: with two channels, position 1 asks for index 2.
    if (iface->GetType() == 0)
        return channels.value(position + 1);
    // Here the pair is looked up backwards; position 0 asks for index -1, which value() also
    // answers with null.
    if (iface->GetType() == 1)
        return channels.value(position - 1);
    return nullptr;
}

// Lists channels only for a sensor with more than one input that still has an interface. For an
// empty channel or a sensor with one input the displacing commands receive an empty list.
QVector<Korvel::IInterfaceChannel*> DisplacedChannelsOf(OrvikSensor* held)
{
    if (held && held->GetInputCount() > 1 && held->GetInterface())
        return held->GetChannels();
    return {};
}

} // namespace

// The tests run from the most special case to the plain one and the first match wins, so their
// order is part of the rule. A drop that has a timing conflict and also an unconnected sensor of
// the id gives AddConflictingTimer.
AddSensorCommandChoice ChooseAddSensorCommand(const AddSensorDrop& drop)
{
    using Kind = AddSensorCommandKind;
    if (drop.mConflictingTimingPair)
        return { Kind::AddConflictingTimer, true, false };
    if (drop.mDisplacedSensorOfId) {
        // The unconnected sensor can simply take the channel when nothing is there or what is
        // there may be removed. Otherwise the two change places, the one case with a false add
        // flag.
        if (drop.mChannelEmpty || drop.mChannelSensorDeletable)
            return { Kind::AddFromDisplacementList, true, false };
        return { Kind::AddUsedAndDisplaceUsed, false, true };
    }
    // Whether the held sensor is deletable plays no part here: without an unconnected sensor of
    // the id, a deletable one is displaced too.
    if (!drop.mChannelEmpty)
        return { Kind::AddAndDisplace, true, true };
    // The channel is empty from here on. Inputs are tested before the output, so a sensor with 2
    // inputs dropped on a channel with an enabled output gives AddTwoPortSensor, not
    // AddSensorRemoveOutput.
    if (drop.mNumInputs > 1)
        return { Kind::AddTwoPortSensor, true, false };
    if (drop.mEnabledOutput)
        return { Kind::AddSensorRemoveOutput, true, false };
    return { Kind::AddSensor, true, false };
}

AddSensorDrop ReadAddSensorDrop(Korvel::IInterfaceChannel* face, int sensorId)
{
    AddSensorDrop drop;
    auto* channel = dynamic_cast<OrvikInterfaceChannel*>(face);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // The untouched defaults describe an empty channel, one input and no conflict, which the rule
    // turns into a plain AddSensor.
    if (!channel || !hub)
        return drop;
    OrvikSensor* held = channel->GetOrvikSensor();
    drop.mDisplacedSensorOfId = hub->IsUnconnectedSensorId(sensorId);
    drop.mChannelEmpty = !held;
    drop.mChannelSensorDeletable = held && held->CanRemove();
    bool read = false;
    const int inputs = ZDatasheetCatalog::Instance()
                           .GetSensorAttribute(sensorId, QStringLiteral("NumInputs"))
                           .toInt(&read);
    // A missing or non-numeric attribute counts as one input, so an unknown id is not taken for a
    // two-port sensor.
    drop.mNumInputs = read ? inputs : 1;
    Korvel::IOutput* output = channel->GetOutput();
    drop.mEnabledOutput = output && output->IsEnabled();
    OrvikInterfaceChannel* partner = TimingPartnerOf(channel);
    OrvikSensor* onPartner = partner ? partner->GetOrvikSensor() : nullptr;
    // Dropping the id of a sensor that already spans both channels of the pair is no conflict. The
    // objects are compared, not just the ids, so two separate sensors of the same id on the two
    // channels still conflict.
    const bool alreadyThere = held && held->GetSensorID() == sensorId && held == onPartner;
    drop.mConflictingTimingPair = onPartner && !alreadyThere;
    return drop;
}

QUndoCommand* MakeAddSensorCommand(Korvel::IInterfaceChannel* face, int sensorId, bool timingPairs)
{
    auto* channel = dynamic_cast<OrvikInterfaceChannel*>(face);
    if (!channel)
        return nullptr;
    AddSensorDrop drop = ReadAddSensorDrop(channel, sensorId);
    // The conflict is masked before the rule runs, so without timing pairs the drop falls through
    // to the kinds that look at this channel alone.
    drop.mConflictingTimingPair = drop.mConflictingTimingPair && timingPairs;
    const AddSensorCommandChoice choice = ChooseAddSensorCommand(drop);
    OrvikSensor* held = channel->GetOrvikSensor();
    const QVector<Korvel::IInterfaceChannel*> displaced = DisplacedChannelsOf(held);
    switch (choice.mKind) {
    case AddSensorCommandKind::AddConflictingTimer: {
        auto* command = new AddConflictingTimerUndoCommand(channel, sensorId, choice.mAddFlag);
        OrvikInterfaceChannel* partner = TimingPartnerOf(channel);
        OrvikSensor* onPartner = partner ? partner->GetOrvikSensor() : nullptr;
        // The conflict needs a sensor on the partner only, so held is null when the target channel
        // itself is empty.
        command->AddConflictingSensor(held, SensorUndoBase::HasRecordedData(held));
        // One sensor that covers both channels is registered once.
        if (onPartner != held)
            command->AddConflictingSensor(onPartner, SensorUndoBase::HasRecordedData(onPartner));
        return command;
    }
    case AddSensorCommandKind::AddFromDisplacementList:
        return new AddSensorFromDisplacementListCommand(channel, sensorId, choice.mAddFlag);
    case AddSensorCommandKind::AddUsedAndDisplaceUsed:
        return new AddUsedSensorAndMoveUsedSensorToDisplacementListCommand(
            channel, displaced, sensorId, choice.mAddFlag);
    case AddSensorCommandKind::AddAndDisplace:
        return new AddSensorAndMoveSensorToDisplacementListCommand(
            channel, displaced, sensorId, choice.mAddFlag);
    case AddSensorCommandKind::AddTwoPortSensor:
        return new AddTwoPortSensorUndoCommand(channel, sensorId, choice.mAddFlag);
    case AddSensorCommandKind::AddSensorRemoveOutput:
        return new AddSensorRemoveOutputCommand(channel, sensorId, choice.mAddFlag);
    case AddSensorCommandKind::AddSensor:
        break;
    }
    return new AddSensorUndoCommand(channel, sensorId, choice.mAddFlag);
}
