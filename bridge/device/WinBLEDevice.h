#pragma once
#include "bridge/device/BleDeviceLayer.h"
#include "bridge/device/IGattLink.h"
#include "hardware/transports/ble/IBLEDevice.h"

#include <memory>
#include <mutex>
#include <vector>

// One Bluetooth LE device as the bridge reaches it: made by the bridge's scanner from an
// advertisement, connected, switched and written to by the link server's requests, and reporting its
// notifications and a lost link to the sink the server attached. The GATT link is made on connect
// and released on disconnect or loss.
// Threading: requests come on the link server's worker and wait there, each step at most its bound
// from the layer; value changes and link loss come on the link's thread. mLinkMutex guards the link,
// the characteristic table and changes of the connected flag; writes hold mWriteMutex throughout, so
// they never overlap; value changes hold mNotificationMutex while they forward.
class WinBLEDevice : public IBLEDevice, private IGattLink::Listener
{
public:
    static constexpr qint64 ExpiryMs = 15000;

    WinBLEDevice(quint64 address, const QString& name, qint32 deviceType, qint32 subType, bool variantFlag,
        BleDeviceLayer::LinkFactory makeLink, const BleDeviceLayer::Waits& waits);
    ~WinBLEDevice() override;

    // Connects and discovers the characteristics of every service but the generic ones; true when
    // at least one was found and the device is connected. The time-out is not used: each step has
    // its own bound.
    bool Connect(int timeoutMs) override;
    // Reports Disconnected 0 to the sink when it was connected; true always.
    bool Disconnect() override;
    // Writes the client configuration of the first characteristic of that identifier; true when
    // there is none, false when the write failed or timed out.
    bool SetNotifications(quint32 characteristicId, bool on) override;
    // Writes without response. False for an unknown characteristic or without a sink. Through a link
    // that never confirms writes, true once the link has the write; through one that confirms, false
    // when the device was unreachable (DeviceEvent 1 goes to the sink) or when the write failed or was
    // not confirmed in time. The with-response flag is not used.
    bool WriteValue(quint32 characteristicId, const quint8* bytes, int count, bool withResponse) override;

    quint64 GetAddress() const { return mAddress; }

private:
    struct CharacteristicRecord
    {
        quint32 mId = 0;
        int mHandle = 0;
        bool mNotifying = false;
    };

    // On the link's thread.
    void OnValueChanged(int handle, const QByteArray& value) override;
    void OnLinkLost() override;

    // The steps of Connect after the link exists; true when the table was filled.
    bool DiscoverCharacteristics(IGattLink& link, std::vector<CharacteristicRecord>& table);
    // Ends the connection: under mLinkMutex, clears the flag and hands out the link to release. False
    // when it was not connected.
    bool TakeConnection(std::unique_ptr<IGattLink>& link);
    // Releases the links handed out; outside mLinkMutex, on the worker.
    static void Release(std::unique_ptr<IGattLink>& link);
    void ReleaseLostLink();

    const quint64 mAddress;
    const BleDeviceLayer::LinkFactory mMakeLink;
    const BleDeviceLayer::Waits mWaits;

    std::mutex mLinkMutex;
    std::unique_ptr<IGattLink> mLink;
    // A link that reported its loss: released by the worker later, never from its own callback.
    std::unique_ptr<IGattLink> mLostLink;
    std::vector<CharacteristicRecord> mCharacteristics; // in discovery order
    // The link of a connect in progress was lost before the connect ended.
    bool mLostWhileConnecting = false;

    std::mutex mWriteMutex;
    std::mutex mNotificationMutex;
};
