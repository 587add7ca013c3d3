#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementNumFmtDigitsCountChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementPreferredColorChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <QString>
#include <QUuid>

#include <cstdint>

#include <QVector>

namespace Korvel {
class IDataStreamProvider;
class IInterface;
class IMeasurement;
class ISensor;
class IVideoMeasurement;
class IVideoSensor;
} // namespace Korvel

namespace ZData {
// What sensor measurements read of the hardware measurement they mirror and of the sensor, interface
// and hub behind it, what they subscribe to (the stream of samples among it) and what they write into
// its calibration; and what the repository reads of the video measurements it mirrors. The hardware
// layer lies above the data model's measurements, so it registers its answers here; without them no
// sensor measurement can bind. Every read is of the current state. Main thread only.
class ISensorHardware
{
public:
    using PreferredColorEvent
        = ZEvent<Korvel::IMeasurement&, Korvel::MeasurementPreferredColorChangedEventArgs&>;
    using DigitsCountEvent
        = ZEvent<Korvel::IMeasurement&, Korvel::MeasurementNumFmtDigitsCountChangedEventArgs&>;

    // The plain reads of one hardware measurement.
    struct Measurement
    {
        QUuid mId;
        // Within its sensor's datasheet.
        int32_t mMeasurementId = 0;
        QString mName;
        QString mShortName;
        QString mSymbol;
        // Names the input the measurement sits on; empty without a sensor.
        QString mChannelName;
        // A flag of that input; false without a sensor.
        bool mChannelQualifier = false;
        int32_t mGenericType = 0;
        int32_t mBaseUnit = -1;
        int32_t mDefaultUnit = -1;
        bool mVisible = false;
        bool mActive = true;
        bool mNotSuppressed = true;
        double mMinimum = -10.0;
        double mMaximum = 10.0;
        double mTypicalMin = -10.0;
        double mTypicalMax = 10.0;
        double mTolerance = 1e-6;
        double mPrecision = 2.0;
        double mAccuracy = 1.0;
        int32_t mOutputFormatMode = 1;
        bool mIsISE = false;
        bool mHasPreferredColor = false;
        int32_t mPreferredColor = -1;
        // 1 time, 6 wavelength.
        int32_t mIndependentVariableType = 1;
        // Its samples come at a fixed interval, and its data sets may keep their times as one.
        bool mFixedInterval = false;
        bool mDataSetFixedInterval = false;
        // Seconds between samples at a fixed interval; 0 otherwise.
        double mSamplingInterval = 0.0;
        // It can serve as a hardware trigger: it is marked for triggers and has a sensor on an
        // interface that takes its period as fast enough.
        bool mSupportsHWTrigger = false;
    };

    // The sensor of a hardware measurement, its interface and what the hub knows of both.
    struct Sensor
    {
        Korvel::ISensor* mSensor = nullptr;
        // The key of its rate among a run's sampling rates.
        QUuid mId;
        int32_t mCatalogId = 0;
        bool mConnected = false;
        bool mSwitchedOn = false;
        bool mPhotogateTimer = false;
        bool mHasInterface = false;
        int32_t mInterfaceKind = 0;
        bool mHasDeviceId = false;
        QString mDeviceId;
        // The interface's naming test: its own channel names win over saved ones.
        bool mInterfaceNamesChannels = false;
        // The number of the interface's port that holds the sensor; -1 when none does.
        int32_t mPortNumber = -1;
        // The first port the hub lists for the sensor: its interface's kind and its number; kind -1
        // when the hub lists none.
        int32_t mFirstHubPortInterfaceKind = -1;
        int32_t mFirstHubPortNumber = -1;
        // Sensors of this catalog id (or its equivalent) sit on at least two interfaces.
        bool mKindOnSeveralInterfaces = false;
        // Seconds between samples now.
        double mSamplePeriod = 0.0;
        // Null without an interface.
        Korvel::IInterface* mInterface = nullptr;
    };

    // A video measurement of a camera.
    struct VideoMeasurement
    {
        QUuid mId;
        QString mName;
        Korvel::IVideoSensor* mSensor = nullptr;
        // Its camera takes snapshots rather than movies.
        bool mSnapshotCamera = false;
    };

    virtual ~ISensorHardware() = default;

    virtual void ReadMeasurement(Korvel::IMeasurement& measurement, Measurement& out) = 0;
    // False, with out left as it is, when the measurement has no sensor.
    virtual bool ReadSensor(Korvel::IMeasurement& measurement, Sensor& out) = 0;
    virtual PreferredColorEvent& GetPreferredColorEvent(Korvel::IMeasurement& measurement) = 0;
    virtual DigitsCountEvent& GetDigitsCountEvent(Korvel::IMeasurement& measurement) = 0;
    // The measurement's calibration part: generic type with its text (kept for the custom type 1000),
    // unit code, custom unit text (the unit becomes 0x8000).
    virtual void SetMeasType(Korvel::IMeasurement& measurement, int32_t type, const QString& name) = 0;
    virtual void SetUnit(Korvel::IMeasurement& measurement, int32_t unit) = 0;
    virtual void SetCustomUnit(Korvel::IMeasurement& measurement, const QString& name) = 0;
    // The stream through which the poll delivers the measurement's samples; null when it has none.
    virtual Korvel::IDataStreamProvider* GetDataStream(Korvel::IMeasurement& measurement) = 0;
    // The sensor's hardware measurements in its order: all, or those its own marking leaves listed.
    virtual QVector<Korvel::IMeasurement*> GetSensorMeasurements(Korvel::ISensor& sensor, bool all) = 0;
    // False, with out left as it is, for a measurement the hardware does not know.
    virtual bool ReadVideoMeasurement(Korvel::IVideoMeasurement& measurement, VideoMeasurement& out) = 0;
    virtual QVector<Korvel::IVideoMeasurement*> GetVideoMeasurements(Korvel::IVideoSensor& sensor) = 0;
    // The video sensors the hardware knows, in its order, and the EUID of one; none without video.
    virtual QVector<Korvel::IVideoSensor*> GetVideoSensors() { return {}; }
    virtual QUuid GetVideoSensorId(Korvel::IVideoSensor&) { return QUuid(); }

    // The registered answers, or null.
    static ISensorHardware* Current();
    // Registers the answers (null to withdraw them); the caller keeps ownership.
    static void Register(ISensorHardware* hardware);
};
} // namespace ZData
