#pragma once
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include "framework/core/events/ZOneArgDelegate.h"
#include "hardware/firmware/FirmwareImage.h"
#include "hardware/firmware/TolvaneProgrammer.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QByteArray>
#include <QVector>

#include <memory>

// A programmer bound to a simulated sensor-bus interface, on the test clock so that its waits take no
// real time; the progress it raises is kept.
class FirmwareTargetFixture : public SimulatedDeviceFixture<TolvaneDevice, SimulatedFirmwareTarget>,
                              public ZEventHandlerHost
{
protected:
    void SetUp() override
    {
        SimulatedDeviceFixture::SetUp();
        mProgrammer.SetUsbDevice(&mDevice);
        mProgrammer.Progress.AddHandler(ZOneArgDelegate(this, &FirmwareTargetFixture::OnProgress));
        mSimulated->ClearRequests();
    }
    void OnProgress(int percent) { mProgress.append(percent); }

    // Bytes that differ from their neighbours, none of them 0xFF.
    static QByteArray Pattern(int size, int seed = 1)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + seed) % 251);
        return bytes;
    }
    void Give(const QByteArray& data)
    {
        FirmwareImage image;
        image.mData = data;
        image.mBankMask = 0x0F;
        mProgrammer.SetImage(image);
    }
    int RequestCount() const { return mSimulated->Requests().size(); }

    TestClock mClock;
    TolvaneProgrammer mProgrammer;
    QVector<int> mProgress;
};
