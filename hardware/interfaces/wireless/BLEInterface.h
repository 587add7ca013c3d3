#pragma once
#include "hardware/interfaces/sensorbus/SensorBusTrigger.h"
#include "hardware/interfaces/wireless/GmVoltageSender.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/transports/ble/driver/IOrvikBLEDriverEvents.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class OrvikBLEDriver;
class OrvikSensor;
class OrvikTriggerState;

// The interface object of one of the maker's wireless devices (the wireless sensors, the wireless
// sensor-bus interface 1024, the carts and boards), reached over the radio by its address or over a USB
// cable. It owns its OrvikBLEDriver and is the driver's event sink; the hardware manager owns it and
// calls its polls. The type code picks the device's own behaviour.
// Threading: every operation runs on the main thread, except the IOrvikBLEDriverEvents handlers, which
// come on the transport's thread and only store values: the flags and codes are atomic, the expected
// sensor ids with their masks are guarded by mStateMutex, and the polls act on them.
class AccessoryMap;
class HardwareAccessory;

class BLEInterface : public OrvikInterface, public IOrvikBLEDriverEvents
{
public:
    static constexpr int WirelessInterfaceType = 1024;
    static constexpr int KeepAliveIntervalMs = 15000;
    static constexpr int ConnectionWaitMs = 5000;
    // Older than this, the hardware manager synchronises the device's clock again.
    static constexpr qint64 SyncMaxAgeMs = 300000;
    static constexpr int DataBufferBytes = 4096;
    // Hardware error codes of the error event.
    static constexpr int ErrorGeneral = 1;
    static constexpr int ErrorDataRead = 2;
    static constexpr int ErrorDataOverflow = 3;
    static constexpr int ErrorDeviceSpecific = 6;

    BLEInterface(int type, int subtype);
    ~BLEInterface() override;

    // Connection life.
    // Connects over the radio to the device of the address; an empty address disconnects (false).
    bool ConnectToHardware(const QString& address);
    // The hub's connect of a scanned device.
    bool Connect(const QString& portName) override;
    // Attaches the device reached through the USB driver; null detaches. True.
    bool SetUsbDriver(UsbDriver* driver) override;
    // Every later connection poll disconnects.
    bool RequestReconnect();
    void PollForConnections() override;
    void PollForData() override;
    // The device triggers itself below 0.1 s a sample, and has to at 0.01 s and below.
    bool SupportsHardwareTrigger(OrvikMeasurement* measurement, bool* mustUse) override;
    // NOP while the connection is confirmed.
    void SendKeepAlive() override;
    // The hardware manager's clock synchronisation: false without driver, true at once over USB, else
    // the result of sending the synchronisation events.
    bool StartTimeSync();
    bool IsSyncPending() const { return mSyncPending.load(); }
    // The monotonic milliseconds when the last synchronisation started.
    qint64 GetSyncTimeMs() const { return mSyncTimeMs; }
    // Drops the driver and every sensor of the interface.
    void ResetInterface() override;
    void OnRestored() override;
    OrvikBLEDriver* GetBleDriver() override;
    UsbDriver* GetUsbDriver() override;
    // The bound device's advertised name (the name read over a cable); the port text without one.
    QString GetAdvertisedName() override;
    // The bound device's variant flag; 0 without device.
    int GetVariant() override;
    bool IsReady() const { return mReady; }
    bool IsConnectionConfirmed() const { return mConnected; }
    const QString& GetInterfaceIdText() const { return mInterfaceId; }
    // The battery level of the last report.
    int GetReportedBatteryLevel() const { return mBatteryInfo[1].load(); }

