/*
 * Works out the magnetic declination at the device's position and sets it as a constant on the
 * compass sensor. UpdateDeclination() is meant to be polled and does nothing unless
 * mDeclinationPending is set. It takes the position from one sensor, feeds it with today's date to
 * the magnetic model and stores the result on another. The flag stays set only while the position
 * has no fix, so each request leads to one calculation at most.
 */
#include "hardware/interfaces/wireless/BLEInterface.h"

#include "framework/core/paths/ProgramPaths.h"
#include "hardware/interfaces/wireless/MagneticModel.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDate>
#include <QDebug>

namespace {

constexpr int PositionSensorId = 2038;
constexpr int CompassSensorId = 2045;
constexpr int LatitudeMeasurement = 5;
constexpr int LongitudeMeasurement = 6;
constexpr int AltitudeMeasurement = 7;
constexpr int DeclinationMeasurement = 2;

// Searches in channel order, so the lowest channel wins when two sensors share an id. The channel
// pointers must not be null; a channel without a sensor is passed over.
OrvikSensor* FirstSensorWithId(const QVector<OrvikInterfaceChannel*>& channels, int sensorId)
{
    for (OrvikInterfaceChannel* channel : channels) {
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (sensor && sensor->GetSensorID() == sensorId)
            return sensor;
    }
    return nullptr;
}

// A missing measurement reads as 0.0, which UpdateDeclination() treats as no fix for latitude or
// longitude and as sea level for altitude.
double CurrentValueOf(OrvikSensor* sensor, int measurementId)
{
    OrvikMeasurement* measurement = sensor->FindMeasurementById(measurementId);
    return measurement ? measurement->GetCurrentValue() : 0.0;
}

} // namespace

QString BLEInterface::MagneticModelPath()
{
    return GetCommonResourcePath() + QStringLiteral("/WorldMagneticModel/WMM.COF");
}

void BLEInterface::UpdateDeclination()
{
    if (!mDeclinationPending)
        return;
    OrvikSensor* position = FirstSensorWithId(GetOrvikChannels(), PositionSensorId);
    // Without a position sensor there is nothing to wait for, so the request is dropped.
    if (!position) {
        mDeclinationPending = false;
        return;
    }
    const double latitude = CurrentValueOf(position, LatitudeMeasurement);
    const double longitude = CurrentValueOf(position, LongitudeMeasurement);
    // No fix yet: the next poll tries again.
    if (latitude == 0.0 || longitude == 0.0)
        return;
    // Cleared before the model is loaded, so that a missing file is not looked for again at every
    // poll.
    mDeclinationPending = false;
    MagneticModel model;
    if (!model.Load(MagneticModelPath())) {
        qDebug("WMM.COF not found.  Magnetic Declenation can not be found.");
        return;
    }
    // No geoid table is at hand: the altitude is taken as the height above the ellipsoid, which moves
    // the declination by well under 0.1 degree.
    const double heightKm = CurrentValueOf(position, AltitudeMeasurement) / 1000.0;
    // The altitude was divided by 1000 for the model: 250 m goes in as 0.25 km.
    const double declination
        = model.Declination(latitude, longitude, heightKm, MagneticModel::DecimalYear(QDate::currentDate()));
    OrvikSensor* compass = FirstSensorWithId(GetOrvikChannels(), CompassSensorId);
    OrvikMeasurement* constant = compass ? compass->FindMeasurementById(DeclinationMeasurement) : nullptr;
    if (constant)
        constant->SetConstantValue(declination);
}
