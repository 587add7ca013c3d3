/*
 * Logs port arrivals and removals as text and keeps a list of the ports now present, which Find
 * searches by name. The port pointers are not owned, so they must stay valid until their removal
 * is reported.
 */
#include "tests/support/serial/RecordingSerialHandler.h"

#include "hardware/transports/serial/ISerialPort.h"

bool RecordingSerialHandler::OnSerialPortArrived(ISerialPort* port)
{
    const QString id = port->GetHardwareId();
    mReports.append(QStringLiteral("arrived ") + port->GetPortName() + (id.isEmpty() ? QString() : " " + id));
    mPresent.append(port);
    return true;
}

bool RecordingSerialHandler::OnSerialPortRemoved(ISerialPort* port)
{
    mReports.append(QStringLiteral("removed ") + port->GetPortName());
    mPresent.removeAll(port);
    return false;
}

QStringList RecordingSerialHandler::TakeReports()
{
    QStringList reports;
    // The swap empties the log, so each call returns only what came since the last one.
    reports.swap(mReports);
    return reports;
}

ISerialPort* RecordingSerialHandler::Find(const QString& portName) const
{
    for (ISerialPort* port : mPresent) {
        if (port->GetPortName() == portName)
            return port;
    }
    return nullptr;
}
