#include "hardware/manager/OrvikHardware.h"

#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"

// The manager's view of every sensor's measurements.

void OrvikHardware::CollectMeasurements(QVector<OrvikMeasurement*>& measurements)
{
    for (Korvel::ISensor* unconnected : GetUnconnectedSensors()) {
        if (auto* sensor = dynamic_cast<OrvikSensor*>(unconnected))
            measurements += sensor->GetMeasurements(false);
    }
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        QVector<OrvikSensor*> sensors;
        iface->GetSensorsInOrder(sensors);
        for (OrvikSensor* sensor : qAsConst(sensors))
            measurements += sensor->GetMeasurements(false);
    }
}
