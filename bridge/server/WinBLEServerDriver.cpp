/*
 * Each callback except OnConnected is packed with the device name into a message, which Send
 * encodes and emits on the calling thread, so no event waits for the server's worker.
 */
#include "bridge/server/WinBLEServerDriver.h"

#include "bridge/device/WinBLEScanner.h"
#include "bridge/link/Codec.h"

WinBLEServer::WinBLEServerDriver::WinBLEServerDriver(WinBLEServer& server, const QString& name)
    : mServer(server)
    , mName(name)
{
}

void WinBLEServer::WinBLEServerDriver::OnNotification(
    quint32 characteristicId, const quint8* bytes, int count)
{
    // Copies the bytes, so the device's buffer is needed only during the call.
    const QByteArray data(reinterpret_cast<const char*>(bytes), count);
    Send(BleLink::Notification { mName, characteristicId, data, count });
}

void WinBLEServer::WinBLEServerDriver::OnDeviceEvent(int value)
{
    Send(BleLink::DeviceEvent { mName, value });
}

void WinBLEServer::WinBLEServerDriver::OnError(int firstCode, int secondCode)
{
    Send(BleLink::DeviceError { mName, firstCode, secondCode });
}

// Sends nothing: the sink is attached after Connect has succeeded, and the request's Result tells
// the main program.
void WinBLEServer::WinBLEServerDriver::OnConnected()
{
}

void WinBLEServer::WinBLEServerDriver::OnDisconnected(int code)
{
    Send(BleLink::Disconnected { mName, code });
}

void WinBLEServer::WinBLEServerDriver::Send(const BleLink::Message& message)
{
    if (!mServer.GetScanner().FindDevice(mName))
        return;
    const QByteArray frame = BleLink::EncodeFrame(message);
    // An empty encoding is dropped here.
    if (!frame.isEmpty())
        Q_EMIT mServer.SendDataSignal(frame);
}
