#pragma once
#include "bridge/link/LinkConstants.h"
#include "hardware/transports/ble/IBLEDeviceEvents.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>

class IBLEDevice;
class IOrvikBLEDriverEvents;
class UsbDriver;
class ZBLEScanner;

// The driver of a wireless sensor's command protocol (OrvikBLEProtocol.h): over the radio on a
// device of the bridge or dongle scanner, or over a USB cable on a device it makes on the cable's
// UsbDriver (the USB context). Commands go one at a time, each waiting at most its bound on the
// time source for the device's answer (over the radio its bound and the bridge's allowance); the device's
// data is kept in a bounded receive buffer per channel until the owner's poll takes it in whole samples.
// Threading: commands and ReadChannelData from any thread but the transport's; commands are
// serialised by the driver mutex, each channel buffer has its own lock. The events reach the sink
// on the transport's thread (the sensor ids of a RequestSensorId answer before that call returns).
// A driver detaches from its device before it is destroyed, so no event outlives it.
class OrvikBLEDriver : public IBLEDeviceEvents
{
public:
    // The answer of GET_USB_BLE_INFO.
    struct ConnectionInfo
    {
        bool mConnectedOverBle = false;
        bool mExtended = false;
        quint32 mMilliseconds = 0;
        quint32 mTransmitCount = 0;
        quint32 mReceiveCount = 0;
        int mSendPacketSize = 20;
        int mReceivePacketSize = 20;
        int mConnectionIntervalMs = 0;
        quint32 mFreeHeap = 0;
    };

    // Waits for the device's answer (milliseconds of the time source).
    static constexpr int CommandWaitMs = 1000;
    static constexpr int LogStatusWaitMs = 2000;
    static constexpr int SensorIdWaitMs = 5000;
    static constexpr int FirmwareVersionWaitMs = 500;
    // Over the radio a command reaches the device through the bridge program, which may hold its
    // write that long before the stack takes it: every answer wait over the radio is longer by it.
    static constexpr int BridgeAllowanceMs = BleLink::BridgeWriteWaitMs;
    static constexpr int ConnectWaitMs = 5000;
    // Bound of each channel's receive buffer; more is dropped with a data error of kind 3.
    static constexpr int ChannelBufferBytes = 262144;
    // The non-volatile record that says whether the log holds data not harvested yet.
    static constexpr int NewDataRecord = OrvikBLEProtocol::NewDataRecord;
    // Burst transfers: each round waits this long for the device's end of the round; lost packets are
    // asked for again in at most BurstResendRounds further rounds.
    static constexpr int BurstWaitMs = 3000;
    static constexpr int BurstResendRounds = 5;
    static constexpr int EraseFlashWaitMs = 5000;
    static constexpr int EraseLogWaitMs = 10000;
    // The charge sensor's zeroing command takes longer to answer.
    static constexpr int LongCommandWaitMs = 2000;

    OrvikBLEDriver();
    // Releases its device: a scanned one is detached and no longer in use, a USB one is destroyed.
    ~OrvikBLEDriver() override;
    OrvikBLEDriver(const OrvikBLEDriver&) = delete;
    OrvikBLEDriver& operator=(const OrvikBLEDriver&) = delete;

    // None stops the events; does not return while a callback to the old sink runs elsewhere.
    void SetEventSink(IOrvikBLEDriverEvents* sink);

    // Where ConnectToAddress looks for devices: the bridge scanner, then the dongle scanner (each
    // call gives the scanner, none when there is none). The hardware manager sets them from its
    // buses; until then no address is found.
    static void SetScanners(std::function<ZBLEScanner*()> bridge, std::function<ZBLEScanner*()> dongle);

    // Finds the device of that address through the bridge scanner, then the dongle scanner, waits
    // up to ConnectWaitMs for its connection, switches the notifications on and negotiates the
    // packet size.
    bool ConnectToAddress(const QString& address);
    // Binds the driver to a scanned device (owned by its scanner) and negotiates the packet size
    // when the device is connected.
    bool AttachDevice(IBLEDevice* device);
    // Asks the device to disconnect; false without device.
    bool DisconnectDevice();
    // With a context: a USB device on it becomes the driver's device and, with readName, the device
    // name is read (three tries, 200 ms apart). With none: the USB device is detached and destroyed.
    bool AttachUsbContext(UsbDriver* context, bool readName);
    // The attached USB context; none over the radio.
    UsbDriver* GetUsbContext() const;
    // The bound device (a USB one over the cable); none without.
    IBLEDevice* GetDevice() const;
    // The bound device's interface type code; 0 without device.
    int GetDeviceId() const;
    // The bound device's name (its address over the radio); empty without device.
    QString GetDeviceIdentifier() const;
    // Bytes a frame may carry (negotiated).
    int GetPacketSize() const;

