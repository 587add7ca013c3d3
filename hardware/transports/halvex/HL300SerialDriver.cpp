#include "hardware/transports/halvex/HL300SerialDriver.h"

#include "hardware/transports/halvex/HL450Driver.h"
#include "hardware/transports/halvex/HalvexSerialCommands.h"
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/serial/USBToSerialDriver.h"

#include <QDebug>

HL300SerialDriver::HL300SerialDriver(ISerialPort* port)
    : mPort(port)
{
}

int HL300SerialDriver::BaudRateFor(const ISerialPort& port)
{
    return dynamic_cast<const USBToSerialDriver*>(&port) ? AdapterBaudRate : BaudRate;
}

bool HL300SerialDriver::ConnectHL300()
{
    qDebug("Connecting to HL300...");
    if (!mPort)
        return false;
    bool opened = false;
    if (!HalvexSerialCommands::OpenAt(mPort, BaudRateFor(*mPort), opened))
        return false;
    QByteArray identity;
    if (HalvexSerialCommands::Transfer(mPort, HL450Driver::IdentityCommand, QByteArray(), &identity)
        && identity.startsWith(IdentityText))
        return true;
    // A silent HL300 waits for its patch code and RAM image, which this program does not have.
    qWarning("ConnectHL300 : no HL300 program answers on %s; its RAM image %s is not available",
        qPrintable(mPort->GetPortName()), RamImageName);
    if (opened)
        mPort->Close();
    return false;
}

bool HL300SerialDriver::Send(int command, const QByteArray& data)
{
    return HalvexSerialCommands::Transfer(mPort, command, data, nullptr);
}

bool HL300SerialDriver::Read(QByteArray& bytes)
{
    return mPort && mPort->Read(bytes);
}

void HL300SerialDriver::WaitForBytes(int count, int timeoutMs)
{
    if (mPort)
        mPort->WaitForBytes(count, timeoutMs);
}
