#include "hardware/measurements/LiveHardwareHub.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikTriggerState.h"

OrvikHardware* LiveHardwareHub()
{
    return OrvikHardware::IsHardwareAvailable() ? OrvikHardware::Instance() : nullptr;
}

OrvikTriggerState* LiveTriggerState()
{
    OrvikHardware* hub = LiveHardwareHub();
    return hub ? static_cast<OrvikTriggerState*>(hub->GetTriggerState()) : nullptr;
}