    // The device's name; empty when no answer came ("Error %d reading device name").
    QString ReadDeviceName(int parameter = 0);
    // The name the last ReadDeviceName received; empty before one answered. Never waits.
    QString GetCachedName() const;
    // The version numbers and the text after them (text may be none).
    bool GetFirmwareVersion(int& major, int& minor, QString* text);
    // 1 when the command fails or the answer is empty.
    int GetFirmwareGeneration();
    // One TCK cycle of the sensor's JTAG port; false when the command fails or brings no TDO.
    bool SendJtagBit(bool tms, bool tdi, bool& tdo);
    // A run of TCK cycles in commands of at most 64 bits, the TDO bits (when asked for) contiguous;
    // false for no bits, a missing array, or at the first command that fails.
    bool SendJtagBits(int count, const quint8* tms, const quint8* tdi, quint8* tdo);
    // Logging flag, new-data flag (record NewDataRecord), log length, log memory size in bytes.
    bool GetLogStatus(bool& logging, bool& newData, int& length, int& memorySize);
    bool GetConnectionInfo(ConnectionInfo& info);
    // The report arrives as OnDeviceStatus.
    bool RequestBatteryInfo();
    // Channel index 0 asks for every channel. Waits up to timeoutMs (50 when not positive); the
    // answer's ids reach OnSensorId before it returns.
    bool RequestSensorId(int channelIndex, int timeoutMs = SensorIdWaitMs);
    bool SendNop();
    // Forgets the synchronisation base and starts a synchronisation; its completion is
    // OnTimeSynced, after which GetSyncBase holds the device's base.
    bool SendSyncEvents(int count, qint32 value, qint32 secondValue);
    // -1 until a synchronisation completed.
    int GetSyncBase() const;

    // Non-volatile records: count 1 to 16 bytes; length = bytes received.
    bool ReadNVR(int record, quint8* buffer, int count, int& length);
    bool WriteNVR(int record, const quint8* data, int count);
    bool DeleteNVR(int record);
    // The nine cap coefficients of an ODO probe (the tenth number, their checksum, stays here) in three
    // commands; true when all three were answered success.
    bool WriteCapCoefficients(const std::array<double, 10>& values);

    // Burst RAM. Reads count (1 to BurstRamBytes) bytes from its start, asking again for packets that
    // did not arrive.
    bool BurstRead(quint8* buffer, int count);
    // Writes count (1 to BurstRamBytes) bytes to its start, checked by their sum; chunks the device
    // missed are sent again.
    bool BurstWrite(const quint8* data, int count);
    // The most bytes one burst should move: 1024 when a frame takes more than 65 bytes, 512 when
    // more than 33, else 256 (always 256 over USB).
    int GetBurstBlockSize(bool read) const;
    // Copies size bytes of the region from the address into burst RAM (read) or burst RAM into the
    // region; count = the bytes the device moved (0 on failure).
    bool ReadFlashIntoRam(bool read, int region, quint32 address, int size, int& count);
    bool EraseFlash(quint32 address, quint32 length, int flag);
    // Tells the sensor to install the image staged in its flash area; whether the command went.
    bool DoFirmwareUpgrade(quint32 value);
    bool EraseLogMemory();
    // LOG_START with the start time (ms since 1970 UTC) and the flag; LOG_STOP.
    bool StartLogging(qint64 startMs, int flag);
    bool StopLogging();

