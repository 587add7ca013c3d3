#pragma once
#include "hardware/transports/usb/UsbDriverMgr.h"

#include <QString>
#include <QVector>

#include <memory>
#include <mutex>

class SimulatedUsbDevice;

// The simulated USB bus that tests plug devices into and pull them out of. Each plugging gets a new
// address, as on a real bus, so a device plugged in again is a new device to its manager. The bus
// is seen through SimulatedUsbDriverMgr, which the test hands to UsbDriverMgrList; the bus outlives
// that manager. Threading: any thread; one mutex guards the slots.
class SimulatedUsbBus
{
public:
    explicit SimulatedUsbBus(int busNumber = 1);

    // The device's "USB:" port name.
    QString Plug(const std::shared_ptr<SimulatedUsbDevice>& device);
    void Unplug(const std::shared_ptr<SimulatedUsbDevice>& device);
    QVector<UsbDriverMgr::Presence> Present() const;
    std::shared_ptr<SimulatedUsbDevice> DeviceAt(const UsbDriverMgr::Presence& presence) const;
    // A manager of this bus for UsbDriverMgrList.
    std::unique_ptr<UsbDriverMgr> MakeManager();

private:
    struct Slot
    {
        UsbDriverMgr::Presence mPresence;
        std::shared_ptr<SimulatedUsbDevice> mDevice;
    };
    const int mBusNumber;
    mutable std::mutex mMutex;
    QVector<Slot> mSlots;
    int mNextAddress = 1;
    quint64 mNextSerial = 1;
};
