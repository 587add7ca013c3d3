#pragma once
#include <QtGlobal>

#include <cstdint>

class OrvikBLEDriver;
class OrvikFirmwareDevice;
class TolvaneDevice;

// What a programmable-logic run adds to the player's context: the device whose upgrade it serves
// (its progress), the path for JTAG (the interface's USB requests, or the Bluetooth LE driver when
// there is no USB device), the call counts that turn traffic into progress, and the flag that the
// first failed transfer clears for the object's life. None of the devices is owned.
class CJamCommon
{
public:
    OrvikFirmwareDevice* mFirmwareDevice = nullptr;
    TolvaneDevice* mUsbDevice = nullptr;
    OrvikBLEDriver* mBleDriver = nullptr;
    int32_t mIoCallCount = 0;
    // Never 0: the callers set what a whole run makes (820 for the interfaces' CPLDs, 8000 over the
    // air).
    int32_t mExpectedCallCount = 1;
    int32_t mLastPercent = 0;
    bool mIoGood = true;

    int DoJtagIo(int tms, int tdi);
    int DoJtagIoBits(int count, const quint8* tms, const quint8* tdi, quint8* tdo);
};
