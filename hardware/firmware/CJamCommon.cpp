#include "hardware/firmware/CJamCommon.h"

#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/usb/TolvaneDevice.h"

int CJamCommon::DoJtagIo(int tms, int tdi)
{
    if (!mIoGood)
        return 0;
    bool tdo = false;
    if (mUsbDevice)
        mIoGood = mUsbDevice->JtagIo(tms != 0, tdi != 0, tdo);
    else if (mBleDriver)
        mIoGood = mBleDriver->SendJtagBit(tms != 0, tdi != 0, tdo);
    else
        mIoGood = false;
    return mIoGood && tdo ? 1 : 0;
}

int CJamCommon::DoJtagIoBits(int count, const quint8* tms, const quint8* tdi, quint8* tdo)
{
    if (!mIoGood)
        return 0;
    if (count <= 0 || !tms || !tdi)
        mIoGood = false;
    else if (mUsbDevice)
        mIoGood = mUsbDevice->JtagIoBits(count, tms, tdi, tdo);
    else if (mBleDriver)
        mIoGood = mBleDriver->SendJtagBits(count, tms, tdi, tdo);
    else
        mIoGood = false;
    if (mIoCallCount == 0)
        mLastPercent = 0;
    ++mIoCallCount;
    const int32_t percent
        = int32_t(int64_t(mIoCallCount) * 100 / (mExpectedCallCount != 0 ? mExpectedCallCount : 1));
    if (percent > mLastPercent + 1) {
        if (mFirmwareDevice)
            mFirmwareDevice->ReportProgress(percent);
        mLastPercent = percent;
    }
    return 0;
}
