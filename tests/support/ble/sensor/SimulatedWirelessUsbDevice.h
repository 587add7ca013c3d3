#pragma once
#include "tests/support/usb/SimulatedUsbDevice.h"

#include <QByteArray>

#include <mutex>

class SimulatedWirelessSensor;

// The USB face of a simulated wireless sensor: the bulk pipes carry the sensor's frames, each after a
// length byte; what the host writes goes to the sensor, what the sensor sends waits to be read.
// Threading: as SimulatedUsbDevice; the outgoing bytes have a mutex of their own, taken after the
// device's and the sensor's.
class SimulatedWirelessUsbDevice : public SimulatedUsbDevice
{
public:
    SimulatedWirelessUsbDevice(SimulatedWirelessSensor& sensor, int vendorId, int productId);

    // The sensor's frame, to be read by the host.
    void Queue(const QByteArray& frame);

protected:
    int ProduceBulk(int endpoint, quint8* buffer, int length) override;
    bool AcceptBulk(int endpoint, const QByteArray& data) override;
    void DropBulk(int endpoint) override;

private:
    SimulatedWirelessSensor& mSensor;
    std::mutex mOutgoingMutex;
    QByteArray mOutgoing;
    QByteArray mIncoming; // a frame split across writes
};
