#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurementEventArgs.h"
#include "framework/core/events/ZEvent.h"

namespace Korvel {
class IMeasurement;
class ISensor;
} // namespace Korvel

namespace ZData {
// The face of a data measurement fed by one hardware measurement. It owns the sensor events, raised
// when the repository reports a change of the hardware and only while they have subscribers, with this
// face as sender. Main thread only.
class ISensorMeasurement : public IDataMeasurement
{
public:
    ~ISensorMeasurement() override = default;

    // Null while the measurement is not bound to a hardware measurement.
    virtual Korvel::ISensor* GetSensor() = 0;
    virtual Korvel::IMeasurement* GetHardwareMeasurement() = 0;
    virtual bool IsAvailableForCollection() = 0;
    // The hardware measurement is an ion-selective electrode; false while unbound.
    virtual bool IsISEMeasurement() = 0;

    ZEvent<ISensorMeasurement&, ZSensorMeasurementEventArgs&> SensorConnected;
    ZEvent<ISensorMeasurement&, ZSensorMeasurementEventArgs&> SensorDisconnected;
};
} // namespace ZData
