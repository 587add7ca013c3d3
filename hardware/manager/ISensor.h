#pragma once

namespace Korvel {
// A hardware sensor as the rest of the program holds it; the sensor model (OrvikSensor) implements it.
// Main thread.
class ISensor
{
public:
    virtual ~ISensor() = default;
    // Its catalog sensor id.
    virtual int GetSensorID() = 0;
};
} // namespace Korvel