    // The saved set-up: the virtual device name, each channel's expected sensor id and, on a cart,
    // the accessories that no channel holds.
    bool Save(QDomElement& element) override;
    bool Load(const QDomElement& element) override;
    void LoadIdentity(const QDomElement& element) override;
    void SaveChannelExtra(int channelIndex, QDomElement& element) override;
    void LoadChannelExtra(int channelIndex, const QDomElement& element) override;
    // A name beginning with 'x' stands for a device not found yet.
    bool IsVirtual() override { return IsVirtualDevice(); }
    void SetDeviceName(const QString& name) override { SetVirtualDeviceName(name); }
    const QString& GetInterfaceId() const { return mInterfaceId; }
    void SetVirtualDeviceName(const QString& name);
    bool IsVirtualDevice() const { return mInterfaceId.startsWith(QLatin1Char('x')); }

    // Queries of the user interface.
    // The device's time counter as "seconds-milliseconds", each at least three digits.
    static QString ClockText(quint32 milliseconds);
    QString GetDeviceClockText();
    QString GetConnectionInfoText();
    QString GetFirmwareVersionText();
    UsbDriver* GetUsbContext() const;
    OrvikBLEDriver* GetDriver() const { return mDriver.get(); }
    bool HasDevice() const { return GetUsbContext() || mDriver; }
    int GetErrorCode() override { return mErrorCode.load(); }
    int GetBatteryLevel(bool* charging, bool* full) override;
    int GetBatteryStatus() const { return mBatteryInfo[2].load(); }
    bool SupportsLogging() const { return mSupportsLogging; }
    bool RegisterForFirmwareUpdate();
    bool GetChannelSensorChoices(int channelIndex, QVector<QPair<QString, int>>& choices);
    QVector<Korvel::ISensor*> GetRelatedSensors(OrvikSensor* sensor) override;
    // Whether the measurement's sensor samples faster than 10 Hz; nearlyZero tells 100 Hz or faster.
    bool IsFastSamplePeriod(OrvikMeasurement* measurement, bool* nearlyZero);

    // Sensors, with the bookkeeping of the expected sensor id per channel.
    OrvikSensor* AddSensor(const QVector<Korvel::IInterfaceChannel*>& channels, int sensorId, int unused,
        bool unconnected) override;
    bool RemoveSensor(Korvel::IInterfaceChannel* channel, bool keep, bool toUnconnected,
        Korvel::IInterfaceChannel* probeChannel) override;
    bool AssignSensorToChannels(
        OrvikSensor* sensor, const QVector<OrvikInterfaceChannel*>& channels) override;
    // The expected sensor id of the channel; 0 when none or outside the list.
    int ExpectedSensorId(int channel) const;

    // Runs.
    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    // The period the device will use for the request; 0 for a sensor not on this interface.
    double CoerceSampleRate(OrvikSensor* sensor, double period, bool fastest) override;
    // Sensor-bus transfer with command byte 0x21 and that many reply bytes (type 1024).
    bool ReadSpiSample(int channel, int length, quint8* buffer);
    // The synchronisation base captured by the last PrepareSampling; -1 when none.
    int GetSyncBase() const { return mSyncBase; }

