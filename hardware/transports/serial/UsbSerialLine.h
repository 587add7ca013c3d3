#pragma once
#include "hardware/transports/serial/SerialLine.h"
#include "hardware/transports/serial/SerialLineSettings.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

class UsbDriver;

// The line of the maker's USB-to-serial adapter: bytes and line settings over the adapter's USB
// device (UsbSerialFraming). Without a device it holds the first of the two null USB drivers, so
// every transfer fails. Every transfer is bounded; an empty read waits out the rest of its time-out
// unless interrupted. Threading: the line's calls on the port's reader thread; SetDevice only while
// the port is closed; Device, SendStopRequest and Interrupt from any thread (the device pointer is
// guarded by its mutex, held only to copy it).
class UsbSerialLine : public SerialLine
{
public:
    UsbSerialLine();

    // None gives the null driver.
    void SetDevice(UsbDriver* device);
    UsbDriver& Device() const;
    // The attached device; none while the line holds the null driver.
    UsbDriver* AttachedDevice() const;
    bool SendStopRequest();

    bool Open(const SerialLineSettings& settings, QString& reason) override;
    bool Send(const QByteArray& bytes, QString& reason) override;
    qint64 PendingSend() const override { return 0; }
    void DropPendingSend() override { }
    bool Pump(QByteArray& received, int timeoutMs, QString& reason) override;
    void Close() override;
    void Interrupt() override;

    // Time-out of the control requests.
    static constexpr int RequestTimeoutMs = 1000;

private:
    mutable std::mutex mDeviceMutex;
    UsbDriver* mDevice;
    // The device and settings of the open line: the reader's own copies.
    UsbDriver* mOpenDevice = nullptr;
    SerialLineSettings mSettings;
    std::mutex mWakeMutex;
    std::condition_variable mWake;
    std::atomic<bool> mInterrupted { false };
};
