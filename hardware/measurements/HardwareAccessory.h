#pragma once
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/measurements/IHardwareAccessory.h"

#include <cstdint>

class OrvikInterface;

// A plug-in accessory that drives nothing and only has to be known: present or not, in use or not.
// Its interface makes it the first time the device reports its id and keeps it in its accessory map,
// which owns it. Main thread.
class HardwareAccessory : public Korvel::IHardwareAccessory, public Korvel::IHardwareAsset
{
public:
    HardwareAccessory(OrvikInterface* iface, int accessoryId);

    // Korvel::IHardwareAccessory
    int GetAccessoryId() override { return mAccessoryId; }
    Korvel::IHardwareAsset* GetAsset() override { return this; }
    Korvel::IOutput* GetOutput() override { return nullptr; }
    Korvel::IInterface* GetInterface() override;
    bool IsAttached() override { return mAttached != 0; }

    // Korvel::IHardwareAsset
    int AddUse() override { return ++mUseCount; }
    int ReleaseUse() override;
    int GetUseCount() override { return mUseCount; }

    void SetAttached(bool attached) { mAttached = attached ? 1 : 0; }

private:
    OrvikInterface* mInterface;
    int32_t mAccessoryId;
    int32_t mUseCount = 0;
    int32_t mAttached = 0;
};
