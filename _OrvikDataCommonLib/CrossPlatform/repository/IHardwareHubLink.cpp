/*
 * Register only swaps one process-wide pointer, initially null; subscribing or unsubscribing a
 * repository takes separate calls on the link.
 */
#include "_OrvikDataCommonLib/CrossPlatform/repository/IHardwareHubLink.h"

namespace {
ZData::IHardwareHubLink* gHardwareHubLink = nullptr;
}

namespace ZData {
IHardwareHubLink* IHardwareHubLink::Current()
{
    return gHardwareHubLink;
}

void IHardwareHubLink::Register(IHardwareHubLink* link)
{
    gHardwareHubLink = link;
}
} // namespace ZData