    // Device code on the control board.
    bool ExecuteOrvcode(int run, int argument);
    bool ReadOrvcodeStatus(bool& running, int& code, bool& flag);
    // The control board's servo and stepper state (CUSTOM_CMD 13 and 8): the servos' busy flags, and
    // the steppers' four 16-bit fields (each motor's position and speed).
    bool GetServoInfo(bool& first, bool& second);
    bool GetStepperInfo(int& first, int& second, int& third, int& fourth);
    // XFER_ACCESSORY_CMD to command target 3: the board's accessory port (mask, 16-bit value).
    bool SendAccessoryPortCommand(int mask, int value);
    // The optical DO probe's two version numbers and serial number.
    bool ReadProbeInfo(int& hardwareVersion, int& firmwareVersion, QString& serial);
    // RW_CO2_RAW_CMD with the sub-command and up to 59 bytes, to the UART of a module inside the
    // sensor; the module's answer lands in answer.
    bool SendRawCommand(int subCommand, const quint8* bytes, int length, QByteArray* answer = nullptr);
    // The bytes to the module in pieces of at most 16 (the flag marks them); true at once for none.
    bool WriteRawData(const quint8* bytes, int length, bool flag = false);
    // At most maximum (1 to 59) bytes the module has sent; length = the bytes taken.
    bool ReadRawData(quint8* buffer, int maximum, int& length);
    // A command to the boot loader of the accessory on the port, waiting timeoutMs for its result.
    // Burst length 0: at most 16 answer bytes are copied into answer (may be none). With a burst
    // length and no answer buffer the burst bytes that follow the command go to burst RAM first; with
    // an answer buffer the burst is read into it after the command (answer then holds burstLength
    // bytes). False at once for a command of more than 17 bytes, an answer of more than 256, a burst
    // beyond burst RAM, or a command that the link's frames cannot carry.
    bool SendAccessoryTransfer(int port, int timeoutMs, const quint8* command, int commandLength,
        quint8* answer, int answerLength, int burstLength);
    // LIGHT_SOURCE_CMD with the sub-code and up to 15 bytes; no answer is waited for.
    bool SendLightSourceCommand(int subCode, const quint8* bytes, int length);

    // Sampling. Channel commands go to command target channel + 1 and wait for no answer.
    bool SetSamplePeriod(int channel, quint32 periodUs, int sampleSize, int flag);
    bool SetSampleSize(int channel, int size);
    // A non-zero mode holds the channel's data back until its trigger fires.
    bool SetTriggerMode(int channel, int mode, int level, int pre, int post, int source);
    // Clears every channel's receive state first.
    bool StartSampling(quint16 startValue, int flag = 0);
    bool StopSampling();
    // Takes at most maximum bytes of whole samples from the channel's buffer; count = bytes taken.
    // Nothing while the channel is held for its trigger, or when less than a sample is buffered.
    bool ReadChannelData(int channel, quint8* buffer, int maximum, int sampleSize, int& count);
    // Reads count (1 to 16) bytes of one sample now.
    bool ReadOneSample(int channel, quint8* buffer, int count);
    bool SetRange(int channel, int code);
    bool EnableRawData(int target, int value);

    // A command with the payload to the command target (0 the device, channel + 1 a channel);
    // waits up to waitMs for the answer when waitMs > 0, whose data lands in answer (may be none).
    bool SendGenericCommand(int target, int commandCode, const quint8* payload, int length, int waitMs,
        QByteArray* answer = nullptr);
    // CUSTOM_CMD with the payload, waiting up to waitMs; answer as above.
    bool SendCustomCommand(
        const quint8* payload, int length, QByteArray* answer = nullptr, int waitMs = CommandWaitMs);
    // The answer replaces the first length bytes of the buffer; replied = the answer's bytes copied
    // (a short answer leaves the rest of the buffer as it was).
    bool SendAccessoryCommand(quint8* buffer, int length, int* replied = nullptr);
    // The answer byte; -1 on error.
    int SetAccessoryPort(int value);
    // Sensor-bus transfer to the sensor on the channel, split in transfers of at most 16 bytes.
    bool XferTolvaneSpiData(int channel, const quint8* command, int count, quint8* reply, int replyCount);
    bool XferSingleTolvaneSpiData(
        int channel, const quint8* command, int count, quint8* reply, int replyCount);

    // The one way device bytes enter the driver: one frame of the device (a notification, or a
    // frame off the cable). Any bytes are safe.
    void HandleDeviceFrame(const quint8* bytes, int count);

    // IBLEDeviceEvents, on the transport's thread.
    void OnNotification(quint32 characteristicId, const quint8* bytes, int count) override;
    void OnDeviceEvent(int value) override;
    void OnError(int firstCode, int secondCode) override;
    void OnConnected() override;
    void OnDisconnected(int code) override;

private:
    struct State;
    std::unique_ptr<State> m;
};
