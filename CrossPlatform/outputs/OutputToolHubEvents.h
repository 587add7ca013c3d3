#pragma once
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"

// A page output tool's handlers of the hub's output and interface events, subscribed or taken off
// together: the tools follow the same nine events under the same handler names.
template <class Tool> void SwitchOutputToolHubEvents(OrvikHardware& hub, Tool* tool, bool on)
{
    const ZSubscriptionSwitch change(on);
    change(hub.OnOutputAdded, ZTwoArgDelegate(tool, &Tool::OnOutputAdded));
    change(hub.OnOutputRemoved, ZTwoArgDelegate(tool, &Tool::OnOutputRemoved));
    change(hub.OnOutputActivated, ZTwoArgDelegate(tool, &Tool::OnOutputConnected));
    change(hub.OnOutputDeactivated, ZTwoArgDelegate(tool, &Tool::OnOutputDisconnected));
    change(hub.OnInterfaceAdded, ZTwoArgDelegate(tool, &Tool::OnInterfaceAdded));
    change(hub.OnInterfaceRemoved, ZTwoArgDelegate(tool, &Tool::OnInterfaceRemoved));
    change(hub.OnInterfaceConnected, ZTwoArgDelegate(tool, &Tool::OnInterfaceConnected));
    change(hub.OnInterfaceDisconnected, ZTwoArgDelegate(tool, &Tool::OnInterfaceDisconnected));
    change(hub.OnOutputRemoveQuery, ZTwoArgDelegate(tool, &Tool::OnOutputQuery));
}
