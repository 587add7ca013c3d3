#include "bridge/link/FrameWriter.h"

#include <QDebug>
#include <QtEndian>

namespace BleLink {

FrameWriter::FrameWriter(LinkCode code)
    : mStream(&mFrame, QIODevice::WriteOnly)
{
    mStream.setVersion(QDataStream::Qt_5_15);
    mStream.setByteOrder(QDataStream::BigEndian);
    // The length is filled in once the payload is complete.
    mStream << qint32(0) << qint16(code);
}

FrameWriter& FrameWriter::operator<<(qint32 value)
{
    mStream << value;
    return *this;
}

FrameWriter& FrameWriter::operator<<(quint32 value)
{
    mStream << qint32(value);
    return *this;
}

FrameWriter& FrameWriter::operator<<(bool value)
{
    mStream << value;
    return *this;
}

FrameWriter& FrameWriter::operator<<(double value)
{
    mStream << value;
    return *this;
}

FrameWriter& FrameWriter::operator<<(const QString& text)
{
    mStream << text;
    return *this;
}

FrameWriter& FrameWriter::operator<<(const QByteArray& bytes)
{
    mStream << bytes;
    return *this;
}

QByteArray FrameWriter::Frame()
{
    const qint64 payload = qint64(mFrame.size()) - FrameLengthBytes;
    if (mStream.status() != QDataStream::Ok) {
        qWarning() << "BleLink::FrameWriter::Frame : the frame could not be written";
        return QByteArray();
    }
    if (payload > MaxFramePayload) {
        qWarning() << "BleLink::FrameWriter::Frame : a frame of" << payload << "payload bytes exceeds"
                   << MaxFramePayload << "and is not sent";
        return QByteArray();
    }
    qToBigEndian(qint32(payload), mFrame.data());
    return mFrame;
}

} // namespace BleLink
