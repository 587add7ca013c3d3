#pragma once

namespace Korvel {
class IHardwareAsset;
class IInterface;
class IOutput;

// A plug-in accessory of an interface's accessory port: an output that drives something, or an
// accessory that only has to be known (present or not, in use or not). The interface keeps them in
// its accessory map by accessory id and owns them. Main thread.
class IHardwareAccessory
{
public:
    virtual ~IHardwareAccessory() = default;
    // The id the device reports for it (an output files itself under 1 or 4).
    virtual int GetAccessoryId() = 0;
    virtual IHardwareAsset* GetAsset() = 0;
    // The accessory as an output; none for one that drives nothing.
    virtual IOutput* GetOutput() = 0;
    virtual IInterface* GetInterface() = 0;
    // Physically present (an output: available).
    virtual bool IsAttached() = 0;
};
} // namespace Korvel
