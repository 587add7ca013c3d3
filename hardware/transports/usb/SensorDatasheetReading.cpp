/*
 * Fetches a sensor's data sheet in two block reads, a header that gives the size and then a body
 * of that size, and parses the body into the caller's element. ReadDatasheetOnce makes one
 * complete try and stops at the first step that fails. The outer function repeats it from the
 * header on, so nothing read in a failed try is used by the next.
 */
#include "hardware/transports/usb/SensorDatasheetReading.h"

#include "framework/core/platform/PlatformUtilities.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/transports/usb/UsbFraming.h"

#include <QByteArray>
#include <QDebug>
#include <QDomElement>
#include <QtEndian>

namespace {
constexpr int DatasheetTries = 5;
constexpr int PauseAfterFailedTryMs = 100;
constexpr int DatasheetFormat = 1;

// One try: header, sizes, body, parse. False with the reason logged.
bool ReadDatasheetOnce(const char* deviceName, int channel,
    const std::function<bool(unsigned char*, int, int)>& readBlock, QDomElement& element)
{
    using namespace UsbFraming;
    quint8 header[DatasheetHeaderBytes] = {};
    if (!readBlock(header, DatasheetHeaderBytes, 0)) {
        qWarning("%s::ReadSensorDatasheet : Failed to read the sensor id and data sheet size.", deviceName);
        return false;
    }
    const int sensorId = qFromLittleEndian<quint16>(header);
    // An id of all zero or all one bits is refused before the size fields are looked at.
    if (sensorId == 0 || sensorId == 0xFFFF) {
        qWarning("%s::ReadSensorDatasheet : Read invalid sensor id: 0x%04x", deviceName, sensorId);
        return false;
    }
    const int format = qFromLittleEndian<quint16>(header + 2);
    // The body length is the sum of two 16-bit fields: 128 and 64 give 192 bytes. The sum is held
    // in an int, so it cannot wrap.
    const int size = qFromLittleEndian<quint16>(header + 4) + qFromLittleEndian<quint16>(header + 6);
    if (format != DatasheetFormat || size < MinDatasheetBytes || size > MaxDatasheetBytes) {
        qWarning("%s::ReadSensorDatasheet : Invalid DS header info (port %d, format %d, size %d)", deviceName,
            channel, format, size);
        return false;
    }
    // Allocated only after the size check, so a garbled header cannot ask for more than
    // MaxDatasheetBytes.
    QByteArray body(size, '\0');
    if (!readBlock(reinterpret_cast<unsigned char*>(body.data()), size, DatasheetBodyOffset)) {
        qWarning("%s::ReadSensorDatasheet : Failed to read the sensor data sheet.", deviceName);
        return false;
    }
    if (!ZDatasheetCatalog::Instance().ParseBinaryDatasheet(QString(), body, element)) {
        qWarning("%s::ReadSensorDatasheet : Failed to parse the sensor data sheet.", deviceName);
        // The dump stops at 64 bytes, or earlier for a shorter body.
        HexDump(body.constData(), size_t(qMin(size, 64)));
        return false;
    }
    return true;
}
} // namespace

bool ReadSensorDatasheetBlocks(const char* deviceName, int channel,
    const std::function<bool(unsigned char*, int, int)>& readBlock, QDomElement& element)
{
    for (int attempt = 1; attempt <= DatasheetTries; ++attempt) {
        if (ReadDatasheetOnce(deviceName, channel, readBlock, element))
            return true;
        // No pause follows the last try, so five failures wait four times, 400 ms in all.
        if (attempt < DatasheetTries)
            SleepMs(PauseAfterFailedTryMs);
    }
    qWarning("%s::ReadSensorDatasheet : no data sheet from port %d after %d tries.", deviceName, channel,
        DatasheetTries);
    return false;
}
