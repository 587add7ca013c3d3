#pragma once
#include <QByteArray>
#include <QtEndian>

// The 32-bit sum of an image's little-endian words, which the checksum trailers of the firmware
// images complement or negate.
inline quint32 SumOfImageWords(const QByteArray& image)
{
    quint32 sum = 0;
    for (int i = 0; i + 4 <= image.size(); i += 4)
        sum += qFromLittleEndian<quint32>(image.constData() + i);
    return sum;
}
