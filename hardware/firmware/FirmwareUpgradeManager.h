#pragma once
#include "framework/core/events/ZEvent.h"

#include <QVector>

class OrvikBLEDriver;
class OrvikFirmwareDevice;
class UsbDriver;
class UsbDriverEventHandler;
class OrvikFirmwareUpgradeRequestEventArgs;
class OrvikFirmwareUpgradeStatusEventArgs;

// The process-wide keeper of the devices whose firmware can be upgraded. The hardware manager
// registers and unregisters devices as they come and go and drives it with Poll from its connection
// poll. This program cannot read a device's firmware inventory, so no device is ever listed: the
// finders find none and nothing is upgraded. Threading: main thread.
class FirmwareUpgradeManager
{
public:
    // Made on first use.
    static FirmwareUpgradeManager* Instance();
    // Deletes the manager, when there is one, and forgets it.
    static void Destroy();

    // False without a driver, and for a USB driver alone that is tunnelled over a wireless link
    // (connection kind 2). Otherwise true; a device whose inventory cannot be taken is not listed.
    bool RegisterDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver);
    void UnregisterDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver);
    // The listed device bound to the driver; none for a null driver. No lock.
    OrvikFirmwareDevice* FindDeviceByInterface(UsbDriver* usbDriver) const;
    OrvikFirmwareDevice* FindDeviceByDriver(OrvikBLEDriver* bleDriver) const;
    // Whether a newly arrived device is in the middle of an upgrade.
    bool IsDeviceInUpgrade(UsbDriver* usbDriver);
    // One step of work for the listed devices. The listener is the hardware manager's USB handler, to
    // which a released driver is reported.
    void Poll(UsbDriverEventHandler& listener);

    // Stand-in until the device inventory can be read: lists an entry whose components are known, so
    // the finders find it. The manager owns it. An upgrade it is asked for waits (state 1); nothing
    // carries it out yet.
    void ListDevice(OrvikFirmwareDevice* device);

    // Asked before an upgrade starts: handlers answer whether to go ahead.
    ZEvent<FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs&> UpgradeRequest;
    // The progress of a running upgrade; handlers may ask for it to be cancelled.
    ZEvent<FirmwareUpgradeManager&, OrvikFirmwareUpgradeStatusEventArgs&> UpgradeStatus;

    FirmwareUpgradeManager(const FirmwareUpgradeManager&) = delete;
    FirmwareUpgradeManager& operator=(const FirmwareUpgradeManager&) = delete;

private:
    // Reads the shipped versions into the firmware table, once per process.
    FirmwareUpgradeManager();
    ~FirmwareUpgradeManager();

    QVector<OrvikFirmwareDevice*> mDevices;
};
