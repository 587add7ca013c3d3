#pragma once
#include <QString>
#include <QUuid>
#include <QVector>

#include <array>
#include <cstdint>

class OrvikBLEDriver;
class OrvikSensor;
class QByteArray;
class UsbDriver;
struct FirmwareInfo;

namespace Korvel {
class IHardwareAccessory;
class IHardwareAsset;
class IInterfaceChannel;
class IOutput;
class ISensor;
class ISpectrometerSettings;
class IStressStrainInterface;

// One hardware interface as the rest of the program sees it: a connected, remembered or virtual
// interface with its identity, channels, sensors, outputs, connection and the device operations of
// every interface family. An operation that a family does not support answers false, -1, 0, an
// empty text or list, or none. The hardware manager owns every interface. Main thread.
class IInterface
{
public:
    virtual QString GetName() = 0;
    virtual QString GetSerialNumber() = 0;
    virtual QString GetDeviceName() = 0;
    virtual int GetType() = 0;
    virtual int GetSubType() = 0;
    virtual bool HasIdentifier() = 0;
    virtual bool IsVirtual() = 0;
    virtual QString GetIdentifier() = 0;
    virtual QUuid GetEUID() = 0;
    virtual void SetDeviceName(const QString& name) = 0;
    virtual IHardwareAsset* AsHardwareAsset() = 0;
    virtual QVector<ISensor*> GetSensors() = 0;
    virtual QVector<IHardwareAccessory*> GetAccessories(int kind) = 0;
    virtual QVector<IOutput*> GetOutputs() = 0;
    virtual QVector<IInterfaceChannel*> GetChannels() = 0;
    virtual int GetConnectionKind() = 0;
    virtual bool IsBluetoothConnection() = 0;
    virtual int GetAccessoryType() = 0;
    virtual bool IsAccessoryConnected() = 0;
    virtual bool Connect(const QString& portName) = 0;
    virtual bool RequestDisconnect() = 0;
    virtual bool IsConnected() = 0;
    virtual bool IsChannelActive(IInterfaceChannel* channel) = 0;
    virtual void PollForConnections() = 0;
    virtual QString GetConnectionInfo() = 0;
    virtual UsbDriver* GetUsbDriver() = 0;
    virtual OrvikBLEDriver* GetBleDriver() = 0;
    virtual OrvikSensor* AddSensor(
        const QVector<IInterfaceChannel*>& channels, int sensorId, int unused, bool unconnected)
        = 0;
    virtual OrvikSensor* AddSensorToChannel(IInterfaceChannel* channel, int sensorId, bool unconnected) = 0;
    virtual bool RemoveSensor(
        IInterfaceChannel* channel, bool keep, bool toUnconnected, IInterfaceChannel* probeChannel)
        = 0;
    virtual bool HasFileStorage() = 0;
    virtual bool IsSpecialModel() = 0;
    virtual QString GetFirmwareVersion() = 0;
    virtual bool IsFirmwareUpdateNeeded() = 0;
    virtual bool GetFirmwareComponents(QVector<FirmwareInfo>& components) = 0;
    virtual bool RequestFirmwareUpdate() = 0;
    virtual bool CanRestartSensorPorts() = 0;
    virtual bool HasSensorDisplayOrder() = 0;
    virtual bool IsMutuallyExclusive() = 0;
    virtual int GetBatteryLevel(bool* charging, bool* full) = 0;
    virtual int GetStatusValue() = 0;
    virtual QString GetInstrumentSerialNumber() = 0;
    virtual bool StartDataLogging(const QVector<double>& sampleRates) = 0;
    virtual bool ExportLogData(bool flag) = 0;
    virtual bool StopDataLogging() = 0;
    // Puts the user calibrations back after logged data were read: with all, into the device's
    // non-volatile storage as well. False when the interface has none to restore.
    virtual bool RestoreUserCalibration(bool all)
    {
        (void)all;
        return false;
    }
    // When the device started logging, in milliseconds since the epoch; 0 when unknown.
    virtual int64_t GetLoggingStartTime() { return 0; }
    virtual int GetLoggedChannels(bool flag) = 0;
    virtual int64_t GetLoggedByteCount() = 0;
    virtual bool IsLogging() = 0;
    virtual int64_t GetLoggingCapacity(const QVector<double>& sampleRates) = 0;
    virtual int64_t GetDefaultLoggingCapacity() = 0;
    virtual bool IsInUse() = 0;
    virtual bool WriteIseMeasurementId() = 0;
    virtual bool RefreshDeviceState() = 0;
    virtual bool SetKiwetLed(int x, int y, int level) = 0;
    virtual bool SetRgbLeds(int colour, int value) = 0;
    virtual bool ClearKiwetLeds() = 0;
    virtual bool SendAccessoryCommand(int command, int value) = 0;
    virtual bool SetActuvoServo(int flags, double value, double time) = 0;
    virtual bool SetActuvoDualStepper(const std::array<double, 8>& values, int unit) = 0;
    virtual bool SetActuvoSignals(int first, int second, const QByteArray& bytes) = 0;
    virtual bool GetActuvoStepperInfo(int* first, int* second, int* third, int* fourth) = 0;
    virtual bool GetActuvoServoInfo(bool* first, bool* second) = 0;
    virtual bool UploadActuvoCode(const QByteArray& code, int size) = 0;
    virtual bool ExecuteOrvcode(int first, int second) = 0;
    virtual bool ReadOrvcodeStatus(int* first, int* second, int* third) = 0;
    virtual bool SetAccessorySpeed(int mode, double value) = 0;
    // The launcher's and dropper's trigger (mode 0 off, 1 distance, 2 time), kept for the next start of
    // sampling, and their firing at once. Interfaces without such an accessory answer false.
    virtual bool SetAccessoryUnitMode(int, double) { return false; }
    virtual bool FireCartAccessory() { return false; }
    virtual bool ResetAccessory() = 0;
    virtual bool SetAccessoryTarget(int target, double value) = 0;
    virtual bool SetMeltTempProgram(const QString& program) = 0;
    virtual bool PauseMeltTemp() = 0;
    virtual bool StartMeltTemp() = 0;
    virtual bool StartMeltTempCooling() = 0;
    virtual bool StopMeltTemp() = 0;
    // The melting-temperature apparatus's light (level 0 to 100) and its reading; -1 when it cannot be read.
    virtual bool SetMeltTempLightLevel(int, int) { return false; }
    virtual int ReadMeltTempLightLevel() { return -1; }
    virtual bool SendDeviceCommand(int command, int value) = 0;
    virtual int GetDeviceStatus() = 0;
    virtual bool IsMeltTempRunning() = 0;
    virtual bool SendIndicatorCommand(int command) = 0;
    virtual bool SetLightSourceRange(double low, double high) = 0;
    virtual bool SetLightSourceMode(int mode) = 0;
    virtual bool GetLightSourceState(uint8_t* state) = 0;
    virtual bool GetProbeVersions(int* first, int* second, QString* text) = 0;
    virtual bool SendSoundCommand(int command) = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    virtual bool IsExpansionPortPresent() = 0;
    virtual bool IsExpansionPortActive() = 0;
    // The expansion unit sits in the port and answers.
    virtual bool IsExpansionPortReady() = 0;
    // Some output of the expansion port's digital channels is on.
    virtual bool HasOutputOn() = 0;
    // The channel number of the first expansion-port digital output; 0 without such outputs.
    virtual int GetFirstDigitalOutputChannel() = 0;
    virtual int GetExpansionPortMode() = 0;
    virtual void SetExpansionPortMode(int mode) = 0;
    virtual bool HasExpansionPortSensor() = 0;
    virtual int GetSampleRateLimitCode() = 0;
    virtual bool IsSaved() = 0;
    virtual bool IsLoadable() = 0;
    virtual int GetErrorCode() = 0;
    virtual bool IsWirelessType() = 0;
    virtual QString GetPortName() = 0;
    virtual ISpectrometerSettings* AsSpectrometerSettings() = 0;
    virtual IStressStrainInterface* AsStressStrainInterface() = 0;
    virtual void SetSoundInputSettings(double first, double second, int third, double fourth) = 0;
    // The Geiger counter's tube voltages (sent as whole volts), its beeper switch and its beeper state;
    // false on every other interface.
    virtual bool SetGeigerVoltages(bool sweep, double startVolts, double endVolts) = 0;
    virtual bool EnableBeeper(bool on) = 0;
    virtual bool ReadBeeper(bool* on) = 0;
    virtual ~IInterface() = default;
};
} // namespace Korvel
