/*
 * Answers the sensor hardware interface from plain structs kept in lists. A test adds sensors and
 * measurements, sets fields through the returned references and hands their Handle() to the code
 * it tests. The overrides cast such a handle back to its struct and read it there, so a changed
 * field shows at the next read but raises no event by itself. Handles must therefore come from
 * this fake and not be used after it is gone.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"

#include <QStringList>
#include <QVector>

#include <vector>

#include <list>

// Stands in for the hardware layer behind sensor measurements while it lives: hardware measurements
// whose reads are fields a test sets, whose events (their stream's among them) a test raises, and
// whose calibration writes are logged; video measurements of cameras likewise. Handles given out
// stay valid while the fake lives.
class FakeSensorHardware : public ZData::ISensorHardware
{
public:
    // Declared ahead because sensors and measurements point at each other.
    struct FakeMeasurement;
    struct FakeVideoMeasurement;

    struct FakeSensor
    {
        // The struct's own address under the interface's type. No such interface object exists
        // there, so the handle may only be passed along and cast back, never used to call a
        // member.
        Korvel::ISensor* Handle() { return reinterpret_cast<Korvel::ISensor*>(this); }

        Sensor mFacts;
        // Marked measurements are left out of the sensor's short list.
        std::vector<FakeMeasurement*> mMeasurements;
    };

    struct FakeMeasurement
    {
        Korvel::IMeasurement* Handle() { return reinterpret_cast<Korvel::IMeasurement*>(this); }

        Measurement mFacts;
        // Null for a measurement without a sensor; ReadSensor then returns false.
        FakeSensor* mSensor = nullptr;
        PreferredColorEvent mPreferredColorChanged;
        DigitsCountEvent mDigitsCountChanged;
        // One line per calibration write, in call order, such as: unit 512.
        QStringList mCalibration;
        Korvel::IDataStreamProvider mStream;
        // When false, GetDataStream returns null, but Deliver still raises the event on mStream.
        bool mHasStream = true;
        bool mMarked = false;
    };

    struct FakeVideoSensor
    {
        Korvel::IVideoSensor* Handle() { return reinterpret_cast<Korvel::IVideoSensor*>(this); }

        std::vector<FakeVideoMeasurement*> mMeasurements;
        QUuid mId = QUuid::createUuid();
    };

    struct FakeVideoMeasurement
    {
        Korvel::IVideoMeasurement* Handle() { return reinterpret_cast<Korvel::IVideoMeasurement*>(this); }

        VideoMeasurement mFacts;
    };

    FakeSensorHardware() { Register(this); }
    ~FakeSensorHardware() override
    {
        // Only the fake that is still current clears the registration, so destroying an older one
        // leaves a newer one in place.
        if (Current() == this)
            Register(nullptr);
    }
    // Not copyable: the sensors of a copy would still point at the measurements of the original.
    FakeSensorHardware(const FakeSensorHardware&) = delete;
    FakeSensorHardware& operator=(const FakeSensorHardware&) = delete;

    FakeSensor& AddSensor(int32_t catalogId)
    {
        // Put into the list first and filled in there, because the handle stored in its facts is
        // the address of the list's element, not of a temporary.
        mSensors.emplace_back();
        FakeSensor& sensor = mSensors.back();
        sensor.mFacts.mSensor = sensor.Handle();
        sensor.mFacts.mCatalogId = catalogId;
        sensor.mFacts.mConnected = true;
        sensor.mFacts.mSwitchedOn = true;
        return sensor;
    }

    // A visible temperature measurement in degrees Celsius.
    FakeMeasurement& AddMeasurement(FakeSensor* sensor, int32_t measurementId = 1)
    {
        // The sensor may be null; the measurement is then in no sensor's list and can be reached
        // only through the returned reference or its handle.
        mMeasurements.emplace_back();
        FakeMeasurement& measurement = mMeasurements.back();
        measurement.mSensor = sensor;
        Measurement& facts = measurement.mFacts;
        facts.mId = QUuid::createUuid();
        facts.mMeasurementId = measurementId;
        facts.mName = QStringLiteral("Temperature");
        facts.mShortName = QStringLiteral("Temp");
        facts.mSymbol = QStringLiteral("T");
        facts.mChannelName = QStringLiteral("CH1");
        // This type and the unit 0x0200 (512) match what the lab archive fixture writes for its
        // temperature source.
        facts.mGenericType = 5;
        facts.mBaseUnit = 0x0200;
        facts.mDefaultUnit = 0x0200;
        facts.mVisible = true;
        facts.mMinimum = -35.0;
        facts.mMaximum = 135.0;
        facts.mTypicalMin = 0.0;
        facts.mTypicalMax = 40.0;
        facts.mPrecision = 1.0;
        facts.mAccuracy = 0.5;
        facts.mHasPreferredColor = true;
        facts.mPreferredColor = 0xCC2200;
        if (sensor)
            sensor->mMeasurements.push_back(&measurement);
        return measurement;
    }

    FakeVideoSensor& AddVideoSensor()
    {
        mVideoSensors.emplace_back();
        return mVideoSensors.back();
    }

    FakeVideoMeasurement& AddVideoMeasurement(FakeVideoSensor& sensor, bool snapshotCamera = false)
    {
        mVideoMeasurements.emplace_back();
        FakeVideoMeasurement& measurement = mVideoMeasurements.back();
        measurement.mFacts.mId = QUuid::createUuid();
        measurement.mFacts.mName = QStringLiteral("Camera");
        measurement.mFacts.mSensor = sensor.Handle();
        measurement.mFacts.mSnapshotCamera = snapshotCamera;
        sensor.mMeasurements.push_back(&measurement);
        return measurement;
    }

    // A block of (time, value) pairs through the measurement's stream, as the poll delivers it.
    static void Deliver(FakeMeasurement& measurement, const QVector<double>& pairs)
    {
        // The event takes the number of pairs, not of doubles: {0.0, 20.5, 0.5, 21.0} counts as 2.
        // An odd value at the end is left out by the division.
        Korvel::ZNewDataEventArgs args(pairs.constData(), pairs.size() / 2, measurement.Handle());
        measurement.mStream.NewDataEvent.Raise(measurement.mStream, args);
    }

    // Undoes Handle(). Nothing checks the cast, so a measurement from elsewhere would be read as
    // if it were a FakeMeasurement.
    static FakeMeasurement& Of(Korvel::IMeasurement& measurement)
    {
        return *reinterpret_cast<FakeMeasurement*>(&measurement);
    }

    void ReadMeasurement(Korvel::IMeasurement& measurement, Measurement& out) override
    {
        // A copy of the facts at this moment; later changes by the test need another read.
        out = Of(measurement).mFacts;
    }
    bool ReadSensor(Korvel::IMeasurement& measurement, Sensor& out) override
    {
        FakeSensor* sensor = Of(measurement).mSensor;
        // The caller's struct is left untouched in this case, so its content means nothing after
        // false.
        if (!sensor)
            return false;
        out = sensor->mFacts;
        return true;
    }
    PreferredColorEvent& GetPreferredColorEvent(Korvel::IMeasurement& measurement) override
    {
        // The measurement's own event, so a handler added through this reference is called when
        // the test raises the field.
        return Of(measurement).mPreferredColorChanged;
    }
    DigitsCountEvent& GetDigitsCountEvent(Korvel::IMeasurement& measurement) override
    {
        return Of(measurement).mDigitsCountChanged;
    }
    void SetMeasType(Korvel::IMeasurement& measurement, int32_t type, const QString& name) override
    {
        // Logged only: the name and type in mFacts stay as they were, and so do the units in the
        // two setters below. A test that wants a later read to show the write must change the
        // facts itself.
        Of(measurement).mCalibration << QStringLiteral("type %1 \"%2\"").arg(type).arg(name);
    }
    void SetUnit(Korvel::IMeasurement& measurement, int32_t unit) override
    {
        Of(measurement).mCalibration << QStringLiteral("unit %1").arg(unit);
    }
    void SetCustomUnit(Korvel::IMeasurement& measurement, const QString& name) override
    {
        Of(measurement).mCalibration << QStringLiteral("custom unit \"%1\"").arg(name);
    }

    Korvel::IDataStreamProvider* GetDataStream(Korvel::IMeasurement& measurement) override
    {
        FakeMeasurement& fake = Of(measurement);
        return fake.mHasStream ? &fake.mStream : nullptr;
    }
    QVector<Korvel::IMeasurement*> GetSensorMeasurements(Korvel::ISensor& sensor, bool all) override
    {
        QVector<Korvel::IMeasurement*> measurements;
        for (FakeMeasurement* measurement : reinterpret_cast<FakeSensor*>(&sensor)->mMeasurements) {
            // With one plain and one marked measurement, the full list has two handles and the
            // short list one, in the order they were added.
            if (all || !measurement->mMarked)
                measurements.append(measurement->Handle());
        }
        return measurements;
    }
    bool ReadVideoMeasurement(Korvel::IVideoMeasurement& measurement, VideoMeasurement& out) override
    {
        out = reinterpret_cast<FakeVideoMeasurement*>(&measurement)->mFacts;
        return true;
    }
    QVector<Korvel::IVideoSensor*> GetVideoSensors() override
    {
        QVector<Korvel::IVideoSensor*> sensors;
        for (FakeVideoSensor& sensor : mVideoSensors)
            sensors.append(sensor.Handle());
        return sensors;
    }
    QUuid GetVideoSensorId(Korvel::IVideoSensor& sensor) override
    {
        // Made at random when the camera is added and constant afterwards unless the test sets it.
        return reinterpret_cast<FakeVideoSensor*>(&sensor)->mId;
    }
    QVector<Korvel::IVideoMeasurement*> GetVideoMeasurements(Korvel::IVideoSensor& sensor) override
    {
        QVector<Korvel::IVideoMeasurement*> measurements;
        for (FakeVideoMeasurement* measurement : reinterpret_cast<FakeVideoSensor*>(&sensor)->mMeasurements)
            measurements.append(measurement->Handle());
        return measurements;
    }

private:
    // Lists, because an element keeps its address while others are added. Handles, the pointers
    // between sensors and measurements and the returned references all rely on that; a vector
    // would move its elements when it grows. These lists own the structs, while the pointers
    // inside them own nothing.
    std::list<FakeSensor> mSensors;
    std::list<FakeVideoSensor> mVideoSensors;
    std::list<FakeVideoMeasurement> mVideoMeasurements;
    std::list<FakeMeasurement> mMeasurements;
};
