/*
 * Switches a sensor between two of its measurements with a pair of ConfigureMeasurement calls,
 * first hiding one and then showing the other, after which the interface writes its measurement
 * id. Undo runs the same pair with the ids exchanged. Recorded data is looked up at each step and
 * not stored, so data recorded between redo and undo counts.
 */
#include "CrossPlatform/propertyadapters/commands/ConfigureISEMeasurementSensorCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

namespace {

constexpr int ConfigureISEText = 13117;

} // namespace

ConfigureISEMeasurementSensorCommand::ConfigureISEMeasurementSensorCommand(
    Korvel::ISensor* sensor, int fromMeasurementId, int toMeasurementId)
    : SensorUndoBase(sensor ? sensor->GetSensorID() : 0)
    , mFromMeasurementId(fromMeasurementId)
    , mToMeasurementId(toMeasurementId)
{
    SetSensor(sensor);
    setText(ZResourceManager::GetString(ConfigureISEText));
}

bool ConfigureISEMeasurementSensorCommand::HasRecordedData(int measurementId) const
{
    OrvikSensor* sensor = Sensor();
    if (!sensor)
        return false;
    // Measurements are matched by id, and the search goes on past one without data in case another
    // of the same id has some.
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true)) {
        if (measurement->GetID() == measurementId && SensorUndoBase::HasRecordedData(measurement))
            return true;
    }
    return false;
}

void ConfigureISEMeasurementSensorCommand::redo()
{
    const bool firstRedo = mFirstRedo;
    mFirstRedo = false;
    OrvikSensor* sensor = Sensor();
    if (!sensor) {
        GiveUp("sensor");
        return;
    }
    // Shown is visible and kept is active, in the sensor's own terms.
    sensor->ConfigureMeasurement(mFromMeasurementId, HasRecordedData(mFromMeasurementId), false, false, true);
    // The fourth argument is false on the first redo and true on later ones, when undo has already
    // hidden this measurement once.
    sensor->ConfigureMeasurement(mToMeasurementId, true, true, !firstRedo, true);
    sensor->SetUserModified(true);
    if (OrvikInterface* iface = sensor->GetOrvikInterface())
        iface->WriteIseMeasurementId();
}

void ConfigureISEMeasurementSensorCommand::undo()
{
    OrvikSensor* sensor = Sensor();
    if (!sensor) {
        GiveUp("sensor");
        return;
    }
    sensor->ConfigureMeasurement(mToMeasurementId, HasRecordedData(mToMeasurementId), false, false, true);
    sensor->ConfigureMeasurement(mFromMeasurementId, true, true, true, true);
    if (OrvikInterface* iface = sensor->GetOrvikInterface())
        iface->WriteIseMeasurementId();
}
