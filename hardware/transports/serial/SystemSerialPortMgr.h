#pragma once
#include "hardware/transports/serial/SerialPortMgr.h"

// The computer's serial ports as QSerialPortInfo lists them (built-in ports, USB adapters), each
// handed out as a SystemSerialPort: the manager that finds balance cables.
class SystemSerialPortMgr : public SerialPortMgr
{
protected:
    QVector<SerialPortInfo> ScanPorts() override;
    std::unique_ptr<ISerialPort> MakePort(const SerialPortInfo& info) override;
};
