#include "hardware/measurements/LiveHardwareHub.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikTriggerState.h"

OrvikHardware* LiveHardwareHub()
{
    return OrvikHardware::AvailableInstance();
}

OrvikTriggerState* LiveTriggerState()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? static_cast<OrvikTriggerState*>(hub->GetTriggerState()) : nullptr;
}

OrvikVideo::ZVideoServices* LiveVideoServices()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->GetVideoServices() : nullptr;
}
