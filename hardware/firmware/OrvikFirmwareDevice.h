#pragma once
#include "hardware/firmware/FirmwareInfo.h"

#include <QVector>

class OrvikBLEDriver;
class UsbDriver;

// The firmware upgrade manager's entry for one device: the drivers it is bound to, its firmware
// components, and the upgrade request (force flag and upgrade state) that the manager's poll acts on.
// The manager owns its entries. Main thread.
class OrvikFirmwareDevice
{
public:
    enum UpgradeState { Idle = 0, Waiting = 1 };

    OrvikFirmwareDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver);

    UsbDriver* GetUsbDriver() const { return mUsbDriver; }
    OrvikBLEDriver* GetBleDriver() const { return mBleDriver; }
    // Forgets the drivers that are not null.
    void Unbind(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver);

    const QVector<FirmwareInfo>& GetComponents() const { return mComponents; }
    void SetComponents(const QVector<FirmwareInfo>& components) { mComponents = components; }

    bool IsForced() const { return mForced; }
    void SetForced(bool forced) { mForced = forced; }
    int GetUpgradeState() const { return mUpgradeState; }
    void SetUpgradeState(int state) { mUpgradeState = state; }

private:
    UsbDriver* mUsbDriver;
    OrvikBLEDriver* mBleDriver;
    QVector<FirmwareInfo> mComponents;
    bool mForced = false;
    int mUpgradeState = Idle;
};
