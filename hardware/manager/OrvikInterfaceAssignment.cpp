#include "hardware/manager/OrvikInterface.h"

// BEGIN operations that place sensors on channels, take them off and save the interface: they need
// the hardware manager's sensor registry (its unconnected sensors and removed-sensor store), which this
// program does not have. An interface answers them as one that cannot take, move or save a sensor.

OrvikSensor* OrvikInterface::AddSensor(const QVector<Korvel::IInterfaceChannel*>&, int, int, bool)
{
    return nullptr;
}

bool OrvikInterface::RemoveSensor(Korvel::IInterfaceChannel*, bool, bool, Korvel::IInterfaceChannel*)
{
    return false;
}

bool OrvikInterface::ReplaceSensor(OrvikInterfaceChannel*, OrvikSensor*, bool)
{
    return false;
}

bool OrvikInterface::AssignSensorToChannels(OrvikSensor*, const QVector<OrvikInterfaceChannel*>&)
{
    return false;
}

bool OrvikInterface::DisconnectSensor(OrvikInterfaceChannel*, bool)
{
    return false;
}

void OrvikInterface::LoadIdentity(const QDomElement&)
{
}

bool OrvikInterface::Load(const QDomElement&)
{
    return false;
}

bool OrvikInterface::Save(QDomElement&)
{
    return false;
}

// END operations that need the hardware manager's sensor registry.
