#pragma once
#include "hardware/transports/ble/ZBLEScanner.h"

// The process-wide scanner of the Bluetooth LE USB dongle. The dongle's protocol is not known to
// this system, so no dongle is ever open: a scan does not start, and the hardware manager scans
// through the bridge instead. Threading as ZBLEScanner.
class BLEDScanner : public ZBLEScanner
{
public:
    static BLEDScanner* Instance();
    static void DeleteInstance();

    // False: no dongle can be opened (logged).
    bool StartScan() override;
    bool IsDongleOpen() const { return false; }
};
