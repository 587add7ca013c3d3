#pragma once
#include "hardware/transports/serial/SerialLine.h"

#include <memory>

class QSerialPort;

// The line of a computer's serial port (or a pseudo-terminal): a QSerialPort made, used and deleted
// on its port's reader thread, which QSerialPort requires. Reads and writes wait with the reader's
// short time-outs. A device that vanishes hangs its terminal up; that ends the line.
// Threading: the reader thread only (Interrupt is not needed: every wait is one short time-out).
class QtSerialLine : public SerialLine
{
public:
    explicit QtSerialLine(const QString& location);
    ~QtSerialLine() override;

    bool Open(const SerialLineSettings& settings, QString& reason) override;
    bool Send(const QByteArray& bytes, QString& reason) override;
    qint64 PendingSend() const override;
    void DropPendingSend() override;
    bool Pump(QByteArray& received, int timeoutMs, QString& reason) override;
    void Close() override;

private:
    bool Apply(const SerialLineSettings& settings);
    // Why the port stopped working: a hang-up, else Qt's words.
    QString FailureReason() const;

    const QString mLocation;
    std::unique_ptr<QSerialPort> mPort;
};
