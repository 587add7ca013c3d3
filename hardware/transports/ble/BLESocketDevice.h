#pragma once
#include "hardware/transports/ble/IBLEDevice.h"

class QByteArray;
class WinBLEClient;

// A device that the bridge reports, driven through the bridge link: every operation is one request
// naming the device by its display name. Made by the socket scanner for a report of a new name; the
// link's messages about it arrive on the link's socket thread through the Handle operations, which
// pass them to the sink. Threading as IBLEDevice; the requests wait as WinBLEClient::Request does.
class BLESocketDevice : public IBLEDevice
{
public:
    // The bridge forgets a device it has not heard for this long; so does the main program.
    static constexpr qint64 ExpiryMs = 15000;

    BLESocketDevice(WinBLEClient& client, const QString& name, qint32 deviceType, qint32 subType,
        bool variantFlag, bool connected);

    // The bridge connects without a time limit of its own; the request waits as long as any connect
    // request does, whatever the time-out given.
    bool Connect(int timeoutMs) override;
    bool Disconnect() override;
    bool SetNotifications(quint32 characteristicId, bool on) override;
    // Handed to the link and not awaited: true when there was a link to hand it to.
    bool WriteValue(quint32 characteristicId, const quint8* bytes, int count, bool withResponse) override;

    void HandleDisconnected(int code);
    void HandleNotification(quint32 characteristicId, const QByteArray& data, int size);
    void HandleDeviceError(int firstCode, int secondCode);
    void HandleDeviceEvent(int value);

private:
    WinBLEClient& mClient;
};
