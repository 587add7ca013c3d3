/*
 * Joins a BalanceBLELine to the serial port base; a null device gives the port an empty name.
 */
#include "hardware/interfaces/balance/BalanceBLEPort.h"

#include "hardware/interfaces/balance/BalanceBLELine.h"
#include "hardware/transports/ble/IBLEDevice.h"

BalanceBLEPort::BalanceBLEPort(IBLEDevice* device)
    : ISerialPort(device ? device->GetName() : QString(), std::make_unique<BalanceBLELine>(device))
{
}

BalanceBLEPort::~BalanceBLEPort()
{
    Close();
}
