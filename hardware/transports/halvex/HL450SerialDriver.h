#pragma once
#include "hardware/transports/halvex/HL450Driver.h"

// An HL450 on a serial port that the hardware manager keeps (not owned): 19200 baud 8N1. Answers come
// as 0xC7, a length byte and the bytes, within AnswerBoundMs. Main thread.
class HL450SerialDriver : public HL450Driver
{
public:
    static constexpr int AnswerBoundMs = 500;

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
    bool ReadAnswer(QByteArray& answer);

    ISerialPort* mPort = nullptr;
};
