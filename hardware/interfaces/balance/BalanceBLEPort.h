#pragma once
#include "hardware/transports/serial/ISerialPort.h"

class IBLEDevice;

// A balance reached over Bluetooth LE as a serial port, named after the device, so that the balance
// driver reads it as it reads a cable. Threading: as ISerialPort.
class BalanceBLEPort : public ISerialPort
{
public:
    explicit BalanceBLEPort(IBLEDevice* device);
    ~BalanceBLEPort() override;
};
