#pragma once

class OrvikHardware;
namespace Korvel {
class IInterfaceChannel;
}

// Questions the sensor set-up dialogs put to the hardware manager about the set-up as it stands; they
// change nothing. Main thread.
class OrvikHardwareSetupQueries
{
public:
    // The current interface type carries sensor-bus ports: 3 to 8, 13, 16 to 18, 21, 22, 25, 26, 28 to
    // 30 and the wireless models 1024 to 1279.
    static bool CurrentInterfaceHasSensorPorts(const OrvikHardware& hub);
    // A connected sensor has the id; a photogate timer of the gate family also answers the gate probe.
    static bool IsSensorIdConnected(OrvikHardware& hub, int sensorId);
    // A free port of the digital adapters; null when there is none.
    static Korvel::IInterfaceChannel* FindDigitalAdapterChannel(const OrvikHardware& hub);
};
