#include "hardware/firmware/BluetoothModuleFirmware.h"

#include "framework/core/events/ZOneArgDelegate.h"
#include "hardware/firmware/BtModuleUpgrader.h"
#include "hardware/firmware/FirmwareFolder.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"

#include <QDebug>

bool UpdateBluetoothModuleFirmware(
    OrvikFirmwareDevice& device, TolvaneDevice& interface, const QString& fileName)
{
    qInfo("Updating Bluetooth module firmware...\r\n");
    BtModuleUpgrader upgrader;
    upgrader.Bind(&interface);
    const QString path = FirmwareFolder::FindFirmwareFile(fileName);
    if (!upgrader.OpenImage(path)) {
        qWarning("Could not open Bluetooth firmware file '%s'\r\n", path.toUtf8().constData());
        return false;
    }
    const ZOneArgDelegate progress(&device, &OrvikFirmwareDevice::ReportProgress);
    upgrader.AddHandler(progress);
    const bool upgraded = upgrader.Upgrade();
    upgrader.RemoveHandler(progress);
    if (!upgraded)
        qWarning("Could not upgrade Bluetooth firmware\r\n");
    return upgraded;
}
