#include "tests/support/ble/sensor/SimulatedWirelessUsbDevice.h"

#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

SimulatedWirelessUsbDevice::SimulatedWirelessUsbDevice(
    SimulatedWirelessSensor& sensor, int vendorId, int productId)
    : SimulatedUsbDevice(vendorId, productId)
    , mSensor(sensor)
{
}

void SimulatedWirelessUsbDevice::Queue(const QByteArray& frame)
{
    std::lock_guard<std::mutex> lock(mOutgoingMutex);
    mOutgoing.append(char(frame.size()));
    mOutgoing.append(frame);
}

int SimulatedWirelessUsbDevice::ProduceBulk(int endpoint, quint8* buffer, int length)
{
    if (endpoint != OrvikBLEProtocol::UsbNotifyEndpoint)
        return 0;
    std::lock_guard<std::mutex> lock(mOutgoingMutex);
    const int count = std::min(length, int(mOutgoing.size()));
    std::copy(mOutgoing.constData(), mOutgoing.constData() + count, reinterpret_cast<char*>(buffer));
    mOutgoing.remove(0, count);
    return count;
}

bool SimulatedWirelessUsbDevice::AcceptBulk(int endpoint, const QByteArray& data)
{
    if (endpoint != OrvikBLEProtocol::UsbCommandEndpoint)
        return SimulatedUsbDevice::AcceptBulk(endpoint, data);
    mIncoming.append(data);
    while (!mIncoming.isEmpty()) {
        const int length = quint8(mIncoming[0]);
        if (mIncoming.size() < 1 + length)
            break;
        const QByteArray frame = mIncoming.mid(1, length);
        mIncoming.remove(0, 1 + length);
        mSensor.Receive(frame);
    }
    return true;
}

void SimulatedWirelessUsbDevice::DropBulk(int endpoint)
{
    if (endpoint != OrvikBLEProtocol::UsbNotifyEndpoint)
        return;
    std::lock_guard<std::mutex> lock(mOutgoingMutex);
    mOutgoing.clear();
}
