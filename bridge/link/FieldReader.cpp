#include "bridge/link/FieldReader.h"

#include <QIODevice>
#include <QtEndian>

namespace BleLink {

namespace {
constexpr quint32 NullCount = 0xFFFFFFFF;
}

FieldReader::FieldReader(const QByteArray& payload)
    : mStream(payload)
{
    mStream.setVersion(QDataStream::Qt_5_15);
    mStream.setByteOrder(QDataStream::BigEndian);
}

bool FieldReader::Read(const char* field, qint16& value)
{
    mStream >> value;
    return Check(field);
}

bool FieldReader::Read(const char* field, qint32& value)
{
    mStream >> value;
    return Check(field);
}

bool FieldReader::Read(const char* field, quint32& value)
{
    qint32 wire = 0;
    mStream >> wire;
    value = quint32(wire);
    return Check(field);
}

bool FieldReader::Read(const char* field, bool& value)
{
    mStream >> value;
    return Check(field);
}

bool FieldReader::Read(const char* field, double& value)
{
    mStream >> value;
    return Check(field);
}

bool FieldReader::Read(const char* field, QString& text)
{
    if (!CountFits(field))
        return false;
    mStream >> text;
    return Check(field);
}

bool FieldReader::Read(const char* field, QByteArray& bytes)
{
    if (!CountFits(field))
        return false;
    mStream >> bytes;
    return Check(field);
}

// Qt reserves room for a claimed count before it reads the bytes; a hostile count is refused first.
bool FieldReader::CountFits(const char* field)
{
    QIODevice* device = mStream.device();
    char raw[4];
    if (device->peek(raw, sizeof raw) != qint64(sizeof raw))
        return true; // the read itself runs out and fails
    const quint32 count = qFromBigEndian<quint32>(raw);
    const qint64 left = device->bytesAvailable() - qint64(sizeof raw);
    if (count == NullCount || qint64(count) <= left)
        return true;
    mFailure = QStringLiteral("the %1 claims %2 bytes, %3 are left")
                   .arg(QLatin1String(field))
                   .arg(count)
                   .arg(left);
    return false;
}

bool FieldReader::Check(const char* field)
{
    if (mStream.status() == QDataStream::Ok)
        return true;
    mFailure = QStringLiteral("the %1 does not decode").arg(QLatin1String(field));
    return false;
}

} // namespace BleLink
