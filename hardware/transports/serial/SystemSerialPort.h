#pragma once
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/serial/SerialPortInfo.h"

// A serial port of the computer (or a pseudo-terminal), as the serial-port manager lists it, on a
// QSerialPort line. Its hardware id is built from the USB ids of its adapter.
// Threading: as ISerialPort.
class SystemSerialPort : public ISerialPort
{
public:
    explicit SystemSerialPort(const SerialPortInfo& info);

    QString GetHardwareId() const override;
    const SerialPortInfo& Info() const { return mInfo; }

private:
    const SerialPortInfo mInfo;
};