    // Non-volatile records: a channel's factory points (refused when a pair has equal x or equal y),
    // the stored offset, a channel's user calibration record.
    bool ReadFactoryCalibration(int channel, int count, QVector<double>& values) override;
    bool ReadStoredValue(uint8_t* bytes) override;
    bool WriteStoredValue(double value) override;
    bool DeleteStoredValue() override;
    bool DeleteUserCalibration(int channel) override;
    // A channel's user calibration record: the two-point calibrations (each after the range it was
    // made in) and the offsets of the channel's sensor, in measurement order; an entry that would take
    // the record past 234 bytes is left out. An empty record writes nothing (true).
    bool WriteChannelUserCalibration(int channel);
    // Sets the points and offsets of the record's entries in order, up to the first entry it cannot
    // take; a two-point calibration made in another range than the current one is reset.
    bool RestoreChannelUserCalibration(int channel);
    // With write, every channel's record (true when any was written); without, whether any sensor
    // has a calibration.
    bool SaveUserCalibration(bool write);
    // The ranges, user calibrations and selected ISE measurement, saved with a logged run and
    // restored from it.
    bool SaveCalibrationInformation();
    bool RestoreCalibrationInformation();
    // The visible ISE measurement of the pH sensors (1026, 1069).
    bool WriteIseMeasurementId() override;
    // Applies the range index to the channel's sensor and sends its code.
    bool SetRange(int channel, int range) override;
    // The position of the sensor's range value in its list; -1 without a ranged sensor.
    int GetCurrentRangeIndex(int channel) const;
    int ReadSensorRangeCode(OrvikSensor* sensor) override;
    // The sensor-bus transfers of the calibration-record block and of raw sensor bytes; on every type
    // but 1024 a block write stores the channel's user calibration record instead.
    bool ReadUserCalibration(int channel, int size, uint8_t* bytes) override;
    bool WriteUserCalibration(int channel, int size, const uint8_t* bytes) override;
    bool ReadSensorData(int channel, int size, uint8_t* bytes) override;
    bool WriteSensorData(int channel, int size, const uint8_t* bytes) override;
    // After a connection (no channel): the stored offset of the sensors that keep one, and the ranges
    // of every channel (of channel 0 only over USB). After a sensor was placed on the channel: the
    // calibration information of every channel, the stored offset and the channel's range.
    void ApplyStoredSettings(int placedChannel = -1);

    // Device procedures. The control board's code: an image of at most 16 KiB is erased and written
    // to its code area, then a pair of tones and a status event say how it went.
    bool UploadActuvoCode(const QByteArray& code, int size) override;
    bool ExecuteOrvcode(int first, int second) override;
    // Running (0 or 1), the code and the flag; the code -1 without a driver.
    bool ReadOrvcodeStatus(int* first, int* second, int* third) override;
    // The optical DO probe (1045) only: its hardware and firmware versions and serial number.
    bool GetProbeVersions(int* first, int* second, QString* text) override;
    bool CalibrateCo2Zero();
    // The charge sensor (1068) zeroes and reads one sample; a sensor-bus port gets command 14.
    bool ZeroSensor(int channel) override;
    // Shift with Ctrl forces the flag on; Shift alone leaves the time setting as asked.
    bool SendModeFlag(bool on);
    bool SendModeTime(bool on) override;
    // The calibrations the calibration pages ask for, over the procedures above; the flag is taken
    // as given.
    bool RunDeviceCalibration() override;
    bool RunDeviceCalibrationWithFlag(bool flag) override;
    bool SendInterfaceCalibration(bool zero) override;
    // A port's sensor gets command 9 and the first width bytes of the value (type 1024).
    bool SendSensorCommand(OrvikSensor* sensor, int value, int width) override;

    // The melting-temperature apparatus (1065): its profile of steps separated by ';', advanced by the
    // data poll; the pause slot advances a waiting step; the running slot answers whether it cools.
    bool SetMeltTempProgram(const QString& program) override;
    bool PauseMeltTemp() override;
    bool StartMeltTemp() override;
    bool StartMeltTempCooling() override;
    bool StopMeltTemp() override;
    bool SetMeltTempLightLevel(int level, int mode) override;
    int ReadMeltTempLightLevel() override;
    bool IsMeltTempRunning() override;

    // The Geiger counter (1064): its two settings, kept and sent again at every connect (false, as
    // the device does not confirm them), its mode and its state.
    bool SetGmSettings(float unused, double first, double second);
    bool SetGmMode(int mode);
    bool GetGmState(bool& state);
    // The counter's voltages go out only on a counter (1064) and only within 0 to 697.86 V.
    bool SetGeigerVoltages(bool sweep, double startVolts, double endVolts) override;
    bool EnableBeeper(bool on) override;
    bool ReadBeeper(bool* on) override;
    // Whether a tube-voltage exchange is under way or waits to go.
    bool IsSendingGeigerVoltages() const { return mGmSender.IsSending(); }

