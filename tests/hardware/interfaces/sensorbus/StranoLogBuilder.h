#pragma once
#include <QByteArray>
#include <QtEndian>

#include <cstring>

// Records of a datalogger log file, little-endian as the device writes them.
class StranoLogBuilder
{
public:
    StranoLogBuilder& Record(int tag, const QByteArray& body)
    {
        const bool wide = (tag & 0x8000) != 0;
        QByteArray header(wide ? 6 : 4, '\0');
        qToLittleEndian<quint16>(quint16(tag), header.data());
        if (wide)
            qToLittleEndian<quint32>(quint32(body.size()), header.data() + 2);
        else
            qToLittleEndian<quint16>(quint16(body.size()), header.data() + 2);
        mBytes += header + body;
        return *this;
    }
    // A time with a millisecond field (length 6) or, with tens, a tens-of-milliseconds byte (length 5).
    StranoLogBuilder& Time(quint32 seconds, int milliseconds, bool tens = false)
    {
        QByteArray body(tens ? 5 : 6, '\0');
        qToLittleEndian<quint32>(seconds, body.data());
        if (tens)
            body[4] = char(milliseconds / 10);
        else
            qToLittleEndian<quint16>(quint16(milliseconds), body.data() + 4);
        return Record(2, body);
    }
    StranoLogBuilder& Sensor(int id)
    {
        QByteArray body(3, '\0');
        qToLittleEndian<quint16>(quint16(id), body.data());
        return Record(3, body);
    }
    StranoLogBuilder& Period(float seconds)
    {
        QByteArray body(4, '\0');
        std::memcpy(body.data(), &seconds, 4);
        return Record(4, body);
    }
    // One value of the measurement: float32 (kind 1) or float64.
    StranoLogBuilder& Value(int measurement, double value, bool single)
    {
        QByteArray body(1, char(single ? 1 : 0));
        QByteArray entry(single ? 6 : 10, '\0');
        qToLittleEndian<quint16>(quint16(measurement), entry.data());
        if (single) {
            const float narrow = float(value);
            std::memcpy(entry.data() + 2, &narrow, 4);
        } else {
            std::memcpy(entry.data() + 2, &value, 8);
        }
        return Record(5, body + entry);
    }
    StranoLogBuilder& Parameters(int tag, int measurement, const QVector<qint32>& fixed)
    {
        QByteArray body(2 + 4 * fixed.size(), '\0');
        qToLittleEndian<quint16>(quint16(measurement), body.data());
        for (int i = 0; i < fixed.size(); ++i)
            qToLittleEndian<qint32>(fixed[i], body.data() + 2 + 4 * i);
        return Record(tag, body);
    }
    QByteArray Bytes() const { return mBytes; }

private:
    QByteArray mBytes;
};
