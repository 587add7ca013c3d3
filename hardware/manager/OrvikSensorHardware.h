#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"

class OrvikHardware;

// Answers the sensor measurements' reads and calibration writes from the hardware manager's own
// measurements and sensors, and where a sensor sits from the manager's interfaces. Video measurements
// are not the manager's: none is known. The hardware manager makes and registers one for itself; the
// manager must outlive it. Main thread only.
class OrvikSensorHardware : public ZData::ISensorHardware
{
public:
    explicit OrvikSensorHardware(OrvikHardware& hub);
    OrvikSensorHardware(const OrvikSensorHardware&) = delete;
    OrvikSensorHardware& operator=(const OrvikSensorHardware&) = delete;

    void ReadMeasurement(Korvel::IMeasurement& measurement, Measurement& out) override;
    bool ReadSensor(Korvel::IMeasurement& measurement, Sensor& out) override;
    PreferredColorEvent& GetPreferredColorEvent(Korvel::IMeasurement& measurement) override;
    DigitsCountEvent& GetDigitsCountEvent(Korvel::IMeasurement& measurement) override;
    void SetMeasType(Korvel::IMeasurement& measurement, int32_t type, const QString& name) override;
    void SetUnit(Korvel::IMeasurement& measurement, int32_t unit) override;
    void SetCustomUnit(Korvel::IMeasurement& measurement, const QString& name) override;
    Korvel::IDataStreamProvider* GetDataStream(Korvel::IMeasurement& measurement) override;
    QVector<Korvel::IMeasurement*> GetSensorMeasurements(Korvel::ISensor& sensor, bool all) override;
    bool ReadVideoMeasurement(Korvel::IVideoMeasurement& measurement, VideoMeasurement& out) override;
    QVector<Korvel::IVideoMeasurement*> GetVideoMeasurements(Korvel::IVideoSensor& sensor) override;
    QVector<Korvel::IVideoSensor*> GetVideoSensors() override;
    QUuid GetVideoSensorId(Korvel::IVideoSensor& sensor) override;

private:
    // Where the hub lists the sensor: its first port and whether its kind sits on several interfaces.
    void ReadPlacement(Korvel::ISensor& sensor, Sensor& out);

    OrvikHardware& mHub;
};
