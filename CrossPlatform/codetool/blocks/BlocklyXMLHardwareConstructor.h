#pragma once
#include "hardware/manager/IHardwareConstructor.h"

// Makes the hardware an imported block program names and nothing connected provides, straight
// through the hardware manager, which owns what it makes. Holds no data; reports nothing: a refusal
// shows only in the result. Main thread.
class BlocklyXMLHardwareConstructor : public IHardwareConstructor
{
public:
    // An interface of the type made or reused by the manager, with an empty name.
    Korvel::IInterface* ConstructInterface(int type, int subType) override;
    Korvel::IInterface* ApplyAccessoryType(Korvel::IInterface* iface, int accessoryDeviceType) override;
    int ConstructOutput(Korvel::IInterface* iface, int outputId) override;
    // On the interface's channel of that number; free-standing without an interface or such a channel.
    Korvel::ISensor* ConstructSensor(Korvel::IInterface* iface, int sensorId, int channel) override;
};
