/*
 * Names a channel by its interface's id and its position there, so that a command can find it
 * again without keeping a pointer. Of and OfAll make such names, and Find and FindAll turn them
 * back into channels. A name holds only while the interface keeps its channel order, since nothing
 * but the position is stored.
 */
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

ChannelIdentity ChannelIdentity::Of(Korvel::IInterfaceChannel* channel)
{
    ChannelIdentity identity;
    auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel);
    OrvikInterface* iface = own ? own->GetOrvikInterface() : nullptr;
    const int position = iface ? iface->GetOrvikChannels().indexOf(own) : -1;
    if (position < 0)
        return identity;
    identity.mInterface = iface->GetEUID();
    identity.mPosition = position;
    return identity;
}

QVector<ChannelIdentity> ChannelIdentity::OfAll(const QVector<Korvel::IInterfaceChannel*>& channels)
{
    QVector<ChannelIdentity> identities;
    for (Korvel::IInterfaceChannel* channel : channels) {
        const ChannelIdentity identity = Of(channel);
        // Channels that belong to no interface are dropped here, so the result can be shorter than
        // the input.
        if (!identity.IsNull())
            identities.append(identity);
    }
    return identities;
}

OrvikInterface* ChannelIdentity::FindInterface(const QUuid& euid, bool alsoRemoved)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || euid.isNull())
        return nullptr;
    if (auto* listed = dynamic_cast<OrvikInterface*>(hub->GetInterfaceByEUID(euid)))
        return listed;
    TolvaneDigitalInterface* adapters = hub->FindTolvaneDigitalInterface();
    if (adapters && adapters->GetEUID() == euid)
        return adapters;
    // Removed interfaces are searched last and only on request; without the flag a removed
    // interface counts as gone.
    return alsoRemoved ? hub->FindRemovedInterface(euid) : nullptr;
}

OrvikInterfaceChannel* ChannelIdentity::Find(bool alsoRemoved) const
{
    OrvikInterface* iface = IsNull() ? nullptr : FindInterface(mInterface, alsoRemoved);
    if (!iface)
        return nullptr;
    const QVector<OrvikInterfaceChannel*>& channels = iface->GetOrvikChannels();
    // A stored position of 2 on an interface that now has two channels gives null instead of a
    // read past the end.
    return mPosition < channels.size() ? channels[mPosition] : nullptr;
}

bool ChannelIdentity::FindAll(const QVector<ChannelIdentity>& identities,
    QVector<Korvel::IInterfaceChannel*>& channels, bool alsoRemoved)
{
    channels.clear();
    for (const ChannelIdentity& identity : identities) {
        OrvikInterfaceChannel* channel = identity.Find(alsoRemoved);
        if (!channel) {
            channels.clear();
            return false;
        }
        channels.append(channel);
    }
    // An empty input also ends here, with true and no channels; PutBackDisplacedSensor tests for
    // that itself.
    return true;
}
