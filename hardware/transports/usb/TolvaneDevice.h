#pragma once
#include "hardware/transports/usb/SensorBusRecordReader.h"
#include "hardware/transports/usb/UsbFraming.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <mutex>
#include <vector>

class ByteQueue;
class QDomElement;
class TolvaneThread;
class UsbDriver;

// The USB device object of a sensor-bus interface: every vendor request the interface, its sensors,
// the handheld and the firmware upgrade send, and a stream thread (TolvaneThread) that cuts the
// device's record stream into one received-data queue per port. Requests travel as control
// transfers, or as wrapped bulk requests once FindEndpoints found the command endpoints of a device
// that speaks them. Every request reports success; an answer of fixed layout counts only when all
// of it came. The owner (the interface, or a firmware step) holds it without owning the driver.
// Threading: requests, streams and shutdown on the main thread. The stream thread uses the driver
// under the driver-use mutex and the queues, stream state and last error under the queue mutex;
// readers of the queues take only the queue mutex.
class TolvaneDevice
{
public:
    explicit TolvaneDevice(UsbDriver* driver = nullptr);
    ~TolvaneDevice();
    TolvaneDevice(const TolvaneDevice&) = delete;
    TolvaneDevice& operator=(const TolvaneDevice&) = delete;

    // A new driver ends the stream and forgets the command endpoints; null detaches.
    void SetUsbDriver(UsbDriver* driver);
    UsbDriver* GetUsbDriver() const { return mDriver; }

    bool VendorRequestIn(
        int request, int value, int index, quint8* buffer, int maxLength, int* received = nullptr);
    bool VendorRequestOut(int request, int value, int index, const quint8* data = nullptr, int length = 0);

    // Connection.
    bool FindEndpoints();
    bool UsesWrappedRequests() const { return mWrapped; }
    bool CheckDrainMode();
    bool IsDrainMode() const { return mDrainMode; }
    bool ReadInterfaceInfo(int& major, int& minor, char* text = nullptr, int textSize = 0, int selector = 0);
    bool ReadBatteryStatus(qint32& level, bool& charging, bool& full);
    bool SetHandheldMode(bool on);
    bool SetPortPower(int port, bool on);

    // Ports and sensors (TolvaneDeviceSensors.cpp).
    bool ReadPlugStatus(quint32& mask);
    bool IsSensorPresent(int channel);
    // 0 when no id was read three times alike.
    int ReadSensorId(int channel);
    bool ReadDatasheetBlock(int channel, quint8* buffer, int length, int offset = 0);
    bool ReadSensorDatasheet(int channel, QDomElement& element);
    bool ReadChannelData(int channel, quint8* buffer, int length, int& count);
    bool ReadSensorMemory(int channel, int area, quint8* buffer, int length, int& count);
    bool WriteSensorMemory(int channel, int area, const quint8* data, int length);
    // length of 1 to 4 bytes, little-endian.
    bool ReadSensorRegister(int channel, int length, quint32& value);
    bool ReadSpiData(int channel, quint8* buffer, int length, int* count = nullptr);
    bool WriteSpiData(int channel, const quint8* data, int length);
    bool SendSensorCommand(int channel, int command, const quint8* data = nullptr, int length = 0);
    bool ReadSensorCommand(int channel, int command, quint8* buffer, int length, int* count = nullptr);

    // Streams (TolvaneDeviceStream.cpp).
    void CreateChannelQueues(int channelCount);
    int GetChannelCount() const;
    bool StartChannel(int channel, int period, int sampleSize, bool start, bool milliseconds);
    bool StopChannel(int channel, int value);
    bool StartStreams(const qint16 (&startCodes)[16]);
    // Takes whole units of the channel's received bytes; false when nothing was taken and the stream
    // is not running.
    bool ReadChannelQueue(int channel, quint8* buffer, int capacity, int unit, int& count);
    qint64 BytesQueued(int channel) const;
    bool IsStreamRunning() const;
    // 0, or 2 hardware queue overflow, 3 program queue overflow, 4 bad record.
    int GetLastStreamError() const;
    // Stops and joins the stream thread, then frees the queues.
    void Shutdown();

