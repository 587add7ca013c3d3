#include "hardware/manager/OrvikHardware.h"

#include "hardware/manager/OrvikInterface.h"
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>

// BEGIN operations that need what this manager cannot make: interfaces from serial ports, sensors,
// measurements, video sensors, saved set-ups and scanning. Each answers as a
// manager that holds none of them; one asked to act logs that it cannot.

namespace {

void LogUnavailable(const char* operation)
{
    qDebug().noquote()
        << QStringLiteral("OrvikHardware::%1 : not available in this program").arg(QLatin1String(operation));
}

} // namespace

Korvel::IInterface* OrvikHardware::RestoreInterface(Korvel::IInterface*, SensorChannelMap)
{
    LogUnavailable("RestoreInterface");
    return nullptr;
}

Korvel::IInterface* OrvikHardware::CreateBLEInterface(int, int, const QString&, bool, bool)
{
    LogUnavailable("CreateBLEInterface");
    return nullptr;
}

void OrvikHardware::RemoveInterfaceWithSensors(Korvel::IInterface*, SensorChannelMap, bool)
{
    LogUnavailable("RemoveInterfaceWithSensors");
}

OrvikSensor* OrvikHardware::CreateSensorFromXml(const QDomElement&)
{
    LogUnavailable("CreateSensorFromXml");
    return nullptr;
}

bool OrvikHardware::UnplugSensor(Korvel::ISensor*, bool, Korvel::IInterfaceChannel*)
{
    LogUnavailable("UnplugSensor");
    return false;
}

bool OrvikHardware::RemoveSensor(Korvel::ISensor*, bool, Korvel::IInterfaceChannel*)
{
    LogUnavailable("RemoveSensor");
    return false;
}

bool OrvikHardware::DeleteRemovedSensor(const QUuid&)
{
    return false;
}

bool OrvikHardware::PlaceSensor(Korvel::ISensor*, Korvel::IInterface*, QVector<Korvel::IInterfaceChannel*>)
{
    LogUnavailable("PlaceSensor");
    return false;
}

bool OrvikHardware::RestoreSensor(Korvel::ISensor*)
{
    LogUnavailable("RestoreSensor");
    return false;
}

bool OrvikHardware::IsSensorRegistered(const QUuid&, Korvel::ISensor*)
{
    return false;
}

int OrvikHardware::Load(const QDomElement&)
{
    LogUnavailable("Load");
    return -1;
}

int OrvikHardware::Save(QDomElement&)
{
    LogUnavailable("Save");
    return -1;
}

bool OrvikHardware::IsSensorNameInUse(const QString&)
{
    return false;
}

Korvel::IInterfaceChannel* OrvikHardware::FindFreeChannel(int)
{
    return nullptr;
}

QVector<Korvel::IInterfaceChannel*> OrvikHardware::GetChannelsWithSensorId(int)
{
    return {};
}

void OrvikHardware::GetAvailableConnections(Korvel::IInterface*, QList<ConnectionPort>&)
{
    LogUnavailable("GetAvailableConnections");
}

bool OrvikHardware::IsBLEDongleAvailable()
{
    return false;
}

bool OrvikHardware::StartScanning()
{
    LogUnavailable("StartScanning");
    return false;
}

bool OrvikHardware::StopScanning()
{
    LogUnavailable("StopScanning");
    return false;
}

bool OrvikHardware::DisconnectSensor(Korvel::ISensor*, bool)
{
    LogUnavailable("DisconnectSensor");
    return false;
}

// END operations that need what this manager cannot make.
