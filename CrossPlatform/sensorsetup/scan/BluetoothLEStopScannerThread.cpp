#include "CrossPlatform/sensorsetup/scan/BluetoothLEStopScannerThread.h"

#include "hardware/manager/IKorvel.h"

void BluetoothLEStopScannerThread::Work()
{
    // The hub answers whether the dongle's scanner stopped; a missing dongle is no failure here.
    if (mHub)
        mHub->StopScanning();
}
