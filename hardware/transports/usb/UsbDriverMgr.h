#pragma once
#include <QList>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class UsbDriver;
class UsbDriverEventHandler;

// A source of USB devices: the libusb manager, or a simulated bus in tests. A manager lists what
// its bus holds now (ScanBus) and opens drivers (OpenDriver); this base keeps the drivers of the
// devices it reported, in arrival order, and turns each poll's scan into arrivals and removals, so
// every manager reports the same way. Threading: main thread only; reports come inside the calls
// below, never on their own.
class UsbDriverMgr
{
public:
    // A device present on the bus, as a scan sees it.
    struct Presence
    {
        int mBus = 0;
        int mAddress = 0;
        int mVendorId = 0;
        int mProductId = 0;
        // "USB:" and the bus position in hexadecimal (bus × 256 + address, four digits).
        QString PortName() const;
    };

    UsbDriverMgr();
    virtual ~UsbDriverMgr();
    UsbDriverMgr(const UsbDriverMgr&) = delete;
    UsbDriverMgr& operator=(const UsbDriverMgr&) = delete;

    // Reports the drivers of devices that left (then deletes them), then opens and reports the
    // devices that came, in scan order.
    void PollForConnections(UsbDriverEventHandler& handler);
    // Reports each held driver equal to the given one (every driver for none) as removed and deletes
    // it; a device still on the bus arrives again at the next poll.
    void ReleaseDevices(UsbDriverEventHandler* handler, UsbDriver* driver);
    // The same through the second release operation; identical for the wired managers.
    virtual void ReleaseDevice(UsbDriverEventHandler* handler, UsbDriver* driver);
    // Appends the held drivers of that product id (all for -1), in arrival order.
    void GetDevices(QList<UsbDriver*>& devices, int productId) const;
    // The held driver of the port, else opens the device of that "USB:" text and reports it arrived;
    // null when this manager has no such device.
    UsbDriver* OpenDevice(UsbDriverEventHandler* handler, const QString& portName);

protected:
    // The devices of this manager's kind on the bus now.
    virtual QVector<Presence> ScanBus() = 0;
    // A driver for a scanned device; null (logged by the manager) when it cannot be opened.
    virtual std::unique_ptr<UsbDriver> OpenDriver(const Presence& presence) = 0;

private:
    struct Held
    {
        QString mPortName;
        std::unique_ptr<UsbDriver> mDriver;
    };
    std::vector<Held>::iterator Find(const QString& portName);
    UsbDriver* Admit(UsbDriverEventHandler* handler, const Presence& presence);

    std::vector<Held> mHeld;
};
