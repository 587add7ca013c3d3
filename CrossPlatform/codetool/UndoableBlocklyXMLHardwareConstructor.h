#pragma once
#include "hardware/manager/IHardwareConstructor.h"

// What a block import into the code page makes that is missing: wireless boards straight through the
// hardware manager, other interfaces and sensors through one redo of the hardware set-up's commands,
// which are never pushed, so the import records no undo step. An accessory request always answers the
// interface; a sensor needs a channel of that port number. Holds no data. Main thread.
class UndoableBlocklyXMLHardwareConstructor : public IHardwareConstructor
{
public:
    static constexpr int CartType = 1029;

    // The types the hardware manager makes directly: the wireless families.
    static bool IsDirectType(int type);

    // The subtype argument is not used.
    Korvel::IInterface* ConstructInterface(int type, int subType) override;
    Korvel::IInterface* ApplyAccessoryType(Korvel::IInterface* iface, int accessoryDeviceType) override;
    int ConstructOutput(Korvel::IInterface* iface, int outputId) override;
    Korvel::ISensor* ConstructSensor(Korvel::IInterface* iface, int sensorId, int channel) override;
};
