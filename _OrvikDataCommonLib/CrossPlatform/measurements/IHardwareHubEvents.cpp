/*
 * Holds one pointer that starts null, takes whatever Register is given, null included, and is
 * returned by Current.
 */
#include "_OrvikDataCommonLib/CrossPlatform/measurements/IHardwareHubEvents.h"

namespace {
ZData::IHardwareHubEvents* gHardwareHubEvents = nullptr;
}

namespace ZData {
IHardwareHubEvents* IHardwareHubEvents::Current()
{
    return gHardwareHubEvents;
}

void IHardwareHubEvents::Register(IHardwareHubEvents* events)
{
    gHardwareHubEvents = events;
}
} // namespace ZData
