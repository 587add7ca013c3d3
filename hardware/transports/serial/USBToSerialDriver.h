#pragma once
#include "hardware/transports/serial/ISerialPort.h"

class UsbDriver;
class UsbSerialLine;

// A serial port carried by the maker's USB-to-serial adapter (product 256) over its USB device, which
// the device's manager owns; the hardware manager makes one per adapter that arrives. Until a device
// is attached it holds the first null USB driver and every transfer fails. The port's name is the
// device's ("USB:0101"). Threading: as ISerialPort; AttachUsbDevice on the owner's thread.
class USBToSerialDriver : public ISerialPort
{
public:
    // The flag asks for reads on the port's reader thread, the only way ports read here: false is
    // logged and read the same way.
    explicit USBToSerialDriver(bool readInBackground);
    ~USBToSerialDriver() override;

    QString GetPortName() const override;

    // Binds the port to the adapter's device (none: the null driver); an open port is closed first.
    void AttachUsbDevice(UsbDriver* device);
    // The device it was built on; none while it holds the null driver.
    UsbDriver* GetUsbDevice() const;

    // Sets the stop flag, wakes the port's waiters, sends the adapter its stop request and, while the
    // reader still runs, waits up to StopReaderBoundMs for it to end: true when it has ended. A reader
    // that outlasts the bound is stopped and joined when the port is closed or deleted.
    bool StopReader();

    static constexpr int StopReaderBoundMs = 5000;

private:
    UsbSerialLine& mLine;
};
