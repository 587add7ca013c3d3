#include "tests/support/ble/sensor/WirelessLogBuilder.h"

#include <QtEndian>

namespace {
constexpr int LogBuilderFillerTag = 0x20;

template <typename T> QByteArray LogBuilderField(T value)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    qToLittleEndian<T>(value, bytes.data());
    return bytes;
}
} // namespace

WirelessLogBuilder& WirelessLogBuilder::Block(int tag, const QByteArray& payload)
{
    mBytes.append(char(tag));
    mBytes.append(char(payload.size() & 0xFF));
    mBytes.append(payload);
    return *this;
}

WirelessLogBuilder& WirelessLogBuilder::Version(int version)
{
    return Block(1, QByteArray(1, char(version)));
}

WirelessLogBuilder& WirelessLogBuilder::StartTime(qint64 ms)
{
    return Block(2, LogBuilderField<qint64>(ms));
}

WirelessLogBuilder& WirelessLogBuilder::Period(int channel, quint32 micros)
{
    return Block(4, QByteArray(1, char(channel)) + LogBuilderField<quint32>(micros));
}

WirelessLogBuilder& WirelessLogBuilder::StartOffset(quint32 ms)
{
    return Block(5, LogBuilderField<quint32>(ms));
}

WirelessLogBuilder& WirelessLogBuilder::Trigger(
    int mode, int index, int source, qint16 level, quint16 pre, quint16 post)
{
    QByteArray payload;
    payload.append(char(mode)).append(char(index)).append(char(source));
    payload
        += LogBuilderField<qint16>(level) + LogBuilderField<quint16>(pre) + LogBuilderField<quint16>(post);
    return Block(6, payload);
}

WirelessLogBuilder& WirelessLogBuilder::Samples(int channel, const QByteArray& bytes)
{
    return Block(64 + channel, bytes);
}

WirelessLogBuilder& WirelessLogBuilder::PadTo(int size)
{
    // Blocks of at most 256 bytes, the last of at least one.
    while (size - mBytes.size() > 2 + 256 + 2)
        Block(LogBuilderFillerTag, QByteArray(256, '\0'));
    const int left = size - mBytes.size() - 2;
    if (left > 256) {
        Block(LogBuilderFillerTag, QByteArray(left - 3, '\0'));
        return Block(LogBuilderFillerTag, QByteArray(1, '\0'));
    }
    return Block(LogBuilderFillerTag, QByteArray(left, '\0'));
}

QByteArray WirelessLogBuilder::Words(const QVector<int>& values)
{
    QByteArray bytes;
    for (int value : values)
        bytes += LogBuilderField<quint16>(quint16(value));
    return bytes;
}
