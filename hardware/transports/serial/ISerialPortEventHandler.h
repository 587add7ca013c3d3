#pragma once

class ISerialPort;

// What the serial-port managers report to: the hardware manager implements it. Both callbacks come
// only from inside a manager's poll or release, on the thread that called it, and the port stays
// valid for the whole call.
class ISerialPortEventHandler
{
public:
    virtual ~ISerialPortEventHandler() = default;

    virtual bool OnSerialPortArrived(ISerialPort* port) = 0;
    // The port is deleted right after this call returns (its reader stopped and joined).
    virtual bool OnSerialPortRemoved(ISerialPort* port) = 0;
};
