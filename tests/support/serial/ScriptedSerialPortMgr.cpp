/*
 * Keeps a mutex-guarded list of port descriptions that a test edits while a manager reads it, so
 * ports can appear and vanish between scans. ScanPorts returns the list as it stands at that
 * moment, and MakePort wraps whatever description it is given in a SystemSerialPort without
 * checking that it is still listed.
 */
#include "tests/support/serial/ScriptedSerialPortMgr.h"

#include "hardware/transports/serial/SystemSerialPort.h"

void ScriptedSerialPortMgr::Ports::Add(const SerialPortInfo& info)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPorts.append(info);
}

void ScriptedSerialPortMgr::Ports::Remove(const QString& systemLocation)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Backwards, because a removal shifts the later entries down; duplicates of a location all go,
    // and an unknown location changes nothing.
    for (int i = mPorts.size() - 1; i >= 0; --i) {
        if (mPorts[i].mSystemLocation == systemLocation)
            mPorts.remove(i);
    }
}

QVector<SerialPortInfo> ScriptedSerialPortMgr::Ports::List() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPorts;
}

ScriptedSerialPortMgr::ScriptedSerialPortMgr(std::shared_ptr<Ports> ports)
    : mPorts(std::move(ports))
{
}

SerialPortInfo ScriptedSerialPortMgr::MakeInfo(
    const QString& portName, bool hasUsbIds, quint16 vendorId, quint16 productId, const QString& serialNumber)
{
    SerialPortInfo info;
    info.mPortName = portName;
    info.mSystemLocation = QStringLiteral("/dev/velmarin-test/") + portName;
    info.mSerialNumber = serialNumber;
    info.mHasUsbIds = hasUsbIds;
    info.mVendorId = vendorId;
    info.mProductId = productId;
    return info;
}

QVector<SerialPortInfo> ScriptedSerialPortMgr::ScanPorts()
{
    return mPorts->List();
}

std::unique_ptr<ISerialPort> ScriptedSerialPortMgr::MakePort(const SerialPortInfo& info)
{
    return std::make_unique<SystemSerialPort>(info);
}
