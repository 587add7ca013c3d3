/*
 * Removes a custom timer and brings it back without holding pointers between steps: the timer is
 * found by its measurement's EUID and the channels by ChannelIdentity. Redo records the timer's
 * channels and the probes it clears, and undo reattaches the timer to those channels before it
 * sets the probes again. Undo therefore depends on what the preceding redo stored.
 */
#include "CrossPlatform/propertyadapters/commands/RemoveCustomTimersUndoCmd.h"

#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

RemoveCustomTimersUndoCmd::RemoveCustomTimersUndoCmd(
    Korvel::ICustomTimer* timer, Korvel::IInterfaceChannel* channel, bool allChannels)
    : mChannel(ChannelIdentity::Of(channel))
    , mAllChannels(allChannels)
{
    // Without a timer or a measurement mTimer stays null, so the first redo finds nothing and
    // marks the command obsolete.
    Korvel::IMeasurement* measurement = timer ? timer->GetMeasurement() : nullptr;
    if (measurement)
        mTimer = measurement->GetEUID();
}

Korvel::ICustomTimer* RemoveCustomTimersUndoCmd::FindTimer(const QUuid& measurement)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || measurement.isNull())
        return nullptr;
    for (Korvel::ICustomTimer* timer : hub->GetDigitalInterface()->GetCustomTimers()) {
        if (timer->GetMeasurement() && timer->GetMeasurement()->GetEUID() == measurement)
            return timer;
    }
    return nullptr;
}

Korvel::ICustomTimer* RemoveCustomTimersUndoCmd::FindOwnTimer()
{
    Korvel::ICustomTimer* timer = FindTimer(mTimer);
    if (!timer) {
        qDebug().noquote() << QStringLiteral(
            "Undo of a custom timer's removal: the timer is gone; the step is dropped");
        setObsolete(true);
    }
    return timer;
}

void RemoveCustomTimersUndoCmd::redo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::ICustomTimer* timer = FindOwnTimer();
    if (!timer)
        return;
    hub->GetDigitalInterface()->RemoveCustomTimer(timer, true);
    const QVector<Korvel::IInterfaceChannel*> channels = hub->GetChannelsOfCustomTimer(timer);
    // The positions are noted before the hub drops the timer, since undo has no other record of
    // where it was attached.
    mTimerChannels = ChannelIdentity::OfAll(channels);
    OrvikInterfaceChannel* only = mChannel.Find();
    for (Korvel::IInterfaceChannel* face : channels) {
        auto* channel = dynamic_cast<OrvikInterfaceChannel*>(face);
        if (!channel)
            continue;
        // A size of 1 means that the timer being removed is the channel's only one; a channel with
        // 2 timers keeps its probe unless all channels are to be bared.
        const bool bared = mAllChannels
            || (channel == only && !channel->GetOrvikSensor() && channel->GetCustomTimers().size() == 1);
        if (!bared)
            continue;
        // The probe has to be read before it is set to 0. A later redo overwrites the entry for
        // the same channel number, so undo gets the latest value.
        mSavedChannelProbes.insert(channel->GetChannelNumber(), channel->GetProbeType());
        hub->SetDigitalChannelProbe(0, channel);
    }
    hub->RemoveCustomTimer(timer);
}

void RemoveCustomTimersUndoCmd::undo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::ICustomTimer* timer = FindOwnTimer();
    if (!timer)
        return;
    hub->GetDigitalInterface()->RestoreCustomTimer(timer);
    QVector<Korvel::IInterfaceChannel*> channels;
    for (const ChannelIdentity& identity : qAsConst(mTimerChannels)) {
        // A channel that has gone is left out, and the timer is reattached to those that remain.
        if (OrvikInterfaceChannel* channel = identity.Find())
            channels.append(channel);
    }
    hub->ReattachCustomTimer(timer, channels);
    for (Korvel::IInterfaceChannel* channel : qAsConst(channels)) {
        const auto saved = mSavedChannelProbes.constFind(channel->GetChannelNumber());
        // Only channels that redo bared have an entry; the others kept their probe and are not
        // touched.
        if (saved != mSavedChannelProbes.constEnd())
            hub->SetDigitalChannelProbe(saved.value(), channel);
    }
}