    // Accessories: the one the port reports (0 none), else the one presented.
    int GetAccessoryType() override;
    // The unit (1 or 2) and value that accessories 2 and 5 get at every run's set-up; true.
    bool SetAccessoryUnitMode(int mode, double value) override;

    // IOrvikBLEDriverEvents, on the transport's thread.
    void OnDeviceStatus(int voltage, int level, int status) override;
    void OnSensorId(int channelIndex, int sensorId) override;
    void OnTimeSynced() override;
    void OnInterfaceConnected() override;
    void OnInterfaceDisconnected(int code) override;
    void OnInterfaceRemoved() override;
    void OnStateChanged(bool state) override;
    void OnInterfaceError(int code) override;
    void OnError(int kind, int channelIndex) override;
    void OnChannelFlagged(int channelIndex) override;
    void OnOrvcodeEvent(int event, int code) override;
    void OnMeltTempEvent(int event) override;
    void OnGMEvent(int event) override;
    void OnOverload() override;

private:
    OrvikInterfaceChannel* ChannelAt(int index) const;
    OrvikSensor* SensorOnChannel(int index) const;
    bool IsOverRadio() const;
    void DestroyDriver();
    // What both connects do once the driver answers.
    void LoadChannelCalibrations();
    // The device name as the interface id, the hub told of the connection.
    void FinishConnection();
    void ApplyDeviceName();
    void CheckCartSubtype();

    // The polls' shared steps.
    // Raises a pending error; true when one was handled (the poll ends). The data poll keeps the
    // driver after a data read error too.
    bool HandlePendingError(bool fromDataPoll);
    void HandleOverload();
    void ApplyDeviceReports();
    // Waits for the device and, once it is there, reconciles and announces the sensors.
    void ConfirmConnection();
    void Announce();
    void ReconcileSensors(bool withAnnouncement);
    // A motor placed on a control board's motor port shares the uses of the motor on the other one.
    void ShareMotorUses(int channel, OrvikSensor* placed);
    // Writes the expected id back unless a report changed it meanwhile.
    void SetExpectedSensorId(int channel, int before, int after);
    void AnnounceMarkedSensor();
    void RemoveFromHub();
    // Copies the record into burst RAM and reads size bytes of it.
    bool ReadRecord(int record, int size, QByteArray& bytes);
    // The NimboVoltage's range text follows the slope of its factory points.
    void NameVoltageRange(const QVector<double>& points);

    // The melting-temperature profile and run.
    struct MeltTempRecord
    {
        QStringList mSteps;
        int mIndex = 0;
        bool mStepDone = false;
        int mParameter = 0;
        bool mHolding = false;
        qint64 mHoldDeadlineMs = 0;
        bool mHeating = false;
        bool mCooling = false;
    };
    void CreateMeltTempRecord();
    void RaiseMeltTemp(int kind, int step, int intValue, double value);
    // Refuses a field that no 16-bit word holds, with a log line.
    bool SendMeltTempCommand(quint8 code, const QVector<double>& words);
    // Ends a heating run or cooling with its event; sends nothing.
    void EndMeltTempRun();
    void RestartMeltTempProfile();
    // The connection poll's look at a completion report.
    void CheckMeltTempCompletion();
    // The data poll's step runner.
    void RunMeltTempProfile();
    void TakeMeltTempStep(int step, const QString& text);

    bool SendGmSettings();
    bool SendGmPair(const GmVoltageSender::Pair& pair);
    // The counter's event at the poll after it came: a notice or the state on or off.
    void HandleGmEvent();

    // The device-code status, only to listeners.
    enum OrvcodeStatus {
        CodeUploadedStatus = 0,
        UploadFailedStatus = 1,
        CodeClearedStatus = 2,
        CodeStartedStatus = 3,
        CodeStoppedStatus = 4,
    };
    void RaiseOrvcodeStatus(int status);
    // Two tones of 200 ms, then silence.
    bool PlayTones(int first, int second);
    // Asks a powered accessory port which accessory is plugged in, while none is known.
    void DetectAccessory();

