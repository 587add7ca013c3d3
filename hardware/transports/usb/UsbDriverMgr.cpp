#include "hardware/transports/usb/UsbDriverMgr.h"

#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbDriverEventHandler.h"

#include <algorithm>

QString UsbDriverMgr::Presence::PortName() const
{
    return QStringLiteral("USB:%1")
        .arg(((mBus & 0xFF) << 8) | (mAddress & 0xFF), 4, 16, QLatin1Char('0'))
        .toUpper();
}

UsbDriverMgr::UsbDriverMgr() = default;

UsbDriverMgr::~UsbDriverMgr() = default;

void UsbDriverMgr::PollForConnections(UsbDriverEventHandler& handler)
{
    const QVector<Presence> present = ScanBus();
    for (size_t i = 0; i < mHeld.size();) {
        const bool stays = std::any_of(present.begin(), present.end(),
            [&](const Presence& presence) { return presence.PortName() == mHeld[i].mPortName; });
        if (stays) {
            ++i;
            continue;
        }
        std::unique_ptr<UsbDriver> gone = std::move(mHeld[i].mDriver);
        mHeld.erase(mHeld.begin() + std::ptrdiff_t(i));
        handler.OnUsbDeviceRemoved(gone.get());
    }
    for (const Presence& presence : present) {
        if (Find(presence.PortName()) == mHeld.end())
            Admit(&handler, presence);
    }
}

void UsbDriverMgr::ReleaseDevices(UsbDriverEventHandler* handler, UsbDriver* driver)
{
    for (size_t i = 0; i < mHeld.size();) {
        if (driver && mHeld[i].mDriver.get() != driver) {
            ++i;
            continue;
        }
        std::unique_ptr<UsbDriver> released = std::move(mHeld[i].mDriver);
        mHeld.erase(mHeld.begin() + std::ptrdiff_t(i));
        if (handler)
            handler->OnUsbDeviceRemoved(released.get());
    }
}

void UsbDriverMgr::ReleaseDevice(UsbDriverEventHandler* handler, UsbDriver* driver)
{
    ReleaseDevices(handler, driver);
}

void UsbDriverMgr::GetDevices(QList<UsbDriver*>& devices, int productId) const
{
    for (const Held& held : mHeld) {
        if (productId == -1 || held.mDriver->GetProductId() == productId)
            devices.append(held.mDriver.get());
    }
}

UsbDriver* UsbDriverMgr::OpenDevice(UsbDriverEventHandler* handler, const QString& portName)
{
    const auto held = Find(portName);
    if (held != mHeld.end())
        return held->mDriver.get();
    for (const Presence& presence : ScanBus()) {
        if (presence.PortName().compare(portName, Qt::CaseInsensitive) == 0)
            return Admit(handler, presence);
    }
    return nullptr;
}

std::vector<UsbDriverMgr::Held>::iterator UsbDriverMgr::Find(const QString& portName)
{
    return std::find_if(mHeld.begin(), mHeld.end(),
        [&](const Held& held) { return held.mPortName.compare(portName, Qt::CaseInsensitive) == 0; });
}

UsbDriver* UsbDriverMgr::Admit(UsbDriverEventHandler* handler, const Presence& presence)
{
    std::unique_ptr<UsbDriver> driver = OpenDriver(presence);
    if (!driver)
        return nullptr;
    UsbDriver* admitted = driver.get();
    mHeld.push_back(Held { presence.PortName(), std::move(driver) });
    if (handler)
        handler->OnUsbDeviceArrived(admitted);
    return admitted;
}
