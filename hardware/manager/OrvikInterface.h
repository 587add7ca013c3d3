#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/IInterface.h"

#include <QPair>

class ISerialPort;
class OrvikInterfaceChannel;
class OrvikMeasurement;
class OrvikOutput;
class QDomElement;

namespace Korvel {
class IKorvel;
class SensorEventArgs;
} // namespace Korvel

// The base of every interface object: it answers every interface operation with its base behaviour,
// so that an interface family overrides only what its device does, and keeps the identity of the
// interface (type code, subtype, EUID, identifier, name, flags), its use count and its preferred
// colour. The hardware manager owns it. On construction it joins the hub's sensor-turned-on event;
// its destruction leaves it. Main thread.
class OrvikInterface : public Korvel::IInterface, public Korvel::IHardwareAsset, public ZEventHandlerHost
{
public:
    // The connection kinds of a USB driver that an interface passes on; every other kind counts as 0.
    static constexpr int DirectUsbConnection = 1;
    static constexpr int LinkedUsbConnection = 2;

    OrvikInterface();
    ~OrvikInterface() override;
    OrvikInterface(const OrvikInterface&) = delete;
    OrvikInterface& operator=(const OrvikInterface&) = delete;

    // Korvel::IInterface
    QString GetName() override;
    QString GetSerialNumber() override;
    QString GetDeviceName() override;
    int GetType() override;
    int GetSubType() override;
    // A non-empty identifier with a subtype, or of the form "NNN-NNN" without one.
    bool HasIdentifier() override;
    bool IsVirtual() override;
    QString GetIdentifier() override;
    // Whether the device may take new firmware when the firmware manager offers it; types refuse.
    virtual bool IsFirmwareUpgradeAllowed() { return true; }
    QUuid GetEUID() override;
    void SetDeviceName(const QString& name) override;
    Korvel::IHardwareAsset* AsHardwareAsset() override;
    QVector<Korvel::ISensor*> GetSensors() override;
    QVector<Korvel::IHardwareAccessory*> GetAccessories(int kind) override;
    QVector<Korvel::IOutput*> GetOutputs() override;
    QVector<Korvel::IInterfaceChannel*> GetChannels() override;
    // 1 or 2 as the USB driver reports it; 0 without a driver and for any other kind.
    int GetConnectionKind() override;
    // A Bluetooth LE driver, or a USB driver that is the Bluetooth LE link through the dongle.
    bool IsBluetoothConnection() override;
    int GetAccessoryType() override;
    bool IsAccessoryConnected() override;
    bool Connect(const QString& portName) override;
    bool RequestDisconnect() override;
    // A USB, serial or Bluetooth LE driver is attached.
    bool IsConnected() override;
    bool IsChannelActive(Korvel::IInterfaceChannel* channel) override;
    void PollForConnections() override;
    QString GetConnectionInfo() override;
    UsbDriver* GetUsbDriver() override;
    OrvikBLEDriver* GetBleDriver() override;
    // A running firmware step writes this interface's device through one of its drivers: nothing
    // else may write to it meanwhile (the upgrade manager's one guard).
    bool IsUnderUpgrade();
    OrvikSensor* AddSensor(const QVector<Korvel::IInterfaceChannel*>& channels, int sensorId, int unused,
        bool unconnected) override;
    // None for no channel; else AddSensor on that one channel.
    OrvikSensor* AddSensorToChannel(
        Korvel::IInterfaceChannel* channel, int sensorId, bool unconnected) override;
    bool RemoveSensor(Korvel::IInterfaceChannel* channel, bool keep, bool toUnconnected,
        Korvel::IInterfaceChannel* probeChannel) override;
    bool HasFileStorage() override;
    bool IsSpecialModel() override;
    QString GetFirmwareVersion() override;
    bool IsFirmwareUpdateNeeded() override;
    bool GetFirmwareComponents(QVector<FirmwareInfo>& components) override;
    bool RequestFirmwareUpdate() override;
    bool CanRestartSensorPorts() override;
    bool HasSensorDisplayOrder() override;
    bool IsMutuallyExclusive() override;
    int GetBatteryLevel(bool* charging, bool* full) override;
    int GetStatusValue() override;
    QString GetInstrumentSerialNumber() override;
    bool StartDataLogging(const QVector<double>& sampleRates) override;
    bool ExportLogData(bool flag) override;
    bool StopDataLogging() override;
    int GetLoggedChannels(bool flag) override;
    int64_t GetLoggedByteCount() override;
    bool IsLogging() override;
    int64_t GetLoggingCapacity(const QVector<double>& sampleRates) override;
    int64_t GetDefaultLoggingCapacity() override;
    // True keeps a disconnected interface in the manager's list.
    bool IsInUse() override;
    bool WriteIseMeasurementId() override;
    bool RefreshDeviceState() override;
    bool SetKiwetLed(int x, int y, int level) override;
    bool SetRgbLeds(int colour, int value) override;
    bool ClearKiwetLeds() override;
    bool SendAccessoryCommand(int command, int value) override;
    bool SetActuvoServo(int flags, double value, double time) override;
    bool SetActuvoDualStepper(const std::array<double, 8>& values, int unit) override;
    bool SetActuvoSignals(int first, int second, const QByteArray& bytes) override;
    bool GetActuvoStepperInfo(int* first, int* second, int* third, int* fourth) override;
    bool GetActuvoServoInfo(bool* first, bool* second) override;
    bool UploadActuvoCode(const QByteArray& code, int size) override;
    bool ExecuteOrvcode(int first, int second) override;
    bool ReadOrvcodeStatus(int* first, int* second, int* third) override;
    bool SetAccessorySpeed(int mode, double value) override;
    bool ResetAccessory() override;
    bool SetAccessoryTarget(int target, double value) override;
    bool SetMeltTempProgram(const QString& program) override;
    bool PauseMeltTemp() override;
    bool StartMeltTemp() override;
    bool StartMeltTempCooling() override;
    bool StopMeltTemp() override;
    bool SendDeviceCommand(int command, int value) override;
    int GetDeviceStatus() override;
    bool IsMeltTempRunning() override;
    bool SendIndicatorCommand(int command) override;
    bool SetLightSourceRange(double low, double high) override;
    bool SetLightSourceMode(int mode) override;
    bool GetLightSourceState(uint8_t* state) override;
    bool GetProbeVersions(int* first, int* second, QString* text) override;
    bool SendSoundCommand(int command) override;
    bool SetGeigerVoltages(bool sweep, double startVolts, double endVolts) override;
    bool EnableBeeper(bool on) override;
    bool ReadBeeper(bool* on) override;
    // Called for every interface when the hardware manager suspends and resumes.
    void Suspend() override;
    void Resume() override;
    bool IsExpansionPortPresent() override;
    bool IsExpansionPortActive() override;
    bool IsExpansionPortReady() override { return false; }
    bool HasOutputOn() override { return false; }
    int GetFirstDigitalOutputChannel() override { return 0; }
    int GetExpansionPortMode() override;
    void SetExpansionPortMode(int mode) override;
    bool HasExpansionPortSensor() override;
    int GetSampleRateLimitCode() override;
    bool IsSaved() override;
    bool IsLoadable() override;
    int GetErrorCode() override;
    bool IsWirelessType() override;
    // Without a USB driver the hub's no-USB port name; on a direct USB connection the hub's USB port
    // name; otherwise the driver's own port name.
    QString GetPortName() override;
    Korvel::ISpectrometerSettings* AsSpectrometerSettings() override;
    Korvel::IStressStrainInterface* AsStressStrainInterface() override;
    void SetSoundInputSettings(double first, double second, int third, double fourth) override;

