#include "hardware/transports/ble/BLESocketDevice.h"

#include "bridge/link/Requests.h"
#include "hardware/transports/ble/WinBLEClient.h"

#include <QByteArray>
#include <QDebug>

BLESocketDevice::BLESocketDevice(WinBLEClient& client, const QString& name, qint32 deviceType, qint32 subType,
    bool variantFlag, bool connected)
    : IBLEDevice(name, deviceType, subType, variantFlag, ExpiryMs)
    , mClient(client)
{
    SetConnected(connected);
}

bool BLESocketDevice::Connect(int)
{
    const bool connected = mClient.Request(BleLink::Connect { GetName() }, WinBLEClient::ConnectWaitMs);
    if (connected)
        SetConnected(true);
    return connected;
}

bool BLESocketDevice::Disconnect()
{
    const bool done = mClient.Request(BleLink::Disconnect { GetName() }, WinBLEClient::ConnectWaitMs);
    if (done)
        SetConnected(false);
    return done;
}

bool BLESocketDevice::SetNotifications(quint32 characteristicId, bool on)
{
    return mClient.Request(
        BleLink::Notifications { GetName(), characteristicId, on }, WinBLEClient::RequestWaitMs);
}

bool BLESocketDevice::WriteValue(quint32 characteristicId, const quint8* bytes, int count, bool)
{
    if (count < 0 || (count > 0 && !bytes)) {
        qWarning() << "BLESocketDevice::WriteValue : refused a write of" << count << "bytes"
                   << (bytes ? "" : "without data");
        return false;
    }
    const QByteArray data(reinterpret_cast<const char*>(bytes), count);
    return mClient.Send(BleLink::Write { GetName(), characteristicId, data, count, false });
}

void BLESocketDevice::HandleDisconnected(int code)
{
    SetConnected(false);
    RaiseDisconnected(code);
}

void BLESocketDevice::HandleNotification(quint32 characteristicId, const QByteArray& data, int size)
{
    RaiseNotification(characteristicId, reinterpret_cast<const quint8*>(data.constData()), size);
}

void BLESocketDevice::HandleDeviceError(int firstCode, int secondCode)
{
    RaiseError(firstCode, secondCode);
}

void BLESocketDevice::HandleDeviceEvent(int value)
{
    RaiseDeviceEvent(value);
}
