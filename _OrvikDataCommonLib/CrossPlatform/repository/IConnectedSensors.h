#pragma once

#include <QString>
#include <QUuid>
#include <QVector>
#include <QtGlobal>

#include <cstdint>

namespace Korvel {
class ISensor;
}

namespace ZData {
// What the repository reads of the sensors connected now: the hardware manager's sensor list (for the
// sampling rates a run records, the data summaries and the data timer's choice of a time base) and the
// sensor with a given id (for the rates' text). The hardware manager answers once it is registered
// here; without it there is no sensor. Main thread only.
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
        // The hardware sensor whose measurements the sensor measurements mirror.
        Korvel::ISensor* mSensor = nullptr;
        int32_t mCatalogId = 0;
        bool mConnected = false;
        bool mSwitchedOn = false;
        bool mPhotogateTimer = false;
        // Left out of the summaries that leave special sensors out.
        bool mSpecial = false;
    };

    virtual ~IConnectedSensors() = default;

    // Every connected sensor, in interface order.
    virtual QVector<Sensor> GetSensors() = 0;
    // False when no connected sensor has the id.
    virtual bool FindSensor(const QUuid& id, Sensor& sensor) = 0;
    // The sensor's own test of a data summary's filters (generic type and unit, -1 any).
    virtual bool AcceptsFilter(const Sensor& sensor, int32_t genericType, int32_t unit) = 0;
    // A remote-logging device's logged data: false when it holds none; else when its logging began,
    // in milliseconds since the epoch.
    virtual bool GetLoggingStartMs(Korvel::ISensor& device, qint64& startMs) = 0;

    static IConnectedSensors* Current();
    // Registers the answers (null to withdraw them); the caller keeps ownership.
    static void Register(IConnectedSensors* sensors);
};
} // namespace ZData
