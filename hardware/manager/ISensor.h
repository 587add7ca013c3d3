#pragma once
#include <QString>

namespace Korvel {
class IHardwareAsset;

// A hardware sensor as the rest of the program holds it; the sensor model (OrvikSensor) implements it.
// Main thread.
class ISensor
{
public:
    virtual ~ISensor() = default;
    // Its catalog sensor id.
    virtual int GetSensorID() = 0;
    // The name with its port or device qualifier.
    virtual QString GetQualifiedName() = 0;
    // Present: on channels that are all ready, and not unplugged by the user.
    virtual bool IsConnected() = 0;
    // Enabled and turned on by the user.
    virtual bool IsOn() = 0;
    virtual void SetUserTurnedOn(bool on) = 0;
    // 0 done, 1 refused (the hub samples).
    virtual int SetSamplePeriod(double seconds) = 0;
    // Whether the sensor may go away when unplugged; the hub's listeners are asked.
    virtual bool CanRemove() = 0;
    virtual IHardwareAsset* AsHardwareAsset() = 0;
};
} // namespace Korvel
