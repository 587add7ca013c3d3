#include "hardware/transports/halvex/HalvexSerialCommands.h"

#include "hardware/transports/halvex/HL450Driver.h"
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/serial/SerialLineSettings.h"

#include <QDeadlineTimer>
#include <QDebug>

#include <algorithm>

bool HalvexSerialCommands::OpenAt(ISerialPort* port, int baudRate, bool& opened)
{
    opened = false;
    if (!port)
        return false;
    SerialLineSettings settings;
    settings.mBaudRate = baudRate;
    if (port->IsOpen() && port->GetLineSettings() == settings)
        return true;
    opened = port->Open(settings);
    return opened;
}

bool HalvexSerialCommands::Transfer(
    ISerialPort* port, int command, const QByteArray& data, QByteArray* answer)
{
    if (!port || !port->IsOpen())
        return false;
    if (answer) {
        // Stream bytes still queued are no answer.
        QByteArray stale;
        port->Read(stale);
    }
    if (!port->Write(HL450Driver::Frame(command, data)))
        return false;
    return !answer || ReadAnswer(port, *answer);
}

bool HalvexSerialCommands::ReadAnswer(ISerialPort* port, QByteArray& answer)
{
    // A line's time, not the program's clock: the device answers in real time.
    const QDeadlineTimer deadline(AnswerBoundMs);
    QByteArray bytes;
    while (true) {
        const int start = bytes.indexOf(char(HL450Driver::FrameSignature));
        if (start >= 0 && bytes.size() >= start + 2) {
            const int length = quint8(bytes[start + 1]);
            if (bytes.size() >= start + 2 + length) {
                answer = bytes.mid(start + 2, length);
                return true;
            }
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            break;
        port->WaitForBytes(1, int(std::min<qint64>(left, 50)));
        port->Read(bytes);
    }
    qWarning("Halvex interface : no answer on %s", qPrintable(port->GetPortName()));
    return false;
}
