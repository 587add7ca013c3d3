#pragma once
#include "CrossPlatform/sensorsetup/scan/BluetoothLEScannerThread.h"

// Starts the hub's wireless scan (the classic inquiry, then the dongle's or the bridge program's
// scanner). The scanner counts itself scanning whatever the hub answers; a refusal is logged.
class BluetoothLEStartScannerThread : public BluetoothLEScannerThread
{
protected:
    void Work() override;
};
