/*
 * Turns a channel's position in its interface's channel list into the port number shown to the
 * user.
 */
#include "CrossPlatform/propertyadapters/sensors/ChannelAssignment.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IInterface.h"
#include "hardware/measurements/IInterfaceChannel.h"

namespace {
constexpr int AssignmentText = 16520;
constexpr int UniversalInterfaceType = 13;
// On the universal interface the expansion-port channels follow the 27 others.
constexpr int UniversalFirstPortIndex = 27;
} // namespace

int ChannelAssignment::IndexOf(Korvel::IInterfaceChannel* channel)
{
    Korvel::IInterface* iface = channel ? channel->GetInterface() : nullptr;
    return iface ? iface->GetChannels().indexOf(channel) : -1;
}

QString ChannelAssignment::Text(Korvel::IInterfaceChannel* channel)
{
    const int index = IndexOf(channel);
    // An index of 0 or more also proves that the channel and its interface are not null, which the
    // next statement relies on.
    if (index < 0)
        return QString();
    const int first
        = channel->GetInterface()->GetType() == UniversalInterfaceType ? UniversalFirstPortIndex : 0;
    // On the universal interface index 28 gives 28 - 27 + 1 = 2; on another, index 0 gives 1.
    return ZResourceManager::GetString(AssignmentText).arg(index - first + 1);
}
