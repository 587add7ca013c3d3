#include "hardware/transports/usb/LibusbDriverMgr.h"

#include "hardware/transports/usb/LibusbDriver.h"
#include "hardware/transports/usb/UsbVendorSettings.h"

#include <QDebug>

#include <libusb.h>

const char* const LibusbDriverMgr::UdevRulePath = "scripts/udev/70-velmarin-usb.rules";

LibusbDriverMgr::LibusbDriverMgr()
    : mVendorId(UsbVendorSettings::MakerVendorId())
{
    const int result = libusb_init(&mContext);
    if (result != 0) {
        mContext = nullptr;
        mInitError = QString::fromLatin1(libusb_error_name(result));
    }
}

LibusbDriverMgr::~LibusbDriverMgr()
{
    // The drivers close their handles before libusb goes.
    ReleaseDevices(nullptr, nullptr);
    if (mContext)
        libusb_exit(mContext);
}

QVector<UsbDriverMgr::Presence> LibusbDriverMgr::ScanBus()
{
    QVector<Presence> present;
    for (const Presence& presence : ListDevices()) {
        if (UsbVendorSettings::IsListedVendor(presence.mVendorId, mVendorId))
            present.append(presence);
    }
    return present;
}

std::unique_ptr<UsbDriver> LibusbDriverMgr::OpenDriver(const Presence& presence)
{
    libusb_device_handle* handle = nullptr;
    const int result = OpenHandle(presence, &handle);
    if (result == 0 && handle) {
        mUnopenedPorts.removeAll(presence.PortName());
        return std::make_unique<LibusbDriver>(handle, presence);
    }
    if (result == LIBUSB_ERROR_ACCESS) {
        ReportNoAccess(QStringLiteral("%1 may not be opened").arg(presence.PortName()));
    } else if (!mUnopenedPorts.contains(presence.PortName())) {
        mUnopenedPorts.append(presence.PortName());
        qWarning().noquote() << "LibusbDriverMgr::OpenDriver :" << presence.PortName() << "cannot be opened ("
                             << libusb_error_name(result) << ").";
    }
    return nullptr;
}

QVector<UsbDriverMgr::Presence> LibusbDriverMgr::ListDevices()
{
    QVector<Presence> devices;
    if (!mContext) {
        ReportNoAccess(QStringLiteral("libusb cannot start: %1").arg(mInitError));
        return devices;
    }
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(mContext, &list);
    if (count < 0) {
        ReportNoAccess(QStringLiteral("the devices cannot be listed: %1")
                           .arg(QString::fromLatin1(libusb_error_name(int(count)))));
        return devices;
    }
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor descriptor {};
        if (libusb_get_device_descriptor(list[i], &descriptor) != 0)
            continue;
        Presence presence;
        presence.mBus = libusb_get_bus_number(list[i]);
        presence.mAddress = libusb_get_device_address(list[i]);
        presence.mVendorId = descriptor.idVendor;
        presence.mProductId = descriptor.idProduct;
        devices.append(presence);
    }
    libusb_free_device_list(list, 1);
    return devices;
}

int LibusbDriverMgr::OpenHandle(const Presence& presence, libusb_device_handle** handle)
{
    *handle = nullptr;
    if (!mContext)
        return LIBUSB_ERROR_NO_DEVICE;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(mContext, &list);
    if (count < 0)
        return int(count);
    int result = LIBUSB_ERROR_NO_DEVICE;
    for (ssize_t i = 0; i < count; ++i) {
        if (libusb_get_bus_number(list[i]) == presence.mBus
            && libusb_get_device_address(list[i]) == presence.mAddress) {
            result = libusb_open(list[i], handle);
            break;
        }
    }
    libusb_free_device_list(list, 1);
    return result;
}

void LibusbDriverMgr::ReportNoAccess(const QString& reason)
{
    if (mNoAccessReported)
        return;
    mNoAccessReported = true;
    qWarning().noquote() << QStringLiteral(
        "LibusbDriverMgr : no access to USB devices (%1); no USB device is reported. Install the udev rule "
        "%2 into /etc/udev/rules.d (scripts/run does so when run as root) and plug the device in again.")
                                .arg(reason, QString::fromLatin1(UdevRulePath));
}
