#pragma once
#include "hardware/transports/serial/SerialPortInfo.h"

#include <QVector>

#include <memory>
#include <vector>

class ISerialPort;
class ISerialPortEventHandler;

// A source of serial ports: the computer's ports, or a scripted list in tests. A manager lists what
// is there now (ScanPorts) and makes port objects (MakePort); this base keeps the ports it handed
// out, in arrival order, with the handler each went to, and turns each poll's scan into arrivals
// and removals. Threading: one thread (the hardware manager's); reports come inside the calls below.
class SerialPortMgr
{
public:
    SerialPortMgr();
    virtual ~SerialPortMgr();
    SerialPortMgr(const SerialPortMgr&) = delete;
    SerialPortMgr& operator=(const SerialPortMgr&) = delete;

    // Reports the ports that left as removed (then deletes them), then makes and reports the ports
    // that came, in scan order.
    void PollForConnections(ISerialPortEventHandler& handler);
    // Lets go of the ports handed to that handler (only the given one, when given): each is reported
    // removed to the handler, then deleted. A port still present arrives again at the next poll.
    void ReleaseDevices(ISerialPortEventHandler* handler, ISerialPort* port);

protected:
    // The ports present now.
    virtual QVector<SerialPortInfo> ScanPorts() = 0;
    // A port object for a scanned port, not yet open; null (logged) when none can be made.
    virtual std::unique_ptr<ISerialPort> MakePort(const SerialPortInfo& info) = 0;

private:
    struct Held
    {
        SerialPortInfo mInfo;
        std::unique_ptr<ISerialPort> mPort;
        ISerialPortEventHandler* mHandler = nullptr;
    };

    std::vector<Held> mHeld;
};
