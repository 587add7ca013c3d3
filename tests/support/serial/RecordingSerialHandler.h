#pragma once
#include "hardware/transports/serial/ISerialPortEventHandler.h"

#include <QList>
#include <QStringList>

// A serial-port event handler that writes down what it hears, in order: "arrived ttyUSB0
// FTDIBUS\COMPORT&VID_0403&PID_6001" or "removed ttyUSB0" (the hardware id is left out when empty),
// and keeps the ports that are present.
class RecordingSerialHandler : public ISerialPortEventHandler
{
public:
    bool OnSerialPortArrived(ISerialPort* port) override;
    bool OnSerialPortRemoved(ISerialPort* port) override;

    QStringList TakeReports();
    const QList<ISerialPort*>& Present() const { return mPresent; }
    // The present port of that name; null when there is none.
    ISerialPort* Find(const QString& portName) const;

private:
    QStringList mReports;
    QList<ISerialPort*> mPresent;
};
