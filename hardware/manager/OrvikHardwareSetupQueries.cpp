#include "hardware/manager/OrvikHardwareSetupQueries.h"

#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

namespace {

constexpr int GateProbeId = 22128;

bool AnswersGateProbe(int id)
{
    return (id >= 21001 && id <= 21005) || (id >= 21007 && id <= 21010) || (id >= 21030 && id <= 21035);
}

} // namespace

bool OrvikHardwareSetupQueries::CurrentInterfaceHasSensorPorts(const OrvikHardware& hub)
{
    const int type = hub.GetCurrentInterfaceType();
    return (type >= 3 && type <= 8) || type == 13 || (type >= 16 && type <= 18) || type == 21 || type == 22
        || type == 25 || type == 26 || (type >= 28 && type <= 30) || (type >= 1024 && type <= 1279);
}

bool OrvikHardwareSetupQueries::IsSensorIdConnected(OrvikHardware& hub, int sensorId)
{
    for (Korvel::ISensor* sensor : hub.GetConnectedSensors()) {
        const int id = sensor ? sensor->GetSensorID() : 0;
        if (id == sensorId || (sensorId == GateProbeId && AnswersGateProbe(id)))
            return true;
    }
    return false;
}

Korvel::IInterfaceChannel* OrvikHardwareSetupQueries::FindDigitalAdapterChannel(const OrvikHardware& hub)
{
    TolvaneDigitalInterface* adapters = hub.FindTolvaneDigitalInterface();
    return adapters ? adapters->FirstFreePortChannel() : nullptr;
}