    // Korvel::IHardwareAsset
    int AddUse() override;
    int ReleaseUse() override;
    int GetUseCount() override;

    // The interface's own operations, which the manager, the registry and the families use.
    // What the hardware set-up's title shows of the device. The advertised name of a wireless device,
    // else the port text; the device number "ddd-ddd" of a wireless sensor, else empty; the picture
    // variant (1 the alternative picture).
    virtual QString GetAdvertisedName();
    virtual QString GetDeviceNumberText();
    virtual int GetVariant();
    // The older wireless links and the wireless sensor models: 16, 17, 18, 20, 21, 22, 1024 to 1279.
    static bool IsBluetoothCapableType(int type);
    bool IsBluetoothCapable();

    virtual void SetIdentifier(const QString& identifier);
    virtual void SetType(int type);
    virtual void SetSubType(int subtype);
    // Keeps the device awake while the manager is suspended or idle.
    virtual void SendKeepAlive();
    // Drains and decodes newly arrived data while sampling.
    virtual void PollForData();
    // False vetoes a start of sampling.
    virtual bool PrepareSampling();
    virtual bool StartSampling(int startTime);
    virtual bool StopSampling();
    // A stop comes at that moment of the program clock (nanoseconds): no data taken after it counts.
    // Answers how long at most (ms) the data taken before it may still take to come (an input whose
    // server hands it out late); 0 when it has it all.
    virtual int PrepareStop(qint64 stopNs)
    {
        Q_UNUSED(stopNs);
        return 0;
    }
    // Whether the data taken up to the prepared stop has come; delivers what came. Never waits.
    virtual bool HasDataUpToStop() { return true; }
    virtual bool SetRange(int channel, int range);
    virtual double ReadSingleSample(OrvikMeasurement* measurement);
    virtual int ReadSensorStatus(OrvikSensor* sensor);
    virtual double CoerceSampleRate(OrvikSensor* sensor, double period, bool burst);
    // The periods a sensor takes when it takes only some (ascending rates); empty when it takes the
    // program's standard rates.
    virtual QVector<double> ListedSamplePeriods(OrvikSensor* sensor)
    {
        Q_UNUSED(sensor);
        return {};
    }
    virtual bool GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices);
    virtual bool IsChannelFree(int channel);
    virtual bool ReplaceSensor(OrvikInterfaceChannel* channel, OrvikSensor* sensor, bool keep);
    virtual void SensorsChanged(OrvikSensor* added, OrvikSensor* removed);
    virtual void OnRestored();
    virtual bool IsChannelReady(OrvikInterfaceChannel* channel);
    virtual QVector<Korvel::ISensor*> GetRelatedSensors(OrvikSensor* sensor);
    virtual bool AssignSensorToChannels(OrvikSensor* sensor, const QVector<OrvikInterfaceChannel*>& channels);
    virtual bool ReadOutputValue(OrvikOutput* output, int kind, double* value);
    // The output operations: an interface with a programmable output sends the setting to its device
    // and answers whether the device accepted it.
    virtual bool ApplyOutputState(OrvikOutput* output);
    virtual bool UpdateOutputAutoMode(OrvikOutput* output);
    virtual bool UpdateOutputWaveType(OrvikOutput* output);
    virtual bool UpdateOutputFrequency(OrvikOutput* output);
    virtual bool UpdateOutputDutyCycle(OrvikOutput* output);
    virtual bool UpdateOutputPhase(OrvikOutput* output);
    virtual bool UpdateOutputScale(OrvikOutput* output);
    virtual bool UpdateOutputDcVoltage(OrvikOutput* output);
    virtual bool UpdateOutputDcOffset(OrvikOutput* output);
    virtual bool UpdateOutputDcLimit(OrvikOutput* output);
    virtual bool UpdateOutputCurrentLimitType(OrvikOutput* output);
    virtual bool UpdateOutputSweepType(OrvikOutput* output);
    virtual bool UpdateOutputSweepInitFrequency(OrvikOutput* output);
    virtual bool UpdateOutputSweepFinalFrequency(OrvikOutput* output);
    virtual bool UpdateOutputSweepStepFrequency(OrvikOutput* output);
    virtual bool UpdateOutputSweepDuration(OrvikOutput* output);
    // The control board's reset (custom command 9) and the cart's accessory: its code (1 fan, 2 and 5
    // the launcher and dropper, 4 the motor outputs, 0 none) and whether it is present; the firing of a
    // launcher or dropper is the interface's (FireCartAccessory). The base has no such device.
    virtual bool ResetActuvo() { return false; }
    virtual int GetCartAccessoryCode() { return 0; }
    virtual bool IsCartAccessoryPresent() { return false; }
    // Drives the interface's outputs to zero (the manager's destruction).
    virtual bool ZeroOutputs();
    virtual bool CanCreateOutputsFromFile();
    virtual bool AddOutputChannel(int outputType, bool accessory);
    virtual bool DetachAccessoryOutput(OrvikOutput* output);
    virtual bool RemoveOutput(OrvikInterfaceChannel* channel, bool keep);
    // An output taken off its channel while the interface waits on the removed list: it goes back with
    // the interface, or is deleted with it.
    void KeepRemovedOutput(OrvikOutput* output, OrvikInterfaceChannel* channel);
    // Puts kept outputs back on their channels (announced); one whose channel is taken is deleted.
    void RestoreKeptOutputs();
    virtual bool SetOutput(OrvikOutput* output, OrvikInterfaceChannel* channel);
    virtual bool SetAccessoryType(int kind);
    virtual bool AddAccessory(int kind);
    virtual bool RemoveAccessory(int kind);
    virtual void LoadChannelExtra(int channelIndex, const QDomElement& element);
    virtual void SaveChannelExtra(int channelIndex, QDomElement& element);
    virtual void LoadIdentity(const QDomElement& element);
    virtual bool Load(const QDomElement& element);
    virtual bool Save(QDomElement& element);
    // One "Channel" element of Save: probe, the sensor where it starts (else the index of its first
    // channel), output, then the interface type's extra keys.
    void SaveChannel(int channelIndex, QDomElement& element);
    // A null driver detaches.
    virtual bool SetUsbDriver(UsbDriver* driver);
    virtual ISerialPort* GetSerialDriver();
    // A null port detaches.
    virtual bool SetSerialDriver(ISerialPort* port);
    // Removes every sensor, then clears the channels.
    virtual void ResetInterface();
    virtual bool ReadFactoryCalibration(int channel, int count, QVector<double>& values);
    virtual bool ReadSensorDatasheet(int channel, QDomElement& element);
    virtual bool IsExpansionChannel(int channel);
    virtual int GetChannelStatus(int channel);
    virtual bool SetChannelMode(int channel, int mode);
    virtual bool ZeroSensor(int channel);
    virtual bool ReadUserCalibration(int channel, int size, uint8_t* bytes);
    virtual bool WriteUserCalibration(int channel, int size, const uint8_t* bytes);
    virtual bool DeleteUserCalibration(int channel);
    // A wireless sensor's mode command; the base sends nothing.
    virtual bool SendModeTime(bool on);
    // A wireless sensor's own calibration and its interface calibration (0 or 1000); the base
    // sends nothing and answers false.
    virtual bool RunDeviceCalibration();
    virtual bool RunDeviceCalibrationWithFlag(bool flag);
    virtual bool SendInterfaceCalibration(bool zero);
    virtual bool ReadSensorData(int channel, int size, uint8_t* bytes);
    virtual bool WriteSensorData(int channel, int size, const uint8_t* bytes);
    virtual bool ReadSensorMemory(int channel, int size, uint8_t* bytes);
    virtual bool ReadStoredValue(uint8_t* bytes);
    virtual bool WriteStoredValue(double value);
    virtual bool DeleteStoredValue();
    virtual bool SendSensorCommand(OrvikSensor* sensor, int value, int width);
    virtual int GetAdapterHostChannel(OrvikSensor* sensor);
    // The sensor's position among the channels that hold a sensor; -1 when none holds it.
    virtual int GetSensorIndex(OrvikSensor* sensor);
    virtual bool DisconnectSensor(OrvikInterfaceChannel* channel, bool keep);
    virtual bool IsMeasurementSaturated(OrvikMeasurement* measurement, bool* saturated);
    // Whether the interface itself can watch the measurement for a start condition; mustUse, when
    // given, tells whether it has to, the computer being too slow at that rate. None can here.
    virtual bool SupportsHardwareTrigger(OrvikMeasurement* measurement, bool* mustUse);
    // Writes the preferred colour; true when one is set (not 0).
    virtual bool GetPreferredColor(int* colour);
    // Stores the colour; 0 clears it.
    virtual void SetPreferredColor(int colour);
    // The hub's sensor-turned-on event: on a mutually exclusive interface, the other sensors of this
    // interface are turned off.
    virtual void OnSensorTurnedOn(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    virtual bool IsChannelEnabled(OrvikInterfaceChannel* channel);
    // The channel services of the universal interfaces; the base has none of them.
    virtual bool IsAnalogInput(int channel);
    virtual int ReadSensorId(int channel);
    virtual bool WriteAnalogInputWord(int channel, uint16_t word);
    virtual int ReadSensorRangeCode(OrvikSensor* sensor);
    virtual void UpdateScanList(int first, int second);

    // Lays the channels out from the catalog's "Interface" element of the id; false, with a log line
    // and no channel, when the catalog has none.
    bool BuildChannels(int interfaceId);
    // The distinct sensors on the channels: by the datasheet's display order when it gives one, else
    // in channel order, a sensor on several channels at its last one.
    void GetSensorsInOrder(QVector<OrvikSensor*>& sensors);
    // The channels a sensor of that id would occupy when put on the channel.
    QVector<OrvikInterfaceChannel*> GetChannelsForSensor(int sensorId, OrvikInterfaceChannel* channel);
    bool CanAssignSensorToChannels(int sensorId, const QVector<Korvel::IInterfaceChannel*>& channels);
    OrvikInterfaceChannel* FindChannelOfSensor(const OrvikSensor* sensor) const;
    OrvikInterfaceChannel* FindChannelOfOutput(const OrvikOutput* output) const;
    // Switches the automatic outputs of the channels first to last on (starting) or off.
    void ApplyAutoOutputs(int first, int last, bool starting);
    // Deletes every sensor on the channels (once each), every output and every channel.
    void ClearChannels();
    // Every distinct sensor on the channels leaves all the channels that hold it, is announced removed
    // once and deleted once; the channels stay.
    void DeleteChannelSensors();
    // The construction flags: only the interface factory sets them, right after construction.
    enum class FactoryFlag { FileStorage, PortRestart, SpecialModel };
    void SetFactoryFlag(FactoryFlag flag);
    const QVector<OrvikInterfaceChannel*>& GetOrvikChannels() const { return mChannels; }
    // Takes a channel into the channel list (last), owned from now on.
    void AppendChannel(OrvikInterfaceChannel* channel);
    // Takes the channel out of the channel list; the caller owns it. False when it is not listed.
    bool TakeChannel(OrvikInterfaceChannel* channel);
    bool IsTolvaneType();
    static int UsbProductCodeForType(int type);
    static int TypeForUsbProductCode(int productCode);

    // A sensor behind the analog adapter, on an analog input of its own, reads its raw value directly.
    static void AdaptDatasheet(int channelKind, int sensorId, QDomElement& datasheet);
    // What a device reports about its channels. A sensor id on a channel: the sensor there already,
    // one absent from another interface (moved here), one among the unconnected sensors, or a new one
    // from the catalog or the device's datasheet. queried is set when an experiment open asked the
    // hub's add query.
    void OnSensorIdentified(int channelIndex, int sensorId, bool* queried, bool createNew, bool announce);
    // The channel's sensor is gone: deleted when it may be removed (true), else left disconnected.
    bool OnSensorUnplugged(int channelIndex);
    // A sensor that lost its place: into the removed-sensor store for undo when it may be removed and
    // no experiment is being opened, else to the unconnected sensors (detach: without an interface).
    void RetireSensor(OrvikSensor* sensor, bool detach);
    // Reads the channel's sensor's calibrations: the polynomial records of every measurement that keeps
    // them, then the factory calibration; false without a sensor or when the factory one fails.
    bool LoadFactoryCalibration(int channelIndex);

    // A sensor that names this interface, on a channel or not; when the interface goes, each one
    // forgets it and the channels of it the sensor still lists.
    void AddNamingSensor(OrvikSensor* sensor);
    void RemoveNamingSensor(OrvikSensor* sensor);

protected:
    // Appends every catalog sensor of the sensor group as a (name, id) choice.
    static void AppendGroupChoices(int group, QVector<QPair<QString, int>>& choices);
    // Grows the channel list from the first channel until it holds `inputs` channels; false when
    // the interface has too few.
    bool CollectInputChannels(int inputs, QVector<OrvikInterfaceChannel*>& channels);

private:
    void ForgetNamingSensors();
    // The last step of every placement: the sensor takes the first `inputs` channels in input order.
    void BindSensor(const QVector<OrvikInterfaceChannel*>& channels, OrvikSensor* sensor, int inputs);
    // RemoveSensor and DisconnectSensor; the latter clears the probe of every channel it leaves.
    bool TakeSensorOff(OrvikInterfaceChannel* channel, bool keep, bool toUnconnected,
        Korvel::IInterfaceChannel* probeChannel, bool clearAllProbes);
    // Makes way on a channel for another sensor; its other channels are emptied with it.
    void DisplaceSensor(OrvikSensor* sensor, bool singleTarget);
    // A sensor that a device reports, moved or taken back, becomes the channel's one sensor.
    void TakeReportedSensor(int channelIndex, OrvikSensor* sensor);
    // Every channel of the registry that holds the sensor, or of this interface without a registry.
    QVector<Korvel::IInterfaceChannel*> ChannelsHolding(OrvikSensor* sensor);
    void ClearSensorFromChannels(OrvikSensor* sensor);
    // The related sensors take their actual sample period as the requested one too.
    void ResetSamplePeriods(const QVector<Korvel::ISensor*>& sensors);

    int32_t mUseCount = 0;
    QString mName;
    int32_t mType = 0;
    int32_t mSubType = 0;
    QUuid mEUID;
    bool mFileStorage = false;
    bool mSpecialModel = false;
    bool mPortRestart = false;
    bool mSensorDisplayOrder = false;
    QString mIdentifier;
    bool mMutuallyExclusive = false;
    int32_t mPreferredColor = 0;
    QVector<OrvikInterfaceChannel*> mChannels;
    QVector<OrvikSensor*> mNamingSensors;
    QVector<QPair<OrvikOutput*, OrvikInterfaceChannel*>> mKeptOutputs;
};
