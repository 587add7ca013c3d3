/*
 * Ties an accessory to its interface and counts its users.
 */
#include "hardware/measurements/HardwareAccessory.h"

#include "hardware/manager/OrvikInterface.h"

HardwareAccessory::HardwareAccessory(OrvikInterface* iface, int accessoryId)
    : mInterface(iface)
    , mAccessoryId(accessoryId)
{
}

Korvel::IInterface* HardwareAccessory::GetInterface()
{
    return mInterface;
}

int HardwareAccessory::ReleaseUse()
{
    // A surplus release leaves the count at 0.
    if (mUseCount > 0)
        --mUseCount;
    return mUseCount;
}
