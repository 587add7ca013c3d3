#include "tests/support/usb/SimulatedUsbDriver.h"

#include "tests/support/usb/SimulatedUsbDevice.h"

SimulatedUsbDriver::SimulatedUsbDriver(
    std::shared_ptr<SimulatedUsbDevice> device, const UsbDriverMgr::Presence& presence)
    : mDevice(std::move(device))
    , mPresence(presence)
    , mSerial(mDevice->PlugSerial())
{
}

QString SimulatedUsbDriver::GetDeviceDescription() const
{
    return QStringLiteral("Simulated device %1").arg(mPresence.mProductId);
}

bool SimulatedUsbDriver::VendorRequestIn(
    int request, int value, int index, quint8* buffer, int maxLength, int* received)
{
    return mDevice->ControlIn(mSerial, request, value, index, buffer, maxLength, received);
}

bool SimulatedUsbDriver::VendorRequestOut(int request, int value, int index, const quint8* data, int length)
{
    return mDevice->ControlOut(mSerial, request, value, index, data, length);
}

bool SimulatedUsbDriver::BulkRead(int endpoint, quint8* buffer, int length, int& received, int timeoutMs)
{
    return mDevice->BulkRead(mSerial, endpoint, buffer, length, received, timeoutMs);
}

bool SimulatedUsbDriver::BulkWrite(int endpoint, const quint8* data, int length, int timeoutMs)
{
    return mDevice->BulkWrite(mSerial, endpoint, data, length, timeoutMs);
}

bool SimulatedUsbDriver::FlushPipe(int endpoint)
{
    return mDevice->FlushPipe(mSerial, endpoint);
}

int SimulatedUsbDriver::GetCurrentFrameNumber()
{
    return mDevice->FrameNumber(mSerial);
}

bool SimulatedUsbDriver::SpeaksOwnFraming() const
{
    return mDevice->SpeaksOwnFraming();
}
