#include "hardware/transports/halvex/HL450SerialDriver.h"

#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/serial/SerialLineSettings.h"

#include <QDeadlineTimer>
#include <QDebug>

#include <algorithm>

HL450SerialDriver::HL450SerialDriver(ISerialPort* port)
    : mPort(port)
{
}

HL450SerialDriver::~HL450SerialDriver() = default;

bool HL450SerialDriver::Probe()
{
    if (!mPort)
        return false;
    SerialLineSettings settings;
    settings.mBaudRate = 19200;
    const bool opened = !mPort->IsOpen() || mPort->GetLineSettings() != settings;
    if (opened && !mPort->Open(settings))
        return false;
    QByteArray identity;
    if (Transfer(IdentityCommand, QByteArray(), &identity) && identity.startsWith(IdentityText))
        return true;
    // A port that another device may use is not held open by a failed probe.
    if (opened)
        mPort->Close();
    return false;
}

bool HL450SerialDriver::Connect()
{
    if (Probe())
        return true;
    qWarning(
        "HL450SerialDriver : no HL450 answers on %s", mPort ? qPrintable(mPort->GetPortName()) : "no port");
    return false;
}

bool HL450SerialDriver::Read(QByteArray& bytes)
{
    return mPort && mPort->Read(bytes);
}

bool HL450SerialDriver::Transfer(int command, const QByteArray& data, QByteArray* reply)
{
    if (!mPort || !mPort->IsOpen())
        return false;
    const bool answered = reply && IsAnswered(command);
    if (answered) {
        // Stream bytes still queued are no answer.
        QByteArray stale;
        mPort->Read(stale);
    }
    if (!mPort->Write(Frame(command, data)))
        return false;
    if (!answered)
        return true;
    return ReadAnswer(*reply);
}

bool HL450SerialDriver::ReadAnswer(QByteArray& answer)
{
    // A line's time, not the program's clock: the device answers in real time.
    const QDeadlineTimer deadline(AnswerBoundMs);
    QByteArray bytes;
    while (true) {
        const int start = bytes.indexOf(char(FrameSignature));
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
        mPort->WaitForBytes(1, int(std::min<qint64>(left, 50)));
        mPort->Read(bytes);
    }
    qWarning("HL450SerialDriver : no answer on %s", qPrintable(mPort->GetPortName()));
    return false;
}
