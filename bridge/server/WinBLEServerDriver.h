#pragma once
#include "bridge/link/Messages.h"
#include "bridge/server/WinBLEServer.h"
#include "hardware/transports/ble/IBLEDeviceEvents.h"

#include <QString>

// The sink the link server attaches to a device it connected: each callback becomes a message to the
// main program, sent only while the scanner still knows a device of that name.
// Threading: callbacks come on the device's threads; they look the name up under the scanner's lock
// and emit the server's SendDataSignal. Owned by the server, which outlives every device.
class WinBLEServer::WinBLEServerDriver : public IBLEDeviceEvents
{
public:
    WinBLEServerDriver(WinBLEServer& server, const QString& name);

    void OnNotification(quint32 characteristicId, const quint8* bytes, int count) override;
    void OnDeviceEvent(int value) override;
    void OnError(int firstCode, int secondCode) override;
    void OnConnected() override;
    void OnDisconnected(int code) override;

private:
    void Send(const BleLink::Message& message);

    WinBLEServer& mServer;
    const QString mName;
};
