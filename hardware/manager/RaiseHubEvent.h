#pragma once
#include "hardware/manager/OrvikHardware.h"

#include <utility>

// Raises one of the hub's events with a record made of values, when the hub is available; sensors,
// measurements and interfaces outlive the hub in tests and while it is destroyed.
template <typename Args, typename... Values>
void RaiseHubEvent(Korvel::IKorvel::HubEvent<Args> Korvel::IKorvel::*event, Values&&... values)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Args arguments(std::forward<Values>(values)...);
    (hub->*event).Raise(*hub, arguments);
}
