#pragma once
#include <QByteArray>

class ISerialPort;

// The older analog interfaces' commands on a serial port, in this program's own framing
// (HL450Driver::Frame; docs/serial-transport.md): a command, and for a command that answers, the
// answer as 0xC7, a length byte and the bytes within AnswerBoundMs. Main thread.
struct HalvexSerialCommands
{
    static constexpr int AnswerBoundMs = 500;

    // Sends the command; with an answer wanted (answer not null), stream bytes still queued are
    // dropped first and the answer is awaited.
    static bool Transfer(ISerialPort* port, int command, const QByteArray& data, QByteArray* answer);
    // Opens the port at the baud rate (8N1) unless it is open so; opened tells whether it was.
    static bool OpenAt(ISerialPort* port, int baudRate, bool& opened);

private:
    static bool ReadAnswer(ISerialPort* port, QByteArray& answer);
};
