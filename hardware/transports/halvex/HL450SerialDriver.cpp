#include "hardware/transports/halvex/HL450SerialDriver.h"

#include "hardware/transports/halvex/HalvexSerialCommands.h"
#include "hardware/transports/serial/ISerialPort.h"

#include <QDebug>

HL450SerialDriver::HL450SerialDriver(ISerialPort* port)
    : mPort(port)
{
}

HL450SerialDriver::~HL450SerialDriver() = default;

bool HL450SerialDriver::Probe()
{
    bool opened = false;
    if (!HalvexSerialCommands::OpenAt(mPort, BaudRate, opened))
        return false;
    QByteArray identity;
    if (Transfer(IdentityCommand, QByteArray(), &identity) && identity.startsWith(IdentityText))
        return true;
    // A port that another device may use is not held open by a failed probe.
    if (opened)
        mPort->Close();
    return false;
}

bool HL450SerialDriver::Connect()
{
    if (Probe())
        return true;
    qWarning(
        "HL450SerialDriver : no HL450 answers on %s", mPort ? qPrintable(mPort->GetPortName()) : "no port");
    return false;
}

bool HL450SerialDriver::Read(QByteArray& bytes)
{
    return mPort && mPort->Read(bytes);
}

bool HL450SerialDriver::Transfer(int command, const QByteArray& data, QByteArray* reply)
{
    return HalvexSerialCommands::Transfer(
        mPort, command, data, reply && IsAnswered(command) ? reply : nullptr);
}
