#pragma once
#include "hardware/transports/usb/UsbDriverMgr.h"

struct libusb_context;
struct libusb_device_handle;

// The wired USB manager: the maker's devices (UsbVendorSettings) found through libusb-1.0, polled,
// never announced by hot-plug callbacks, so reports come only inside a poll. Where the program may
// not open USB devices (no udev rule, no USB file system), it reports nothing and says so once,
// naming the udev rule that grants access. Threading: main thread only.
class LibusbDriverMgr : public UsbDriverMgr
{
public:
    // The rule file, relative to the source tree; scripts/run installs it as root.
    static const char* const UdevRulePath;

    LibusbDriverMgr();
    ~LibusbDriverMgr() override;

protected:
    QVector<Presence> ScanBus() override;
    std::unique_ptr<UsbDriver> OpenDriver(const Presence& presence) override;

    // The two libusb calls, replaced by tests that have no USB. Every device on the buses, empty
    // (and the loss of access reported) without libusb.
    virtual QVector<Presence> ListDevices();
    // A libusb error code (0 with the handle set on success).
    virtual int OpenHandle(const Presence& presence, libusb_device_handle** handle);
    // Logs, once for this manager, that devices cannot be reached and how access is granted.
    void ReportNoAccess(const QString& reason);

private:
    libusb_context* mContext = nullptr;
    QString mInitError;
    const int mVendorId;
    bool mNoAccessReported = false;
    QStringList mUnopenedPorts;
};
