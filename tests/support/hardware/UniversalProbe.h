#pragma once
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"
#include "tests/support/usb/SimulatedUsbBus.h"

#include <memory>

// A simulated universal interface with the probe on port 4, streaming a ramp over the converter's
// range, plugged into the bus and found by two connection polls of the hub. The probe's measurement 1,
// or null when the hub made no interface or found no sensor.
inline OrvikMeasurement* PlugUniversalProbe(OrvikHardware& hub, SimulatedUsbBus& bus, int makerVendor,
    int probeId, std::shared_ptr<SimulatedUniversalInterface>& simulated)
{
    simulated = std::make_shared<SimulatedUniversalInterface>(makerVendor, 12);
    simulated->SetAdcCalibration(SimulatedUniversalInterface::AdcCalibrationBlock(8192000, 8192000));
    simulated->SetSensor(4, SimulatedSensor { probeId, QByteArray(), QByteArray() });
    simulated->SetCodeSource([](int, qint64 frame) { return quint16((frame * 7) % 16384); });
    bus.Plug(simulated);
    hub.PollForConnections();
    if (hub.GetInterfaces().size() != 1)
        return nullptr;
    simulated->SetPortStatus(1u << 4);
    hub.PollForConnections();
    OrvikSensor* probe = nullptr;
    for (Korvel::ISensor* sensor : hub.GetSensors()) {
        if (auto* own = dynamic_cast<OrvikSensor*>(sensor))
            probe = own;
    }
    return probe ? probe->FindMeasurementById(1) : nullptr;
}
