#include "hardware/manager/OrvikHardware.h"

#include "hardware/manager/FaceList.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

// The manager's view of every sensor's measurements.

void OrvikHardware::CollectMeasurements(QVector<OrvikMeasurement*>& measurements)
{
    for (OrvikSensor* sensor : qAsConst(mUnconnectedSensors)) {
        if (sensor)
            measurements += sensor->GetMeasurements(false);
    }
    QVector<OrvikSensor*> placed;
    GetInterfaceSensors(placed);
    for (OrvikSensor* sensor : qAsConst(placed))
        measurements += sensor->GetMeasurements(false);
}

QVector<Korvel::IMeasurement*> OrvikHardware::GetMeasurements()
{
    QVector<OrvikMeasurement*> measurements;
    CollectMeasurements(measurements);
    return AsFaces<Korvel::IMeasurement>(measurements);
}
