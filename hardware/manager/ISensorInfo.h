#pragma once
#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

namespace Korvel {
class IInterfaceChannel;
class IMeasurement;
class ISensor;

// What a hardware sensor tells about itself and the settings it offers, in the order its holders
// reach them; the sensor model (OrvikSensor) implements it. Main thread.
class ISensorInfo
{
public:
    // Raises the hub's name event when the name changes.
    virtual void SetName(const QString& name) = 0;
    virtual QString GetName() const = 0;
    // The name with its port or device qualifier.
    virtual QString GetQualifiedName() = 0;
    // Its catalog sensor id.
    virtual int GetSensorID() = 0;
    virtual QUuid GetEUID() const = 0;
    virtual QString GetIconPath() const = 0;
    // The port text without a measurement.
    virtual QString GetDisplayName() = 0;
    virtual QString GetModel() const = 0;
    // Not internal and not constants.
    virtual QVector<IMeasurement*> GetDataMeasurements() const = 0;
    // The constants that are not hidden.
    virtual QVector<IMeasurement*> GetConstants() const = 0;
    // The sensors the interface ties to this one's period.
    virtual QVector<ISensor*> GetLinkedSensors() = 0;
    virtual int32_t GetSampleCount() const = 0;
    virtual QVector<double> GetFixedSampleRates() const = 0;
    virtual bool IsGroup3Sensor() const = 0;
    virtual double GetLongestPeriod() = 0;
    virtual double GetShortestPeriod(bool coerce, bool burst) = 0;
    // The period used for sampling when actual, else the one last asked for.
    virtual double GetSamplePeriod(bool actual) const = 0;
    virtual double GetDefaultSamplePeriod() const = 0;
    // 0 done, 1 refused (the hub samples).
    virtual int SetSamplePeriod(double seconds) = 0;
    virtual bool IsFirstOnInterface() = 0;
    // Present: on channels that are all ready, and not unplugged by the user.
    virtual bool IsConnected() = 0;
    virtual bool IsDetached() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsUserTurnedOn() const = 0;
    // Enabled and turned on by the user.
    virtual bool IsOn() = 0;
    virtual bool IsMeltTempRunning() = 0;
    virtual bool HasCalibration() const = 0;
    virtual bool HasCalibrationBit4() const = 0;
    virtual QVector<IInterfaceChannel*> GetChannels() const = 0;
    virtual bool HasGainSetting() const = 0;
    virtual void SetGain(int32_t index) = 0;
    virtual int32_t GetGain() const = 0;
    virtual void SetGain2(int32_t index) = 0;
    virtual int32_t GetGain2() const = 0;
    virtual int32_t GetMaxGain() const = 0;
    virtual int32_t GetGainKind() const = 0;
    virtual bool HasResolutionSetting() const = 0;
    virtual int32_t GetResolution() const = 0;
    virtual void SetResolution(int32_t counts) = 0;
    virtual double GetRotationDistance() const = 0;
    virtual void SetRotationDistance(double distance) = 0;
    virtual int32_t GetRotationPresetIndex() const = 0;
    virtual bool HasRotationPresets() const = 0;
    virtual int32_t GetUKTimingType() const = 0;
    virtual int32_t GetUKTimingMask() const = 0;
    virtual void SetUKTimingConfiguration(int32_t type, int32_t mask) = 0;
    virtual bool SupportsZeroOnStart() const = 0;
    virtual void SetZeroOnStart(bool zero) = 0;
    virtual bool GetZeroOnStart() const = 0;
    virtual bool CanChangeSign() const = 0;
    virtual void SetChangeSign(bool change) = 0;
    virtual bool IsSignChanged() const = 0;
    virtual bool ZeroPosition() = 0;
    virtual bool Zero() = 0;
    virtual bool Unzero() = 0;
    virtual bool IsDigitalAdapter() const = 0;
    virtual bool IsAdapterSensor() = 0;
    virtual bool IsPhotogateTimer() const = 0;
    virtual bool InGroup6() const = 0;
    virtual bool InGroup3() const = 0;
    virtual bool InGroup22() const = 0;
    virtual bool IsOrdinarySensor() const = 0;
    virtual int32_t GetInputCount() const = 0;
    virtual int32_t GetDisplayOrder() = 0;
    virtual bool IsPrimaryOnWirelessDevice() = 0;
    virtual bool SupportsTrigger() const = 0;
    virtual ~ISensorInfo() = default;
};
} // namespace Korvel
