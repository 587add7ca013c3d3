#pragma once

#include <QString>
#include <QUuid>
#include <QVector>

namespace ZData {
// What runs and their parameters read of the sensors connected now: the hardware manager's sensor list
// (for the sampling rates a run records) and the sensor with a given id (for the rates' text). The
// hardware manager answers once it is registered here; without it there is no sensor. Main thread only.
class IConnectedSensors
{
public:
    struct Sensor
    {
        QUuid mId;
        // The text shown for the sensor.
        QString mName;
        // Seconds between samples.
        double mSamplePeriod = 0.0;
        // Sensors with their own exclusion flag set record no rate.
        bool mExcluded = false;
    };

    virtual ~IConnectedSensors() = default;

    // Every connected sensor, in interface order.
    virtual QVector<Sensor> GetSensors() = 0;
    // False when no connected sensor has the id.
    virtual bool FindSensor(const QUuid& id, Sensor& sensor) = 0;

    static IConnectedSensors* Current();
    // Registers the answers (null to withdraw them); the caller keeps ownership.
    static void Register(IConnectedSensors* sensors);
};
} // namespace ZData
