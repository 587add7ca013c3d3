#pragma once
#include "hardware/transports/ble/IBLEDevice.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class UsbDriver;

// A wireless sensor plugged in by its cable, as the driver's Bluetooth LE device: the command
// characteristic's writes go out on the cable's bulk pipe, and the frames read from the other pipe
// come back as notifications of the notify characteristic, each frame preceded by its length byte
// (OrvikBLEProtocol). It counts as connected while the cable answers; a failed read means the
// device is gone (device event 1, from the reader).
// Threading: any thread; its reader thread reads the cable and raises the callbacks. The driver of
// the context is borrowed and must outlive the device.
class UsbBLEDevice : public IBLEDevice
{
public:
    explicit UsbBLEDevice(UsbDriver& context);
    // Stops and joins the reader.
    ~UsbBLEDevice() override;

    bool Connect(int timeoutMs) override;
    bool Disconnect() override;
    bool SetNotifications(quint32 characteristicId, bool on) override;
    bool WriteValue(quint32 characteristicId, const quint8* bytes, int count, bool withResponse) override;

    // Splits what came off the cable into frames (a frame may span reads); false on a bad length
    // byte, after which the rest of the chunk is dropped.
    bool TakeBytes(const quint8* bytes, int count);

private:
    void Read();
    void Gone();

    UsbDriver& mContext;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStopping = false;
    std::atomic<bool> mGone { false };
    // A frame begun in an earlier read: its length (0: none) and the bytes so far.
    int mFrameLength = 0;
    int mFrameFill = 0;
    quint8 mFrame[256];
    std::thread mReader; // last: started once the rest exists
};
