/*
 * Joins a scanned port to a QtSerialLine: the base gets the short name, the line the device path,
 * and the kept copy of the info supplies the hardware id.
 */
#include "hardware/transports/serial/SystemSerialPort.h"

#include "hardware/transports/serial/QtSerialLine.h"

SystemSerialPort::SystemSerialPort(const SerialPortInfo& info)
    : ISerialPort(info.mPortName, std::make_unique<QtSerialLine>(info.mSystemLocation))
    , mInfo(info)
{
}

QString SystemSerialPort::GetHardwareId() const
{
    return mInfo.HardwareId();
}
