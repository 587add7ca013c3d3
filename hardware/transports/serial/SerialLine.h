#pragma once
#include <QByteArray>
#include <QString>

struct SerialLineSettings;

// What moves a serial port's bytes: a QSerialPort, the maker's USB-to-serial adapter, or an
// in-memory peer in tests. Its port (ISerialPort) owns it and calls it from the port's reader thread
// only, so a line needs no lock of its own for that; Interrupt alone comes from other threads. Every
// call is bounded: a line never holds the reader longer than the time-out it is given or the
// transfer time-out it states.
class SerialLine
{
public:
    virtual ~SerialLine() = default;

    // Opens the line with its settings; false with reason set (the port logs it).
    virtual bool Open(const SerialLineSettings& settings, QString& reason) = 0;
    // Hands bytes to the line. The line may keep part of them pending (PendingSend) and send them
    // while Pump runs. False with reason set when the line cannot take them.
    virtual bool Send(const QByteArray& bytes, QString& reason) = 0;
    // Bytes handed to Send that have not left yet.
    virtual qint64 PendingSend() const = 0;
    // Drops what Send still holds (a writer that gave up).
    virtual void DropPendingSend() = 0;
    // Waits at most timeoutMs for bytes to arrive or pending bytes to leave, and appends what arrived
    // to received. False with reason set when the line failed (the device is gone); bytes that came
    // before the failure are still appended.
    virtual bool Pump(QByteArray& received, int timeoutMs, QString& reason) = 0;
    // Lets go of the device. Also called after a failed Open.
    virtual void Close() = 0;
    // From any thread: ends a wait in Pump or Send early, so that a stop is seen at once.
    virtual void Interrupt() { }
};
