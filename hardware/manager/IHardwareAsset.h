#pragma once

namespace Korvel {
// The use count of an interface, sensor, output or accessory: how many users hold it. The count never
// goes below 0 and never deletes the object. Main thread.
class IHardwareAsset
{
public:
    virtual ~IHardwareAsset() = default;
    // The new count.
    virtual int AddUse() = 0;
    // Takes one use off while there is one; the count after.
    virtual int ReleaseUse() = 0;
    virtual int GetUseCount() = 0;
};
} // namespace Korvel
