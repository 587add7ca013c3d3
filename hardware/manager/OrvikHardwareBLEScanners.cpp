// OrvikHardware: the Bluetooth LE scanners of its buses, for the interfaces that find their devices.
#include "hardware/manager/OrvikHardware.h"

ZBLEScanner* OrvikHardware::GetBridgeScanner() const
{
    return mBuses.mBridgeScanner ? mBuses.mBridgeScanner() : nullptr;
}

ZBLEScanner* OrvikHardware::GetDongleScanner() const
{
    return mBuses.mDongleScanner ? mBuses.mDongleScanner() : nullptr;
}
