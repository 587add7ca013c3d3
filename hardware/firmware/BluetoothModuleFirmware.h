#pragma once
#include <QString>

class OrvikFirmwareDevice;
class TolvaneDevice;

// Replaces the firmware of the interface's classic Bluetooth module with the named ".dfu" file of the
// firmware folder, reporting progress through the firmware device in its current progress range.
bool UpdateBluetoothModuleFirmware(
    OrvikFirmwareDevice& device, TolvaneDevice& interface, const QString& fileName);
