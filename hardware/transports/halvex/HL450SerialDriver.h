#pragma once
#include "hardware/transports/halvex/HL450Driver.h"

// An HL450 on a serial port that the hardware manager keeps (not owned): 19200 baud 8N1, commands
// and answers as HalvexSerialCommands carries them. Main thread.
class HL450SerialDriver : public HL450Driver
{
public:
    static constexpr int BaudRate = 19200;

    explicit HL450SerialDriver(ISerialPort* port = nullptr);
    ~HL450SerialDriver() override;

    void SetPort(ISerialPort* port) { mPort = port; }
    // Opens the port and asks for the identity; true when an HL450 answers. A port it opened is closed
    // again when none does.
    bool Probe();
    bool Connect() override;
    bool Read(QByteArray& bytes) override;
    bool Transfer(int command, const QByteArray& data, QByteArray* reply) override;
    ISerialPort* GetSerialPort() const override { return mPort; }

private:
    ISerialPort* mPort = nullptr;
};
