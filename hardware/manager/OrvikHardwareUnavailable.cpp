#include "hardware/manager/OrvikHardware.h"

#include "hardware/manager/OrvikInterface.h"
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>

// BEGIN operations that need what this manager cannot make: Bluetooth LE interfaces by hand and
// scanning. Each answers as a manager that holds none of them; one asked to act logs that it cannot.

namespace {

void LogUnavailable(const char* operation)
{
    qDebug().noquote()
        << QStringLiteral("OrvikHardware::%1 : not available in this program").arg(QLatin1String(operation));
}

} // namespace

Korvel::IInterface* OrvikHardware::CreateBLEInterface(int, int, const QString&, bool, bool)
{
    LogUnavailable("CreateBLEInterface");
    return nullptr;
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

// END operations that need what this manager cannot make.
