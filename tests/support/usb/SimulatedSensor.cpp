/*
 * Builds the bytes a simulated sensor's memory holds, from a datasheet element or from parts set
 * directly.
 */
#include "tests/support/usb/SimulatedSensor.h"

#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QtEndian>

SimulatedSensor SimulatedSensor::FromDatasheet(int id, const QDomElement& sensor)
{
    SimulatedSensor simulated;
    simulated.mId = id;
    simulated.mDatasheet = ZDatasheetCatalog::MakeBinaryDatasheet(sensor);
    return simulated;
}

QByteArray SimulatedSensor::Header(int id, int format, int factoryLength, int appendedLength)
{
    QByteArray header(8, '\0');
    qToLittleEndian<quint16>(quint16(id), header.data());
    qToLittleEndian<quint16>(quint16(format), header.data() + 2);
    qToLittleEndian<quint16>(quint16(factoryLength), header.data() + 4);
    qToLittleEndian<quint16>(quint16(appendedLength), header.data() + 6);
    return header;
}

QByteArray SimulatedSensor::Image() const
{
    // Id 0 stands for an empty port, which has no image even if a datasheet is set.
    if (mId == 0)
        return QByteArray();
    // Id 5 with a 60-byte datasheet gives the header 05 00 01 00 3C 00 00 00 and an image of 68
    // bytes.
    return (mHeader.isEmpty() ? Header(mId, 1, mDatasheet.size(), 0) : mHeader) + mDatasheet;
}
