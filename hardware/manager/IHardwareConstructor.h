#pragma once

namespace Korvel {
class IInterface;
class ISensor;
} // namespace Korvel

// What the hardware matcher has made when nothing connected fits a recorded item. Its owner supplies
// it; the matcher never owns it. Main thread.
class IHardwareConstructor
{
public:
    virtual ~IHardwareConstructor() = default;
    // A new interface of the type and subtype, or null.
    virtual Korvel::IInterface* ConstructInterface(int type, int subType) = 0;
    // The same interface when the accessory type could be set, else null.
    virtual Korvel::IInterface* ApplyAccessoryType(Korvel::IInterface* iface, int accessoryDeviceType) = 0;
    // Non-zero when an output of the id now exists on the interface.
    virtual int ConstructOutput(Korvel::IInterface* iface, int outputId) = 0;
    // A sensor of the id on that channel of the interface, or free-standing for a null interface;
    // null when nothing could be made.
    virtual Korvel::ISensor* ConstructSensor(Korvel::IInterface* iface, int sensorId, int channel) = 0;
};