    // Runs.
    bool SetUpChannel(int index, OrvikSensor* sensor);
    // The start flag's set-up of a sensor reached through the channel: its rate register's mode.
    void RunStartAction(int index, OrvikSensor* sensor);
    bool SendSamplePeriod(int channel, OrvikSensor* sensor, double period, int size);
    bool SendSensorBusCommand(
        int channel, const quint8* bytes, int count, quint8* reply = nullptr, int replyCount = 0);
    bool SendRateCommand(int channel, quint32 value);
    // The sensor on channel 1 that computes with the period of this one gets it.
    void HandEquationParameter(OrvikSensor* sensor, double period);
    void SendRanges(int index, OrvikSensor* sensor);
    bool SendRangeCommand(int index, OrvikSensor* sensor, int range, int slot);
    void SendAccessoryUnit();
    // One sample of the channel's sensor read now: at most 64 bytes, 16 outside the sensor bus.
    bool ReadRawSample(int index, OrvikSensor* sensor, quint8* bytes, int& count);
    bool SetUpTrigger();
    // raw is the trigger measurement's raw measurement (none for the force platforms).
    bool ArmDeviceTrigger(OrvikTriggerState& trigger, int channel, OrvikSensor* sensor, double scale,
        double offset, const OrvikMeasurement* raw);
    // Command 10 and the block to the sensor of a sensor-bus port.
    bool SendTriggerBlock(int channel, const SensorBusTrigger::Block& block);
    bool IsTriggerArmedOn(const OrvikSensor* sensor) const;
    void HandleTriggeredData(int channel, OrvikSensor* sensor, int count);
    void DecodeChannelData(OrvikSensor* sensor, const quint8* bytes, int count);

    std::unique_ptr<OrvikBLEDriver> mDriver;
    // Uses mDriver from its own thread: finished before the driver is replaced or destroyed.
    GmVoltageSender mGmSender { [this](const GmVoltageSender::Pair& pair) { return SendGmPair(pair); } };
    QString mInterfaceId;
    // The device name last announced with the name-changed event.
    QString mAnnouncedName;
    bool mConnected = false;
    bool mReconnectRequested = false;
    bool mReady = true;
    bool mSupportsLogging = false;
    int mLogMemorySize = 0;
    quint32 mNextKeepAliveTick = 0;
    bool mSamplingConfigured = false;
    int mSyncBase = -1;
    qint64 mSyncTimeMs = 0;
    std::unique_ptr<quint8[]> mBuffer;
    // Channels whose sensor is known but not yet confirmed by the device.
    quint32 mWaitingMask = 0;
    // Set while the interface places the sensors its device reports: a purge of unused interfaces that
    // such a placement starts must not delete the interface in the middle of its own call.
    bool mReconciling = false;
    std::unique_ptr<MeltTempRecord> mMeltTemp;
    bool mGmSettingsStored = false;
    std::array<int, 2> mGmSettings {};
    int mDetectedAccessory = 0;
    int mCurrentAccessory = 0;
    int mAccessoryUnitMode = 0;
    double mAccessoryUnitValue = 0.0;

    // Stored by the driver's events, acted on by the polls.
    std::atomic<bool> mErrorPending { false };
    std::atomic<int> mErrorCode { 0 };
    std::atomic<bool> mRemovedPending { false };
    std::atomic<bool> mSyncPending { false };
    std::atomic<bool> mOverload { false };
    std::atomic<bool> mAccessoryPortState { false };
    std::atomic<int> mOrvcodeStatus { 0 };
    std::atomic<int> mGmEvent { -1 };
    std::atomic<int> mMeltTempEvent { -1 };
    std::array<std::atomic<int>, 3> mBatteryInfo {};
    // Channels whose hardware trigger fired since the last data poll.
    std::atomic<quint32> mTriggerFiredMask { 0 };

