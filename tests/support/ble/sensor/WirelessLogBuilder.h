#pragma once
#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// A wireless sensor's log memory written block by block as the device writes it while it logs: a tag
// byte, a length byte (0 for 256) and the payload. For the simulated sensor's log memory and for
// the parser's tests.
class WirelessLogBuilder
{
public:
    // Any tag with any payload of 1 to 256 bytes (an empty payload is written as it stands: length 0).
    WirelessLogBuilder& Block(int tag, const QByteArray& payload);
    WirelessLogBuilder& Version(int version);
    WirelessLogBuilder& StartTime(qint64 ms);
    WirelessLogBuilder& Period(int channel, quint32 micros);
    WirelessLogBuilder& StartOffset(quint32 ms);
    WirelessLogBuilder& Trigger(int mode, int index, int source, qint16 level, quint16 pre, quint16 post);
    WirelessLogBuilder& Samples(int channel, const QByteArray& bytes);
    // Unknown blocks that bring the log to exactly that size (at least 3 bytes past it now).
    WirelessLogBuilder& PadTo(int size);

    const QByteArray& Bytes() const { return mBytes; }
    int Size() const { return mBytes.size(); }
    // 16-bit samples, little-endian.
    static QByteArray Words(const QVector<int>& values);

private:
    QByteArray mBytes;
};
