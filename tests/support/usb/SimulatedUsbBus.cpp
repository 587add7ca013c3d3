/*
 * Keeps the list of plugged devices and gives each plugging an address and a serial. The manager
 * made here works on this bus by reference, finding devices through their presence. Plug and
 * Unplug call into the device while holding the bus mutex, so a device must not call back into the
 * bus from there.
 */
#include "tests/support/usb/SimulatedUsbBus.h"

#include "tests/support/usb/SimulatedUsbDevice.h"
#include "tests/support/usb/SimulatedUsbDriverMgr.h"

SimulatedUsbBus::SimulatedUsbBus(int busNumber)
    : mBusNumber(busNumber)
{
}

QString SimulatedUsbBus::Plug(const std::shared_ptr<SimulatedUsbDevice>& device)
{
    std::lock_guard<std::mutex> lock(mMutex);
    Slot slot;
    slot.mPresence.mBus = mBusNumber;
    slot.mPresence.mAddress = mNextAddress;
    slot.mPresence.mVendorId = device->GetVendorId();
    slot.mPresence.mProductId = device->GetProductId();
    slot.mDevice = device;
    // Addresses run from 1 to 127 and then start again: 127 % 127 + 1 = 1.
    mNextAddress = mNextAddress % 127 + 1;
    // The serial does not wrap like the address, so it tells a new plugging from an old one.
    device->Plug(mNextSerial++);
    mSlots.append(slot);
    return slot.mPresence.PortName();
}

void SimulatedUsbBus::Unplug(const std::shared_ptr<SimulatedUsbDevice>& device)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Going backwards keeps a removal from shifting slots that are still to be checked.
    for (int i = mSlots.size() - 1; i >= 0; --i) {
        if (mSlots[i].mDevice == device)
            mSlots.remove(i);
    }
    device->Unplug();
}

QVector<UsbDriverMgr::Presence> SimulatedUsbBus::Present() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    QVector<UsbDriverMgr::Presence> present;
    for (const Slot& slot : mSlots)
        present.append(slot.mPresence);
    return present;
}

std::shared_ptr<SimulatedUsbDevice> SimulatedUsbBus::DeviceAt(const UsbDriverMgr::Presence& presence) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (const Slot& slot : mSlots) {
        if (slot.mPresence.PortName() == presence.PortName())
            return slot.mDevice;
    }
    return nullptr;
}

std::unique_ptr<UsbDriverMgr> SimulatedUsbBus::MakeManager()
{
    return std::make_unique<SimulatedUsbDriverMgr>(*this);
}
