#include "hardware/transports/serial/UsbSerialFraming.h"

#include "hardware/transports/serial/SerialLineSettings.h"

#include <QtEndian>

namespace UsbSerialFraming {

QByteArray EncodeLine(const SerialLineSettings& settings)
{
    QByteArray data(LineRequestBytes, '\0');
    qToLittleEndian<quint32>(quint32(settings.mBaudRate), data.data());
    data[4] = char(settings.mDataBits);
    data[5] = char(settings.mParity);
    data[6] = char(settings.mStopBits);
    data[7] = char(settings.mFlowControl);
    return data;
}

bool DecodeLine(const QByteArray& data, SerialLineSettings& settings)
{
    if (data.size() != LineRequestBytes)
        return false;
    const auto* bytes = reinterpret_cast<const quint8*>(data.constData());
    const quint32 baud = qFromLittleEndian<quint32>(bytes);
    if (baud > quint32(INT32_MAX) || bytes[5] > 4 || bytes[6] > 2 || bytes[7] > 2)
        return false;
    SerialLineSettings decoded;
    decoded.mBaudRate = qint32(baud);
    decoded.mDataBits = bytes[4];
    decoded.mParity = SerialLineSettings::Parity(bytes[5]);
    decoded.mStopBits = SerialLineSettings::StopBits(bytes[6]);
    decoded.mFlowControl = SerialLineSettings::FlowControl(bytes[7]);
    if (!decoded.IsValid())
        return false;
    settings = decoded;
    return true;
}

} // namespace UsbSerialFraming
