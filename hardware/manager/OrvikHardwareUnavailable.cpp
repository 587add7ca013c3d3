#include "hardware/manager/OrvikHardware.h"

#include "hardware/manager/OrvikInterface.h"
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/usb/UsbDriver.h"

#include "hardware/manager/ILoggedDataDownload.h"
#include "hardware/manager/events/DownloadLoggedDataQueryArgs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

// BEGIN operations that need what this manager cannot make: interfaces from serial ports, sensors,
// measurements, outputs, accessories, video sensors, saved set-ups and scanning. Each answers as a
// manager that holds none of them; one asked to act logs that it cannot.

namespace {

void LogUnavailable(const char* operation)
{
    qDebug().noquote()
        << QStringLiteral("OrvikHardware::%1 : not available in this program").arg(QLatin1String(operation));
}

} // namespace

bool OrvikHardware::ExportLoggedData(const QVector<Korvel::ISensor*>&, bool)
{
    LogUnavailable("ExportLoggedData");
    return false;
}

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

Korvel::IOutput* OrvikHardware::AddCartOutputAccessory(int, Korvel::IInterface*)
{
    LogUnavailable("AddCartOutputAccessory");
    return nullptr;
}

bool OrvikHardware::AttachCartAccessory(int, Korvel::IInterface*)
{
    LogUnavailable("AttachCartAccessory");
    return false;
}

bool OrvikHardware::RemoveCartAccessory(int, Korvel::IInterface*)
{
    LogUnavailable("RemoveCartAccessory");
    return false;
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

bool OrvikHardware::RemoveAccessory(Korvel::IOutput*, bool)
{
    LogUnavailable("RemoveAccessory");
    return false;
}

bool OrvikHardware::DeleteRemovedAccessory(const QUuid&)
{
    return false;
}

bool OrvikHardware::RestoreAccessory(Korvel::IOutput*)
{
    LogUnavailable("RestoreAccessory");
    return false;
}

bool OrvikHardware::IsSensorRegistered(const QUuid&, Korvel::ISensor*)
{
    return false;
}

Korvel::IOutput* OrvikHardware::FindOutputByEuid(const QUuid&)
{
    return nullptr;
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

void OrvikHardware::SetOutputsDcVoltage(Korvel::IInterface*, double)
{
    LogUnavailable("SetOutputsDcVoltage");
}

Korvel::IInterfaceChannel* OrvikHardware::FindChannelOfOutput(Korvel::IOutput*)
{
    return nullptr;
}

QVector<Korvel::IOutput*> OrvikHardware::GetOutputsOfKind(int, QVector<Korvel::IInterface*>&)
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

bool OrvikHardware::IsDigitalOutputEnabled()
{
    return false;
}

bool OrvikHardware::DisconnectSensor(Korvel::ISensor*, bool)
{
    LogUnavailable("DisconnectSensor");
    return false;
}

namespace {
Korvel::ILoggedDataDownload* gLoggedDataDownload = nullptr;
} // namespace

void OrvikHardware::SetLoggedDataDownload(Korvel::ILoggedDataDownload* download)
{
    gLoggedDataDownload = download;
}

bool OrvikHardware::HarvestLoggedData(const QVector<Korvel::ISensor*>& devices, int timeoutMs)
{
    Korvel::DownloadLoggedDataQueryArgs query;
    OnDownloadLoggedDataQuery.Raise(*this, query);
    if (!query.mDownloadData) {
        qDebug().noquote() << QStringLiteral("OrvikHardware::HarvestLoggedData : nobody asked for the data");
        return false;
    }
    if (!gLoggedDataDownload) {
        LogUnavailable("HarvestLoggedData");
        return false;
    }
    if (!gLoggedDataDownload->Begin(devices))
        return false;
    // The devices answer through the polls; a device that stops answering must not hold the program.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const Korvel::ILoggedDataDownload::Progress progress = gLoggedDataDownload->Poll();
        if (progress != Korvel::ILoggedDataDownload::Running)
            return progress == Korvel::ILoggedDataDownload::Done;
        if (waited.elapsed() >= timeoutMs) {
            gLoggedDataDownload->Cancel();
            qDebug().noquote()
                << QStringLiteral("OrvikHardware::HarvestLoggedData : no end within %1 ms").arg(timeoutMs);
            return false;
        }
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}

// END operations that need what this manager cannot make.
