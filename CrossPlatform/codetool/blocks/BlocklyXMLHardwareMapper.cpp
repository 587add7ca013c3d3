/*
 * Collects hardware by following an object up to its owners: a measurement brings in its sensor,
 * and a sensor or an output brings in its interface. Adding one measurement can therefore fill
 * three maps. The replace flag applies to the object passed in and not to its owners.
 */
#include "CrossPlatform/codetool/blocks/BlocklyXMLHardwareMapper.h"

#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"

BlocklyXMLHardwareMapper::~BlocklyXMLHardwareMapper() = default;

void BlocklyXMLHardwareMapper::AddSensor(Korvel::ISensor* sensor, bool replace)
{
    if (!sensor)
        return;
    const QUuid key = sensor->GetEUID();
    // Leaving here skips the interface as well.
    if (!replace && GetSensors().contains(key))
        return;
    SetSensor(key, sensor);
    if (Korvel::IInterface* iface = sensor->GetInterface()) {
        if (!GetInterfaces().contains(iface->GetEUID()))
            SetInterface(iface->GetEUID(), iface);
    }
}

void BlocklyXMLHardwareMapper::AddMeasurement(Korvel::IMeasurement* measurement, bool replace)
{
    if (!measurement)
        return;
    const QUuid key = measurement->GetEUID();
    if (!replace && GetMeasurements().contains(key))
        return;
    SetMeasurement(key, measurement);
    // Passing false keeps a sensor that is already stored, even when the measurement itself was
    // replaced. A measurement without a sensor is fine, as AddSensor ignores null.
    AddSensor(measurement->GetSensor(), false);
}

void BlocklyXMLHardwareMapper::AddOutput(Korvel::IOutput* output, bool replace)
{
    if (!output)
        return;
    const QUuid key = output->GetEUID();
    if (!replace && GetOutputs().contains(key))
        return;
    SetOutput(key, output);
    if (Korvel::IInterface* iface = output->GetInterface()) {
        if (!GetInterfaces().contains(iface->GetEUID()))
            SetInterface(iface->GetEUID(), iface);
    }
}
