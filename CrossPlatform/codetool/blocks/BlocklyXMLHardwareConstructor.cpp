/*
 * Passes requests for missing hardware on to the manager's current instance and turns an absent
 * instance or a refusal into null or 0. The accessory and output calls need an interface to attach
 * to, so that has to be made first; a sensor can do without one.
 */
#include "CrossPlatform/codetool/blocks/BlocklyXMLHardwareConstructor.h"

#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IInterfaceChannel.h"

Korvel::IInterface* BlocklyXMLHardwareConstructor::ConstructInterface(int type, int subType)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->CreateBLEInterface(type, subType, QString(), false, false) : nullptr;
}

// Success hands back the very interface passed in, so null is the only sign that the accessory was
// not attached.
Korvel::IInterface* BlocklyXMLHardwareConstructor::ApplyAccessoryType(
    Korvel::IInterface* iface, int accessoryDeviceType)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!iface || !hub)
        return nullptr;
    return hub->AttachCartAccessory(accessoryDeviceType, iface) ? iface : nullptr;
}

int BlocklyXMLHardwareConstructor::ConstructOutput(Korvel::IInterface* iface, int outputId)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!iface || !hub)
        return 0;
    return hub->AddCartOutputAccessory(outputId, iface) ? 1 : 0;
}

Korvel::ISensor* BlocklyXMLHardwareConstructor::ConstructSensor(
    Korvel::IInterface* iface, int sensorId, int channel)
{
    if (iface) {
        // The first channel with the number decides: what it returns is final, with no second try
        // as a free-standing sensor.
        for (Korvel::IInterfaceChannel* candidate : iface->GetChannels()) {
            if (candidate && candidate->GetChannelNumber() == channel)
                return iface->AddSensorToChannel(candidate, sensorId, false);
        }
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->AddUnconnectedSensor(sensorId) : nullptr;
}
