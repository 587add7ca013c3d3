#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <QString>
#include <QUuid>

#include <cstdint>

// The data source of one quantity measured by a connected sensor: it mirrors a hardware measurement
// in the data model. While bound it takes its identity from the hardware measurement (names, units,
// generic type, display range, accuracy, number format, colour), follows the hardware's digit count
// until the user changes the format and its preferred colour until it uses one, and decorates its
// names with the channel-id name and the interface's device id so that equal sensors can be told
// apart. A virtual copy is a second source fed by the same hardware measurement as a real one; it
// keeps its own names. Everything it reads of the hardware goes through ZData::ISensorHardware.
// The repository creates, binds, unbinds and owns it. Main thread only; no lock.
class ZSensorMeasurement : public ZDataMeasurementFace<ZData::ISensorMeasurement>
{
public:
    static constexpr int32_t SourceType = 1000;
    // The user-configurable hardware measurement: measurement 5 of this sensor.
    static constexpr int32_t UserConfigurableSensorId = 20165;
    static constexpr int32_t UserConfigurableMeasurementId = 5;
    static constexpr int32_t UserTimerSensorId = 21000;

    // A virtual copy of the real sensor measurement with that EUID.
    ZSensorMeasurement(const QUuid& euid, const QUuid& realSensorMeasurementId);
    // The mirror of the hardware measurement whose id is the EUID.
    explicit ZSensorMeasurement(const QUuid& euid);
    // Made before loading, which gives it its EUID and data group.
    ZSensorMeasurement();
    ~ZSensorMeasurement() override;
    // The source as a sensor measurement; null for none and for a source of another kind.
    static ZSensorMeasurement* FromSource(ZDataSource* source);

    // False, changing nothing, for none or while bound.
    bool AttachHardwareMeasurement(Korvel::IMeasurement* measurement);
    // Names, units, format, colour and data sets stay.
    void DetachHardwareMeasurement();
    // Raises SensorConnected or SensorDisconnected after the sensor's state.
    void NotifyConnectionState();
    bool IsUserConfigurableMeasurement() const;
    const QUuid& GetRealSensorMeasurementId() const { return mRealSensorMeasurementId; }
    bool IsVirtualCopy() const { return !mRealSensorMeasurementId.isNull(); }

    void SetChannelIDName(const QString& name);
    bool GetShowChannelIDNameInSymbol() const { return mShowChannelIdNameInSymbol; }
    void SetShowChannelIDNameInSymbol(bool show);
    bool GetUserChangedOutputFormatMode() const { return mUserChangedOutputFormatMode; }
    bool GetUserChangedDigitsCount() const { return mUserChangedDigitsCount; }