    // Handheld files and the Strano log files (TolvaneDeviceFiles.cpp).
    int OpenHandheldFile(const QString& path, quint32 p1, quint32 p2, quint32 p3);
    int GetHandheldFileInfo(int handle);
    bool ReadHandheldFile(int handle, quint8* entry540, bool directory = false, bool extended = false);
    bool ReadHandheldFileData(int handle, quint8* buffer, int length, int& count);
    bool WriteHandheldFile(int handle, const quint8* data, int length);
    bool DeleteHandheldFile(const QString& path);
    bool CloseHandheldFile(int handle);
    bool ReadLogDirectory(quint16& first, quint16& second);
    bool GetLogFileSize(int handle, quint32& size);
    bool SeekLogFile(int handle, quint32 position);
    bool ReadLogFile(int handle, quint8* buffer, int length, int& count);

    // Firmware programming (TolvaneDeviceFirmware.cpp).
    bool ReadCpldVersion(int selector, int& version);
    bool ReadHandheldVersions(int& firmware, int& fpga, int& powerManager);
    bool ReadPowerManagerInfo(int* version, quint8* buffer, int length, int& count);
    bool SendHandheldCommand(int value, int subCommand, const quint8* data = nullptr, int length = 0);
    bool SendStranoCommand(int command);
    bool ReadStranoMemory(quint8* buffer, quint32 address, int length, int& count);
    bool ResetBleModule(int mode);
    bool HoldControllerCpu(bool hold);
    bool StartFlashFromRam(quint32 target, quint32 source, quint32 length);
    bool WriteFlashRow(int arrayId, int row, int length, const quint8* bytes);
    bool ReadRowChecksumResult();
    bool WriteConfigRecord(int record, int value, int length, const quint8* bytes);
    int ReadHardwareVariant();
    bool ReleaseBleModule();
    bool WriteEepromBytes(const quint8* bytes, int offset, int length);
    bool ReadEepromBytes(quint8* buffer, int offset, int length, int& received);
    bool WriteBtModuleData(const quint8* bytes, int count);
    bool ReadBtModuleData(quint8* buffer, int maximum, int* count = nullptr);
    bool SetBtModuleParity(int parity);
    bool SetIapState(int state);
    bool JtagIo(bool tms, bool tdi, bool& tdo);
    // Bit arrays hold bit i in byte i / 8, bit i % 8; tdo (when given) is filled the same way.
    bool JtagIoBits(int bitCount, const quint8* tms, const quint8* tdi, quint8* tdo);
    bool SetProgrammingLock(int value);
    bool EraseFlashBlock(quint32 address);
    bool EraseFlash();
    bool ReadFlash(quint8* buffer, quint32 address, int count, int* received = nullptr);
    bool WriteFlashPage(const quint8* data, quint32 address, int count);
    bool WriteFlashData(const quint8* data, quint32 address, int count);
    bool ReadFlashData(quint8* buffer, quint32 address, int count, int* received = nullptr);
    bool WriteMemory(const quint8* data, quint32 address, int count);
    bool ReadMemory(quint8* buffer, quint32 address, int count, int* received = nullptr);
    bool ShowText(int position, const char* text, int length = 0);
    bool StartCopy(quint32 first, quint32 second, quint32 third);
    bool StartPowerManagerCopy(quint32 first, quint32 second, quint32 third);
    bool RunFirmware(quint32 address);
    bool ReadFlashStatus(qint32& status);

private:
    friend class TolvaneThread;
    class QueueSink;

    // An in request whose answer has a fixed layout: true only when all length bytes came.
    bool RequestInExact(int request, int value, int index, quint8* buffer, int length);
    bool WrappedRequest(
        bool in, int request, int value, int index, quint8* buffer, int length, int* received);
    bool DrainStreamPipe();
    // One pass of the stream thread; see UsbStreamThread.
    int StreamPass();
    // Under the queue mutex.
    void EndStream(int error, const QString& reason);

    UsbDriver* mDriver = nullptr;
    bool mWrapped = false;
    int mCommandIn = 0;
    int mCommandOut = 0;
    quint16 mWrapSequence = 0;
    bool mDrainMode = false;
    quint16 mFileSequence = 0;

    // Held by the stream thread while it reads through the driver, and by the main thread while it
    // changes the driver or reads the stream pipe itself.
    std::mutex mDriverUseMutex;
    mutable std::mutex mQueueMutex;
    std::vector<std::unique_ptr<ByteQueue>> mQueues;
    SensorBusRecordReader mRecords;
    bool mStreamRunning = false;
    bool mOverflowMarked = false;
    int mLastStreamError = 0;
    bool mNoStreamLogged = false;
    // The stream thread's read buffer.
    quint8 mChunk[UsbFraming::StreamChunkBytes] = {};
    // Last member: stopped before the rest goes.
    std::unique_ptr<TolvaneThread> mThread;
};
