#pragma once
#include <QUuid>

namespace Korvel {

// The stress-strain apparatus's choice of its two constituent sensors: a force sensor and a
// rotary-motion sensor, named by their experiment-unique ids. Main thread.
class IStressStrainInterface
{
public:
    virtual ~IStressStrainInterface() = default;
    // False when no sensor has the id (the previous choice is dropped) or the sensor has no force
    // (rotation) measurement (nothing changes).
    virtual bool SetForceSensor(const QUuid& euid) = 0;
    virtual bool SetRotarySensor(const QUuid& euid) = 0;
    // True when both constituents are chosen and have their sensors.
    virtual bool GetConstituentEuids(QUuid* force, QUuid* rotary) = 0;
    // The constituent's sensor id and catalog id (null and 0 without one); whether it is connected.
    virtual bool GetForceSensor(QUuid* euid, int* sensorId) = 0;
    virtual bool GetRotarySensor(QUuid* euid, int* sensorId) = 0;
};

} // namespace Korvel
