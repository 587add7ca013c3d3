#pragma once
#include "hardware/transports/usb/UsbFraming.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <memory>
#include <mutex>

class ByteQueue;
class RQ940Thread;
class UsbDriver;

// The USB device object of a universal interface (RQ940, RQ620): its vendor requests, and a stream
// thread (RQ940Thread) that appends the interface's block stream to one received-data queue while
// the stream runs. The queue holds at most 8 MiB: a stream that finds it full stops with the
// hardware-overflow flag, a failed read with the read-error flag; queued bytes stay readable.
// Without a driver it works on the second static null driver, so every request fails.
// Threading: requests, streams and shutdown on the main thread; the thread uses the driver under
// the driver-use mutex and the queue, flags and stream state under the queue mutex, which is all
// that BytesQueued and ReadQueue take.
class RQ940Device
{
public:
    RQ940Device();
    ~RQ940Device();
    RQ940Device(const RQ940Device&) = delete;
    RQ940Device& operator=(const RQ940Device&) = delete;

    // Null detaches; a new driver ends the stream first.
    void SetUsbDriver(UsbDriver* driver);
    // Null while none is set.
    UsbDriver* GetUsbDriver() const;

    // Received data.
    qint64 BytesQueued() const;
    // Takes up to count bytes; returns how many were taken.
    int ReadQueue(quint8* buffer, int count);
    bool HasHardwareOverflow() const;
    bool HasReadError() const;
    // 1 with a trigger configured, 10 without: the thread's pause in milliseconds after a short read.
    void SetStreamMode(int mode);
    int GetStreamMode() const;
    bool IsStreamRunning() const;

    bool StartStreams(int startCode);
    bool StopStreams();
    bool ResetDevice();
    // Stops and joins the stream thread.
    void Shutdown();

    // Channels and sensors.
    bool ReadChannelData(int channel, quint8* buffer, int length, int& count);
    bool ReadSpiData(int channel, quint8* buffer, int length, int* count = nullptr);
    bool WriteSpiData(int channel, const quint8* data, int length);
    bool WriteChannelWord(int channel, quint16 word);
    int ReadSensorId(int channel);
    bool ReadDatasheetBlock(int channel, quint8* buffer, int length, int offset = 0);
    bool ReadInterfaceInfo(int& first, int& second, int& third);
    bool ReadAdcCalibration(quint8 (&block)[104]);
    bool ReadStoredCalibration(quint8 (&block)[48]);
    bool ReadPortStatus(quint32& status);
    bool ReadChannelState(int channel, bool& high);
    bool ReadChannelStates(quint32& states);
    bool ReadOvercurrent(bool& overcurrent);
    // The 16-bit identifier, -1 when it cannot be read.
    int ReadRearPanelID();
    // Three equal readings (at most 10); 0 when none.
    int ReadRearPanelIDStable();

    // Registers: sent one by one, or collected while the batch flag is set and sent by FlushRegisters.
    void SetRegisterBatch(bool on);
    bool SetRegister(int channel, int reg, quint32 value);
    bool FlushRegisters();
    bool SetPeriod(int channel, double seconds);
    bool WriteScanList(const QByteArray& codes);

    // Firmware programming.
    bool SetMode(int mode);
    bool EraseFlash(quint32 address, quint32 length);
    bool WriteMemory(quint32 address, const quint8* data, int length);
    bool ReadMemory(quint32 address, quint8* buffer, int length);
    // 0 when the transfer fails.
    quint32 ReserveMemory(quint32 length);
    bool CopyToConfigEeprom(quint32 address, quint32 zero, quint32 length, quint32 checksum);
    bool Restart(int mode = 0);

private:
    friend class RQ940Thread;

    bool VendorRequestIn(
        int request, int value, int index, quint8* buffer, int length, int* received = nullptr);
    bool VendorRequestOut(int request, int value, int index, const quint8* data = nullptr, int length = 0);
    bool RequestInExact(int request, int value, int index, quint8* buffer, int length);
    int StreamPass();

    UsbDriver* mDriver;
    std::mutex mDriverUseMutex;
    mutable std::mutex mQueueMutex;
    std::unique_ptr<ByteQueue> mQueue;
    bool mStreamRunning = false;
    // Counts the starts and stops, so a read begun in one run never lands in the next run's queue.
    quint64 mStreamGeneration = 0;
    bool mHardwareOverflow = false;
    bool mReadError = false;
    int mStreamMode = 10;
    bool mRegisterBatch = false;
    QVector<QPair<quint32, quint32>> mRegisters;
    quint8 mChunk[UsbFraming::StreamChunkBytes] = {};
    // Last member: stopped before the rest goes.
    std::unique_ptr<RQ940Thread> mThread;
};
