#pragma once
#include "hardware/transports/serial/SerialPortMgr.h"

#include <QString>

#include <memory>
#include <mutex>

// A serial-port manager whose port list the test writes: it stands for the computer's enumeration
// and hands out the same port objects as the real manager (SystemSerialPort), so their hardware ids
// and lines are the real ones. Threading: the list may be changed from any thread.
class ScriptedSerialPortMgr : public SerialPortMgr
{
public:
    // The list that the manager and the test share.
    class Ports
    {
    public:
        void Add(const SerialPortInfo& info);
        void Remove(const QString& systemLocation);
        QVector<SerialPortInfo> List() const;

    private:
        mutable std::mutex mMutex;
        QVector<SerialPortInfo> mPorts;
    };

    explicit ScriptedSerialPortMgr(std::shared_ptr<Ports> ports);

    // A port without a device file: "ttyUSB0" at "/dev/velmarin-test/ttyUSB0".
    static SerialPortInfo MakeInfo(const QString& portName, bool hasUsbIds, quint16 vendorId = 0,
        quint16 productId = 0, const QString& serialNumber = QString());

protected:
    QVector<SerialPortInfo> ScanPorts() override;
    std::unique_ptr<ISerialPort> MakePort(const SerialPortInfo& info) override;

private:
    const std::shared_ptr<Ports> mPorts;
};
