#pragma once
#include "hardware/transports/ble/BLEDeviceRecord.h"

#include <QVector>

// What the hardware manager sees of a Bluetooth LE scanner. Any thread.
class IBLEScanner
{
public:
    virtual ~IBLEScanner() = default;

    // Replaces the list with one record per device the scanner knows, sorted by name.
    virtual void GetDeviceSnapshot(QVector<BLEDeviceRecord>& records) = 0;
    // Lets go of every device handed out: it is no longer in use and has no sink.
    virtual void ReleaseDevices() = 0;
};
