#pragma once
#include <QByteArray>
#include <QVector>
#include <QtEndian>

#include <cstring>

// Numbers as a wireless device keeps them in its records: 32-bit little-endian floats.
inline QByteArray FloatRecord(const QVector<float>& values)
{
    QByteArray bytes;
    for (float value : values) {
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char word[4];
        qToLittleEndian<quint32>(bits, word);
        bytes.append(word, 4);
    }
    return bytes;
}
