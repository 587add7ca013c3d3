#pragma once
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QByteArray>
#include <QTest>

// What the driver holds for the channel now, taken in whole samples.
inline QByteArray TakeChannelNow(OrvikBLEDriver& driver, int channel, int sampleSize = 2)
{
    QByteArray taken;
    quint8 buffer[4096];
    int count = 0;
    while (driver.ReadChannelData(channel, buffer, int(sizeof buffer), sampleSize, count))
        taken.append(reinterpret_cast<const char*>(buffer), count);
    return taken;
}

// Takes the channel's data until at least that many bytes came (bounded wait, the event loop runs).
inline QByteArray TakeChannelUntil(OrvikBLEDriver& driver, int channel, int bytes, int timeoutMs = 5000)
{
    QByteArray taken;
    // Short of the bytes the caller's comparison says so.
    const bool enough = QTest::qWaitFor(
        [&] {
            taken += TakeChannelNow(driver, channel);
            return taken.size() >= bytes;
        },
        timeoutMs);
    Q_UNUSED(enough)
    return taken;
}
