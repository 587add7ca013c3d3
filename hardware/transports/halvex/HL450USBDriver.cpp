#include "hardware/transports/halvex/HL450USBDriver.h"

#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>

HL450USBDriver::HL450USBDriver(UsbDriver* device)
    : mDevice(device)
{
}

HL450USBDriver::~HL450USBDriver() = default;

bool HL450USBDriver::Connect()
{
    QByteArray identity;
    if (Transfer(IdentityCommand, QByteArray(), &identity) && identity.startsWith(IdentityText))
        return true;
    qWarning("HL450USBDriver : no HL450 answers on %s",
        mDevice ? qPrintable(mDevice->GetPortName()) : "no USB device");
    return false;
}

bool HL450USBDriver::Read(QByteArray& bytes)
{
    if (!mDevice)
        return false;
    QByteArray chunk(ReadChunk, '\0');
    int received = 0;
    if (!mDevice->BulkRead(
            StreamEndpoint, reinterpret_cast<quint8*>(chunk.data()), ReadChunk, received, ReadBoundMs))
        return false;
    bytes.append(chunk.constData(), qBound(0, received, ReadChunk));
    return true;
}

bool HL450USBDriver::Transfer(int command, const QByteArray& data, QByteArray* reply)
{
    if (!mDevice)
        return false;
    const QByteArray sent = data.left(MostDataBytes);
    if (!mDevice->VendorRequestOut(CommandRequest, command & 0xFFFF, 0,
            reinterpret_cast<const quint8*>(sent.constData()), sent.size()))
        return false;
    if (!reply || !IsAnswered(command))
        return true;
    QByteArray answer(MostAnswerBytes, '\0');
    int received = 0;
    if (!mDevice->VendorRequestIn(AnswerRequest, command & 0xFFFF, 0,
            reinterpret_cast<quint8*>(answer.data()), MostAnswerBytes, &received))
        return false;
    *reply = answer.left(qBound(0, received, MostAnswerBytes));
    return true;
}
