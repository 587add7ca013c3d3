#pragma once
#include <QString>
#include <QtGlobal>

// A serial port of the computer as an enumeration lists it: QSerialPortInfo on Linux, a scripted list
// in tests.
struct SerialPortInfo
{
    // "ttyUSB0"; the device file is mSystemLocation ("/dev/ttyUSB0").
    QString mPortName;
    QString mSystemLocation;
    QString mDescription;
    QString mSerialNumber;
    // Ports of USB adapters carry the adapter's ids; built-in ports carry none.
    bool mHasUsbIds = false;
    quint16 mVendorId = 0;
    quint16 mProductId = 0;

    // The hardware id the hardware manager matches balance cables by: vendor 0403 gives
    // "FTDIBUS\COMPORT&VID_0403&PID_6001", any other USB adapter "USB\VID_1A86&PID_7523", a port
    // without USB ids an empty text. Hexadecimal in upper case, four digits.
    QString HardwareId() const;
    // The same device file with the same device behind it.
    bool SameDevice(const SerialPortInfo& other) const;
};
