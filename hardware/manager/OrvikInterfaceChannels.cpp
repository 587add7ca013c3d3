#include "hardware/manager/OrvikInterface.h"

// BEGIN operations of an interface without channels, sensors or a connection of its own: an
// interface answers them as one that has none, and cannot connect, take sensors or outputs, or be
// saved. They are replaced here when channels, sensors and connections exist.

QVector<Korvel::ISensor*> OrvikInterface::GetSensors()
{
    return {};
}

QVector<Korvel::IInterfaceChannel*> OrvikInterface::GetChannels()
{
    return {};
}

bool OrvikInterface::IsChannelActive(Korvel::IInterfaceChannel*)
{
    return false;
}

bool OrvikInterface::Connect(const QString&)
{
    return false;
}

OrvikSensor* OrvikInterface::AddSensor(const QVector<Korvel::IInterfaceChannel*>&, int, int, bool)
{
    return nullptr;
}

bool OrvikInterface::RemoveSensor(Korvel::IInterfaceChannel*, bool, bool, Korvel::IInterfaceChannel*)
{
    return false;
}

QString OrvikInterface::GetFirmwareVersion()
{
    return QString();
}

bool OrvikInterface::IsFirmwareUpdateNeeded()
{
    return false;
}

bool OrvikInterface::GetFirmwareComponents(QVector<FirmwareInfo>&)
{
    return false;
}

bool OrvikInterface::RequestFirmwareUpdate()
{
    return false;
}

bool OrvikInterface::StopSampling()
{
    return true;
}

bool OrvikInterface::ReplaceSensor(OrvikInterfaceChannel*, OrvikSensor*, bool)
{
    return false;
}

bool OrvikInterface::IsChannelReady(OrvikInterfaceChannel*)
{
    return false;
}

bool OrvikInterface::AssignSensorToChannels(OrvikSensor*, const QVector<OrvikInterfaceChannel*>&)
{
    return false;
}

bool OrvikInterface::AddOutputChannel(int, bool)
{
    return false;
}

bool OrvikInterface::RemoveOutput(OrvikInterfaceChannel*, bool)
{
    return false;
}

bool OrvikInterface::SetOutput(OrvikOutput*, OrvikInterfaceChannel*)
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

void OrvikInterface::ResetInterface()
{
}

int OrvikInterface::GetSensorIndex(OrvikSensor*)
{
    return -1;
}

bool OrvikInterface::DisconnectSensor(OrvikInterfaceChannel*, bool)
{
    return false;
}

// END operations of an interface without channels, sensors or a connection of its own.
