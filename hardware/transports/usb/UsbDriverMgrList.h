#pragma once
#include <QList>
#include <QString>

#include <memory>

class UsbDriver;
class UsbDriverEventHandler;
class UsbDriverMgr;

// The process-wide list of USB driver managers, asked in list order. On this platform one libusb
// manager stands for both wired managers; there is no Skerrit link manager and no manager of the
// USB-attached Bluetooth LE bridge. The list is deleted with every manager in it at exit.
// Threading: main thread only (the hardware manager's connection poll and start-up choice).
class UsbDriverMgrList
{
public:
    // Does nothing while the list holds a manager; otherwise appends the libusb manager unless
    // skipWired is set. Always true.
    static bool CreateManagers(bool skipWired = false);
    // Appends a manager of another kind: a simulated bus in tests.
    static void AddManager(std::unique_ptr<UsbDriverMgr> manager);
    // Deletes every manager with the drivers it holds, reporting nothing.
    static void DeleteManagers();
    static int ManagerCount();

    static void PollForConnections(UsbDriverEventHandler& handler);
    static bool ReleaseDevices(UsbDriverEventHandler* handler, UsbDriver* driver);
    static bool ReleaseDevice(UsbDriverEventHandler* handler, UsbDriver* driver);
    // Empties the list, then appends the present devices of that product id (all for -1).
    static void GetDevices(QList<UsbDriver*>& devices, int productId);
    // The first driver a manager opens for the port text; null when none does.
    static UsbDriver* OpenDevice(UsbDriverEventHandler* handler, const QString& portName);
};
