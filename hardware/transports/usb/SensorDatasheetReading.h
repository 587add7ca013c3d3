#pragma once
#include <functional>

class QDomElement;

// Reads a sensor's data sheet with request-1 block reads (UsbFraming: the 8-byte header at offset 0,
// the binary datasheet at offset 8) and parses it into the element through the datasheet catalog.
// Up to five tries, 100 ms of the time source after each failed one; each failure is logged with
// the device's name first. readBlock(buffer, length, offset) is true only when length bytes came.
// Main thread (the catalog's).
bool ReadSensorDatasheetBlocks(const char* deviceName, int channel,
    const std::function<bool(unsigned char* buffer, int length, int offset)>& readBlock,
    QDomElement& element);
