#pragma once
#include "hardware/transports/serial/ISerialPort.h"

#include <memory>

class ScriptedSerialPeer;

// An in-memory serial port whose far end is a scripted peer: for the tests of the port machinery and
// of the drivers that speak protocols over ports. Threading: as ISerialPort.
class MemorySerialPort : public ISerialPort
{
public:
    MemorySerialPort(const QString& portName, std::shared_ptr<ScriptedSerialPeer> peer,
        const QString& hardwareId = QString());

    QString GetHardwareId() const override { return mHardwareId; }

private:
    const QString mHardwareId;
};