    mutable std::mutex mStateMutex;
    QVector<int> mSensorIds; // under mStateMutex
    quint32 mRequestedMask = 0; // under mStateMutex
    quint32 mSensorEventMask = 0; // under mStateMutex
    // Plug states reported since the last poll: bit set = reported, value in mPluggedStates.
    quint32 mPlugReportMask = 0; // under mStateMutex
    quint32 mPluggedStates = 0; // under mStateMutex

    // On-device logging and the harvest of the log memory.
public:
    static constexpr int LogMemoryBytesDefault = 131072;
    // One period in microseconds per channel (by the sensor's display order when it is inside the
    // list), or empty for channel 0's own period; the flag goes to the device's start.
    bool StartDataLogging(const QVector<double>& periods, bool flag);
    bool StartDataLogging(const QVector<double>& periods) override;
    bool StopDataLogging() override;
    bool RestoreUserCalibration(bool all) override;
    int64_t GetLoggingStartTime() override { return GetLogStartTime(); }
    // Whole seconds of logging that fit into the log memory at the periods (seconds, one per channel,
    // 0 for a channel that does not log, whatever its sensor's state; a channel past the list logs as
    // its sensor is, at its own period); 0 when no channel logs.
    int GetLogCapacity(const QVector<double>& periods);
    int GetDefaultLogCapacity();
    int64_t GetLoggingCapacity(const QVector<double>& sampleRates) override;
    int64_t GetDefaultLoggingCapacity() override;
    // Milliseconds since 1970 UTC when the harvested log started.
    qint64 GetLogStartTime() const { return mLogStartMs + mLogStartOffsetMs; }
    // Downloads and decodes the log (with metadata only, its first burst, for the channels' set-up),
    // in one call.
    bool ExportLogData(bool metadataOnly) override;
    // The same in steps, so that the polls go on between them: each step of the download moves one
    // burst; the last decodes the log. Begin may end the export at once (a log too short to hold a
    // block, or a failure).
    enum class LogExportState { Running, Done, Failed };
    LogExportState BeginLogExport(bool metadataOnly);
    LogExportState StepLogExport();
    // Drops an export that is still running; nothing is decoded.
    void CancelLogExport();

private:
    class LogExport;
    struct LogExportDeleter
    {
        void operator()(LogExport* session) const;
    };
    // Raises the harvest progress; true when a listener asked to cancel (the error flag is then set).
    bool ReportHarvestProgress(int percent, bool finished, bool failed);

    std::unique_ptr<LogExport, LogExportDeleter> mLogExport;
    qint64 mLogStartMs = 0;
    qint32 mLogStartOffsetMs = 0;

