#pragma once
#include "hardware/transports/serial/ISerialPort.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <algorithm>

// Bytes for serial tests and the reading of them from a port.
namespace SerialTestBytes {

// Every byte value, in an order that a lost, doubled or swapped block shows.
inline QByteArray Pattern(int size, quint32 seed = 1)
{
    QByteArray bytes(size, '\0');
    quint32 state = seed;
    for (int i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

// Reads from the port until at least count bytes came, the time passed or a read failed.
inline QByteArray ReadAtLeast(ISerialPort& port, int count, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray bytes;
    while (bytes.size() < count && !deadline.hasExpired()) {
        port.WaitForBytes(1, int(std::min<qint64>(deadline.remainingTime(), 100)));
        if (!port.Read(bytes))
            break;
    }
    return bytes;
}

} // namespace SerialTestBytes
