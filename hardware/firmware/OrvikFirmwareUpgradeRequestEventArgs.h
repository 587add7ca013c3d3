#pragma once
#include "framework/core/events/ZEventArgs.h"
#include "hardware/firmware/FirmwareInfo.h"

#include <QString>
#include <QVector>

// The firmware manager's question before it upgrades a device: the device's image records with their
// current and shipped versions. A handler sets accepted to agree; mandatory says the device is forced
// or in its boot loader.
class OrvikFirmwareUpgradeRequestEventArgs : public ZEventArgs
{
public:
    QVector<FirmwareInfo> mRecords;
    // The device's USB driver is tunnelled over a wireless link.
    bool mWireless = false;
    // The Bluetooth LE device identifier; empty without a Bluetooth LE driver.
    QString mDeviceIdentifier;
    // USB product id or Bluetooth LE device id.
    int32_t mDeviceId = 0;
    bool mAccepted = false;
    bool mMandatory = false;
};