    // Accessories and outputs: the cart's accessory port, the outputs of the signal sources and boards,
    // and the boards' own commands. The interface slots carry these operations.
public:
    // The accessory of the id (0: every accessory, in id order).
    QVector<Korvel::IHardwareAccessory*> GetAccessories(int id) override;
    // The presented accessory is physically present.
    bool IsAccessoryConnected() override;
    // Presents the accessory (SetAccessory): true for a plain accessory, false for the fan and motor.
    bool SetAccessoryType(int id) override;
    bool AddAccessory(int id) override;
    // Drops the plain accessory of the id; false.
    bool RemoveAccessory(int id) override;
    QVector<Korvel::IOutput*> GetOutputs() override;
    // AddOutput: with the accessory flag the new output becomes the accessory presented.
    bool AddOutputChannel(int outputType, bool accessory) override;
    // AttachOutput: filed among the accessories; put on the channel when one is given.
    bool SetOutput(OrvikOutput* output, OrvikInterfaceChannel* channel) override;
    // DetachOutput: out of the accessories (not deleted); false when it was not there.
    bool DetachAccessoryOutput(OrvikOutput* output) override;
    bool RemoveOutput(OrvikInterfaceChannel* channel, bool keep) override;
    // MustKeepInterface: asked when the device said it went away.
    bool IsInUse() override;
    // StartOutput, and the settings each device takes (value, frequency, duty cycle, waveform).
    bool ApplyOutputState(OrvikOutput* output) override;
    bool UpdateOutputDcVoltage(OrvikOutput* output) override;
    bool UpdateOutputFrequency(OrvikOutput* output) override;
    bool UpdateOutputDutyCycle(OrvikOutput* output) override;
    bool UpdateOutputWaveType(OrvikOutput* output) override;
    // The boards: a coding-board pixel (x and y 0 to 4), a light colour, a command pair, the custom
    // code and its status (-1 on failure), the control board's accessory LEDs, servos, steppers,
    // outputs and their states; the cart's accessory zero and force mode.
    bool SetKiwetLed(int x, int y, int level) override;
    bool SetRgbLeds(int colour, int extra) override;
    bool SendDeviceCommand(int first, int second) override;
    bool ClearKiwetLeds() override;
    int GetDeviceStatus() override;
    bool SendAccessoryCommand(int mask, int states) override;
    bool SetActuvoServo(int mode, double value, double seconds) override;
    // Motor 1's flag, speed, acceleration and distance, then motor 2's; the unit 0 to 3 (degrees,
    // radians, revolutions per minute, revolutions).
    bool SetActuvoDualStepper(const std::array<double, 8>& values, int unit) override;
    bool SetActuvoSignals(int mask, int value, const QByteArray& bytes) override;
    bool GetActuvoStepperInfo(int* first, int* second, int* third, int* fourth) override;
    bool GetActuvoServoInfo(bool* first, bool* second) override;
    bool ResetAccessory() override;
    bool ResetActuvo() override;
    int GetCartAccessoryCode() override { return mDetectedAccessory; }
    bool IsCartAccessoryPresent() override { return mDetectedAccessory != 0 && mAccessoryActive; }
    // The launcher and the dropper take the fire command 177.
    bool FireCartAccessory() override;
    // The vector display: mode 1 to 4 with its full-scale value (negative reverses the sign); mode 0
    // repeats the last mode and value. A zero or non-finite value, or another mode, is refused.
    bool SetAccessorySpeed(int mode, double divisor) override;

private:
    OrvikOutput* LastChannelOutput() const;
    // The accessory poll's steps after the detection.
    void TrackAccessory();
    void PresentDetectedAccessory();
    void AnnounceAccessory(int id);
    void AttachAccessoryOutput(int id);
    void RemoveAccessoryOutput();
    void LoseAccessory();
    HardwareAccessory* EnsurePlainAccessory(int id);
    void RaiseAccessoryEvent(int which, int id);
    bool AskAccessoryRemoval(int id);
    bool AskOutputRemoval(OrvikOutput* output);
    void RaiseOutputEvent(int which, OrvikOutput* output, bool flag);
    bool SendCustom(const QByteArray& payload, QByteArray* answer = nullptr);
    bool SendCartAccessory(const QByteArray& payload);
    bool SendLightSource(int subCode, const QByteArray& bytes);
    // The output's index among the interface's outputs, from 1; 0 when not there.
    int OutputIndex(OrvikOutput* output) const;
    // Files the output under the id; an output filed there before stays with its channel, or goes
    // when the map alone held it.
    void FileAccessoryOutput(int id, OrvikOutput* output);
    // The destructor's: the outputs on channels leave the map, which deletes the rest.
    void ReleaseAccessories();
    // The weather sensor's declination, from its position, once per connection.
    void UpdateDeclination();
    static QString MagneticModelPath();

    std::unique_ptr<AccessoryMap> mAccessories;
    bool mAccessoryActive = false;
    int mOutputChannel = -1;
    int mForceMode = 0;
    double mForceDivisor = 1.0;
    bool mDeclinationPending = false;
};
