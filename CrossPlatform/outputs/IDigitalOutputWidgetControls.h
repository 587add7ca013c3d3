#pragma once

namespace Korvel {
class IInterface;
}

// What the digital output tool asks of its list of expansion-port panels.
class IDigitalOutputWidgetControls
{
public:
    virtual ~IDigitalOutputWidgetControls() = default;
    // Shows the interface's panel, made when it has none.
    virtual void ShowExpansionPort(Korvel::IInterface* iface) = 0;
    // Hides it and keeps it for the next show; nothing when it has none.
    virtual void HideExpansionPort(Korvel::IInterface* iface) = 0;
};
