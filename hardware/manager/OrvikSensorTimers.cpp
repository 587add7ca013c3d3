#include "hardware/manager/OrvikSensor.h"

#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <algorithm>

// The sensor's timing events and the user-defined timers of the custom-timer sensor: measurements that
// come and go while the sensor lives.

bool OrvikSensor::ProcessDigitalEvent(const OrvikTimerEvent& event)
{
    mMeasurementList.ProcessTimerEvent(event);
    return true;
}

bool OrvikSensor::ProcessDigitalEvents(const OrvikTimerEvent* events, int32_t count)
{
    mMeasurementList.ProcessTimerEvents(events, count);
    return true;
}

OrvikMeasurement* OrvikSensor::AddCustomTimerMeasurement(const QString& name, bool announce)
{
    // The next id after every id in use: a timer removed before keeps its id from being given twice.
    int32_t id = mMeasurements.size() + 1;
    for (OrvikMeasurement* measurement : qAsConst(mMeasurements))
        id = std::max(id, measurement->GetID() + 1);
    auto* measurement = new OrvikMeasurement;
    measurement->SetSensor(this);
    measurement->BuildUserTimer(id, name.isEmpty() ? QStringLiteral("Custom Timer #%1").arg(id) : name);
    mMeasurements.append(measurement);
    if (announce) {
        RaiseHubEvent(&OrvikHardware::OnSensorMeasurementsAdding, this);
        RaiseHubEvent(&OrvikHardware::OnMeasurementAdded, measurement, false);
        RaiseHubEvent(&OrvikHardware::OnSensorMeasurementsAdded, this);
    }
    mMeasurementList.BuildMacros(mMeasurements);
    return measurement;
}
