#pragma once
#include <QSerialPort>
#include <QString>

// Why a computer's serial port would not open, in words a person can act on: gone, no rights (with
// the group that grants them), or busy.
class SerialOpenFailure
{
public:
    enum class Kind { Gone, NoRights, Busy, Other };

    // Qt reports a port another program holds and a port the user may not use alike; whether the
    // device file may be read and written tells them apart.
    static Kind Classify(QSerialPort::SerialPortError error, bool exists, bool accessible);
    static QString Describe(Kind kind, const QString& location, const QString& group, const QString& detail);
    // Looks at the device file and explains the error.
    static QString Explain(
        const QString& location, QSerialPort::SerialPortError error, const QString& detail);
    // The group of the device file; "dialout", the group Debian gives serial ports, when it cannot tell.
    static QString OwningGroup(const QString& location);
};
