#pragma once
#include "CrossPlatform/sensorsetup/scan/BluetoothLEScannerThread.h"

// Stops the hub's wireless scan: the classic inquiry, the bridge program's and the dongle's scanners.
class BluetoothLEStopScannerThread : public BluetoothLEScannerThread
{
protected:
    void Work() override;
};
