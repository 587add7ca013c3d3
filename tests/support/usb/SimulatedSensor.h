#pragma once
#include <QByteArray>

class QDomElement;

// A sensor on a simulated port: its id and the memory image that request 1 reads (the 8-byte
// data-sheet header, then the binary datasheet at offset 8).
struct SimulatedSensor
{
    int mId = 0;
    QByteArray mDatasheet;
    // When not empty, served in place of the header the datasheet gives.
    QByteArray mHeader;

    // A sensor with the binary form of a catalog-style datasheet element (MakeBinaryDatasheet).
    static SimulatedSensor FromDatasheet(int id, const QDomElement& sensor);
    // An 8-byte header: id, format, the two part lengths.
    static QByteArray Header(int id, int format, int factoryLength, int appendedLength);
    QByteArray Image() const;
};
