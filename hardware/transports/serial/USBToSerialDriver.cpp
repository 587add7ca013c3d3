/*
 * Runs a serial port over an attached USB device by giving the ISerialPort base a UsbSerialLine.
 * The device can be exchanged, and the reader can be asked to stop within a bounded time.
 */
#include "hardware/transports/serial/USBToSerialDriver.h"

#include "hardware/transports/serial/UsbSerialLine.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>

// The base owns the line; mLine is a typed reference to that same object. Passing false changes
// nothing but the log.
USBToSerialDriver::USBToSerialDriver(bool readInBackground)
    : ISerialPort(QString(), std::make_unique<UsbSerialLine>())
    , mLine(static_cast<UsbSerialLine&>(Line()))
{
    if (!readInBackground)
        qWarning() << "USBToSerialDriver : reads always run on the port's reader thread.";
}

USBToSerialDriver::~USBToSerialDriver() = default;

QString USBToSerialDriver::GetPortName() const
{
    return mLine.Device().GetPortName();
}

void USBToSerialDriver::AttachUsbDevice(UsbDriver* device)
{
    // Attaching the same device again leaves an open port undisturbed.
    if (device == GetUsbDevice())
        return;
    Close();
    mLine.SetDevice(device);
}

UsbDriver* USBToSerialDriver::GetUsbDevice() const
{
    return mLine.AttachedDevice();
}

bool USBToSerialDriver::StopReader()
{
    if (StopReaderWithin(StopReaderBoundMs, [this] { mLine.SendStopRequest(); }))
        return true;
    qWarning().noquote() << "USBToSerialDriver::StopReader : the reader of" << GetPortName()
                         << "did not end within" << StopReaderBoundMs
                         << "ms; it is stopped and joined when the port is closed or deleted.";
    return false;
}
