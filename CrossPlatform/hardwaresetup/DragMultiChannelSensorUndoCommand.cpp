#include "CrossPlatform/hardwaresetup/DragMultiChannelSensorUndoCommand.h"

#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

namespace {

// The sensor takes the port as one more of its ports, with the probe when there is one.
void AddPort(Korvel::ISensor* sensor, Korvel::IInterfaceChannel* channel, int probe)
{
    channel->SetSensor(sensor);
    if (probe)
        channel->SetProbeType(probe);
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    auto* port = dynamic_cast<OrvikInterfaceChannel*>(channel);
    if (own && port) {
        QVector<OrvikInterfaceChannel*> channels = own->GetOrvikChannels();
        channels.append(port);
        own->SetChannels(channels);
    }
}

} // namespace

DragMultiChannelSensorUndoCommand::DragMultiChannelSensorUndoCommand(
    Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : DragDropSensorUndoCommandBase(from, to)
{
    SetSensorText(11938, 11937);
}

bool DragMultiChannelSensorUndoCommand::LearnChannels()
{
    Korvel::ISensor* sensor = mFromChannel->GetSensor();
    const QVector<Korvel::IInterfaceChannel*> source = mFromChannel->GetInterface()->GetChannels();
    for (int index = source.indexOf(mFromChannel) + 1; index > 0 && index < source.size(); ++index) {
        if (source[index]->GetSensor() == sensor)
            mSourceExtraChannels.append(source[index]);
    }
    const QVector<Korvel::IInterfaceChannel*> target = mToChannel->GetInterface()->GetChannels();
    const int first = target.indexOf(mToChannel);
    // Every port the sensor occupies must exist and be free on the target side: a sensor put on
    // fewer ports than it reads from would measure from the wrong ones.
    if (first < 0 || first + mSourceExtraChannels.size() >= target.size())
        return !Refuse("too few ports after the target");
    for (int j = 0; j <= mSourceExtraChannels.size(); ++j) {
        if (target[first + j]->GetSensor())
            return !Refuse("a target port is taken");
        if (j > 0)
            mTargetExtraChannels.append(target[first + j]);
    }
    return true;
}

void DragMultiChannelSensorUndoCommand::redo()
{
    if (isObsolete())
        return;
    if (mFirstRedo) {
        mFirstRedo = false;
        if (!IsSensorMovePossible() && Refuse("no sensor, or not another port of its interface"))
            return;
        if (!LearnChannels())
            return;
    }
    Korvel::ISensor* sensor = mFromChannel->GetSensor();
    MoveSensor(mFromChannel, mToChannel);
    for (Korvel::IInterfaceChannel* channel : qAsConst(mTargetExtraChannels))
        AddPort(sensor, channel, mToChannel->GetProbeType());
    for (Korvel::IInterfaceChannel* channel : qAsConst(mSourceExtraChannels))
        ClearChannel(channel);
    ClearChannel(mFromChannel);
    AnnounceChannel(mToChannel);
}

void DragMultiChannelSensorUndoCommand::undo()
{
    if (isObsolete())
        return;
    Korvel::ISensor* sensor = mToChannel->GetSensor();
    MoveSensor(mToChannel, mFromChannel);
    for (Korvel::IInterfaceChannel* channel : qAsConst(mSourceExtraChannels))
        AddPort(sensor, channel, mFromChannel->GetProbeType());
    for (Korvel::IInterfaceChannel* channel : qAsConst(mTargetExtraChannels))
        ClearChannel(channel);
    ClearChannel(mToChannel);
    AnnounceChannel(mFromChannel);
}
