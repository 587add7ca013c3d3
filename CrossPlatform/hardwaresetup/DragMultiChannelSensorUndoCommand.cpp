/*
 * Carries a sensor and its further ports to another place and back. The first redo learns the
 * further ports on both sides; each step then finds them again from the stored identities. Both
 * directions keep one order: find and check the ports, move the first port, add the further ones,
 * clear those left behind, announce the new first port. A failed check returns before a port is
 * changed.
 */
#include "CrossPlatform/hardwaresetup/DragMultiChannelSensorUndoCommand.h"

#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <utility>

namespace {

// The sensor takes the port as one more of its ports, with the probe when there is one.
void AddPort(Korvel::ISensor* sensor, Korvel::IInterfaceChannel* channel, int probe)
{
    channel->SetSensor(sensor);
    // Zero means no probe; the port then keeps the probe type it has.
    if (probe)
        channel->SetProbeType(probe);
    // The sensor's own port list grows only when both casts succeed; otherwise the port gets the
    // sensor and probe and no list is touched.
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
    SetSensorText(from, 11938, 11937);
}

bool DragMultiChannelSensorUndoCommand::LearnChannels(const Ports& ports)
{
    Korvel::ISensor* sensor = ports.mFrom->GetSensor();
    QVector<Korvel::IInterfaceChannel*> sourceExtra;
    const QVector<Korvel::IInterfaceChannel*> source = ports.mFrom->GetInterface()->GetChannels();
    // For an unlisted port indexOf gives -1, the walk would start at 0, and the index > 0 test
    // ends it at once. Ports before mFrom are not looked at, so mFrom has to be the sensor's first
    // port.
    for (int index = source.indexOf(ports.mFrom) + 1; index > 0 && index < source.size(); ++index) {
        if (source[index]->GetSensor() == sensor)
            sourceExtra.append(source[index]);
    }
    const QVector<Korvel::IInterfaceChannel*> target = ports.mTo->GetInterface()->GetChannels();
    // With two further ports and four target ports, first = 1 gives 1 + 2 = 3 and fits on ports 1
    // to 3; first = 2 gives 4 and is refused.
    const int first = target.indexOf(ports.mTo);
    // Every port the sensor occupies must exist and be free on the target side: a sensor put on
    // fewer ports than it reads from would measure from the wrong ones.
    if (first < 0 || first + sourceExtra.size() >= target.size())
        return !Refuse("too few ports after the target");
    QVector<Korvel::IInterfaceChannel*> targetExtra;
    // Step 0 is the target port itself, checked but not listed as a further port. A port held by
    // the moving sensor counts as taken too, so a sensor on ports 0 and 1 cannot be moved to start
    // at 1.
    for (int j = 0; j <= sourceExtra.size(); ++j) {
        if (target[first + j]->GetSensor())
            return !Refuse("a target port is taken");
        if (j > 0)
            targetExtra.append(target[first + j]);
    }
    mSourceExtraChannels = ChannelIdentity::OfAll(sourceExtra);
    mTargetExtraChannels = ChannelIdentity::OfAll(targetExtra);
    return true;
}

bool DragMultiChannelSensorUndoCommand::FindExtraChannels(
    QVector<Korvel::IInterfaceChannel*>& source, QVector<Korvel::IInterfaceChannel*>& target)
{
    // Both lists are found before the caller changes a port, so one missing port stops the whole
    // step instead of half of it.
    if (ChannelIdentity::FindAll(mSourceExtraChannels, source)
        && ChannelIdentity::FindAll(mTargetExtraChannels, target))
        return true;
    return !Refuse("a further port is gone with its interface");
}

void DragMultiChannelSensorUndoCommand::redo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports) || !CheckSensorMove(ports, false))
        return;
    // The flag is cleared whatever LearnChannels answers, so learning happens once, while the
    // sensor still sits on its source ports.
    if (std::exchange(mFirstRedo, false) && !LearnChannels(ports))
        return;
    QVector<Korvel::IInterfaceChannel*> source;
    QVector<Korvel::IInterfaceChannel*> target;
    if (!FindExtraChannels(source, target))
        return;
    // Taken before the move, since the further ports need the same sensor and mFrom is about to
    // give it up.
    Korvel::ISensor* sensor = ports.mFrom->GetSensor();
    MoveSensor(ports.mFrom, ports.mTo);
    for (Korvel::IInterfaceChannel* channel : qAsConst(target))
        AddPort(sensor, channel, ports.mTo->GetProbeType());
    for (Korvel::IInterfaceChannel* channel : qAsConst(source))
        ClearChannel(channel);
    ClearChannel(ports.mFrom);
    AnnounceChannel(ports.mTo);
}

void DragMultiChannelSensorUndoCommand::undo()
{
    Ports ports;
    if (isObsolete() || !FindPorts(ports) || !CheckSensorMove(ports, true))
        return;
    QVector<Korvel::IInterfaceChannel*> source;
    QVector<Korvel::IInterfaceChannel*> target;
    if (!FindExtraChannels(source, target))
        return;
    // The mirror of redo: mTo holds the sensor now, and the source list names the ports to give
    // back.
    Korvel::ISensor* sensor = ports.mTo->GetSensor();
    MoveSensor(ports.mTo, ports.mFrom);
    for (Korvel::IInterfaceChannel* channel : qAsConst(source))
        AddPort(sensor, channel, ports.mFrom->GetProbeType());
    for (Korvel::IInterfaceChannel* channel : qAsConst(target))
        ClearChannel(channel);
    ClearChannel(ports.mTo);
    AnnounceChannel(ports.mFrom);
}
