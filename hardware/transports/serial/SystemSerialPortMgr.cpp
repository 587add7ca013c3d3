/*
 * Supplies the base manager with the computer's ports, copied from Qt's list into SerialPortInfo,
 * and makes an unopened SystemSerialPort for each one it asks for.
 */
#include "hardware/transports/serial/SystemSerialPortMgr.h"

#include "hardware/transports/serial/SystemSerialPort.h"

#include <QSerialPortInfo>

QVector<SerialPortInfo> SystemSerialPortMgr::ScanPorts()
{
    QVector<SerialPortInfo> ports;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        SerialPortInfo info;
        info.mPortName = port.portName();
        info.mSystemLocation = port.systemLocation();
        info.mDescription = port.description();
        info.mSerialNumber = port.serialNumber();
        // Both ids must be present, because HardwareId puts both into its text; otherwise the port
        // is treated as having none.
        info.mHasUsbIds = port.hasVendorIdentifier() && port.hasProductIdentifier();
        info.mVendorId = port.vendorIdentifier();
        info.mProductId = port.productIdentifier();
        ports.append(info);
    }
    return ports;
}

std::unique_ptr<ISerialPort> SystemSerialPortMgr::MakePort(const SerialPortInfo& info)
{
    return std::make_unique<SystemSerialPort>(info);
}
