/*
 * Announces a sensor's measurements as restored, finds them by EUID and loads calibration values
 * into them. Calibration works by position: the measurements whose macro keeps its calibration in
 * the sensor are listed in order, and each takes the next four values.
 */
#include "hardware/manager/OrvikSensor.h"

#include "hardware/macros/OrvikMacroSimpleCal.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"

#include <algorithm>

// What the registry and the interfaces ask of a sensor they bring back, search or calibrate.

namespace {

// Two (raw, calibrated) points per factory calibration.
constexpr int FactoryCalibrationValues = 4;

} // namespace

void OrvikSensor::RestoreMeasurements()
{
    // The event is all this method does, so without a hub there is nothing to do. The measurements
    // are not changed here.
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    for (OrvikMeasurement* measurement : GetMeasurements(false)) {
        Korvel::MeasurementEventArgs arguments(measurement);
        hub->OnMeasurementRestored.Raise(*hub, arguments);
    }
}

OrvikMeasurement* OrvikSensor::FindOrvikMeasurementByEuid(const QUuid& euid) const
{
    for (OrvikMeasurement* measurement : mMeasurements) {
        if (measurement->GetEUID() == euid)
            return measurement;
    }
    return nullptr;
}

Korvel::IMeasurement* OrvikSensor::FindMeasurementByEuid(const QUuid& euid) const
{
    return FindOrvikMeasurementByEuid(euid);
}

// The order of the result is that of mMeasurements, and ApplyFactoryCalibrations depends on it to
// pair each set of values with its measurement. Measurements without a macro, or with one of
// another class, are left out.
QVector<OrvikMeasurement*> OrvikSensor::GetFactoryCalibrated() const
{
    QVector<OrvikMeasurement*> calibrated;
    for (OrvikMeasurement* measurement : mMeasurements) {
        const auto* macro = dynamic_cast<const OrvikMacroSimpleCal*>(measurement->GetMacro());
        if (macro && macro->IsSensorStored())
            calibrated.append(measurement);
    }
    return calibrated;
}

bool OrvikSensor::ApplyFactoryCalibrations(int32_t count, const QVector<double>& values)
{
    const QVector<OrvikMeasurement*> calibrated = GetFactoryCalibrated();
    // Values read from the device: never more entries than the measurements or the values hold.
    const int entries = std::min({ count, static_cast<int32_t>(calibrated.size()),
        static_cast<int32_t>(values.size() / FactoryCalibrationValues) });
    for (int entry = 0; entry < entries; ++entry) {
        OrvikMeasurementMacro* macro = calibrated[entry]->GetMacro();
        for (int index = 0; index < FactoryCalibrationValues; ++index)
            macro->SetParam(index, values[entry * FactoryCalibrationValues + index]);
    }
    // False does not mean that nothing changed: the entries that fitted have been applied. A
    // negative count applies none and fails, while a count of 0 succeeds.
    return count >= 0 && entries == count;
}