    // Sensor face.
    Korvel::ISensor* GetSensor() override;
    Korvel::IMeasurement* GetHardwareMeasurement() override { return mHardwareMeasurement; }
    bool IsAvailableForCollection() override;
    bool IsISEMeasurement() override;

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return IsUserConfigurableMeasurement(); }
    bool CanUseGenericType(int32_t) const override { return IsUserConfigurableMeasurement(); }
    bool CanChangeBaseUnit() const override { return IsUserConfigurableMeasurement(); }
    int32_t GetKindState() const override { return 1; }
    bool IsCalculated() const override { return false; }
    bool QuerySavedNames(bool& isUserTimer) const override;
    double GetResolution() const override;
    // The four act only for the user-configurable measurement and write the choice into its hardware
    // measurement's calibration too.
    void SetCustomGenericTypeString(const QString& text) override;
    void SetCustomUnitString(const QString& text, int32_t value) override;
    void SetGenericTypeAndUnit(int32_t type, int32_t unit, bool alsoDefault, int32_t value) override;
    void SetGenericType(int32_t type, const QString& unitText, int32_t value) override;
    // A format the user gives: another output mode or digit count stops following the hardware.
    void SetNumberFormatter(const ZNumberFormatter& format) override;
    void InitDefaults() override;
    QString GetDisplayLabel(int32_t kind, int32_t flags) const override;
    QString GetDisplayLongName() const override;
    QString GetDisplayShortName() const override;
    QString GetDisplaySymbolName() const override;
    QString GetChannelIDName() const override { return mChannelIdName; }
    bool GetShowChannelIDName() const override { return mShowChannelIdName; }
    void SetShowChannelIDName(bool show) override;
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Data-measurement answers: the hardware's range; 8 (no data connection) while unbound.
    int32_t GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum) override;
    // The hardware's answers while bound; none (0, false) while unbound. Manual sampling has no
    // fixed interval.
    int32_t GetValueStorageKind(int32_t) const override { return 1; }
    int32_t GetIndependentVariableType() const override;
    bool IsFixedInterval() const override;
    double GetFixedInterval() const override;
    int32_t GetDataSetIndependentVariableType(const QUuid& dataSetId) const override;
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override
    {
        return GetIndependentVariableType();
    }
    double GetAccuracy() const override;
    bool IsDataSetFixedInterval(const QUuid& dataSetId) const override;
    bool GetMeasurementFlag() const override;
    // The sampling interval the run recorded for the sensor; 0 when it recorded none.
    double GetDataSetInterval(const QUuid& dataSetId) const override;

    // Collection: each run gets a read-only data set fed by the hardware measurement's stream.
    int32_t StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime, bool manual) override;
    // The run's data set without the stream; nothing while unbound.
    void StartCollectionShort(
        const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode) override;
    // Continues the run's data set in a new segment.
    void ResumeCollection(const QUuid& runId, int32_t mode) override;
    // The start moves onto the sampling grid.
    void StartTimedCollection(double startTime, double delay, int32_t mode, double stopTime) override;
    // 10 outside manual mode, 1 without a data set; else the data set's result.
    int32_t StoreManualSample(int32_t sampleIndex, const ZDataValue& value) override;
    // Nothing while a replay is attached.
    void StopCollection(double endTime) override;
    bool GetCollectionDataSetFlag() const override;
    void SetCollectionDataSetFlag(bool flag) override;

private:
    void KeepSavedNames(const QDomElement& element);
    // What the display names read of the sensor's interface and the hub.
    struct NameContext
    {
        bool mHasDeviceId = false;
        QString mDeviceId;
        bool mPaired = false;
        bool mKindOnSeveralInterfaces = false;
        bool mChannelQualifier = false;
    };

    // False while unbound or without registered hardware answers.
    bool ReadMeasurement(ZData::ISensorHardware::Measurement& out) const;
    bool ReadSensor(ZData::ISensorHardware::Sensor& out) const;
    NameContext ReadNameContext() const;
    bool ComputePreferDeviceId() const;
    void OnHardwarePreferredColorChanged(
        Korvel::IMeasurement& sender, Korvel::MeasurementPreferredColorChangedEventArgs& args);
    void OnHardwareDigitsCountChanged(
        Korvel::IMeasurement& sender, Korvel::MeasurementNumFmtDigitsCountChangedEventArgs& args);
    // Gives the formatter a digit count without a notice.
    void StoreDigits(int32_t digits);
    // The run's data set on storages for the hardware measurement; null while unbound.
    ZDataSet* CreateRunDataSet(const QUuid& runId, int32_t dataGroup, int32_t runNumber);
    // Whether a run's times may be kept as a fixed interval.
    bool UsesIntervalStorage(const ZData::ISensorHardware::Measurement& facts) const;

    Korvel::IMeasurement* mHardwareMeasurement = nullptr;
    QUuid mRealSensorMeasurementId;
    QString mChannelIdName;
    bool mShowChannelIdName = false;
    bool mShowChannelIdNameInSymbol = false;
    bool mPreferDeviceId = false;
    bool mUserChangedOutputFormatMode = false;
    bool mUserChangedDigitsCount = false;
};
