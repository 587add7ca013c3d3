#pragma once
#include "bridge/device/BleDeviceLayer.h"
#include "hardware/transports/ble/ZBLEScanner.h"

#include <functional>

// The bridge program's scanner: it hears advertisements from its layer's source, keeps one
// WinBLEDevice for every device the name classifier takes and the system has not connected to
// another program, renews it while it advertises and forgets it once it falls silent. One per process
// (Instance), deleted by the link server.
// Threading: as ZBLEScanner. Advertisements come on the source's thread; StartScan and StopScan on
// the link server's worker. A device is opened from its address outside the lock.
class WinBLEScanner : public ZBLEScanner
{
public:
    // Made on first use with the layer of the last SetInstanceLayer; the BlueZ layer by default.
    static WinBLEScanner* Instance();
    static void DeleteInstance();
    static void SetInstanceLayer(std::function<BleDeviceLayer()> makeLayer);

    explicit WinBLEScanner(BleDeviceLayer layer);
    // Stops the source before the base deletes the devices.
    ~WinBLEScanner() override;

    // Forgets the devices that are not connected and starts the source; false (and not scanning)
    // when the source does not start.
    bool StartScan() override;
    // Stops the source; false always. The devices stay.
    bool StopScan() override;

    // On the source's thread.
    void OnAdvertisementReceived(const IAdvertisementSource::Advertisement& advertisement);

    // Company whose devices advertise no usable name: they are classified under a made-up one and
    // listed under the name they report of themselves.
    static constexpr int NamelessCompany = 107;

private:
    std::unique_ptr<IAdvertisementSource> mSource;
    const BleDeviceLayer::LinkFactory mMakeLink;
    const BleDeviceLayer::Waits mWaits;
};
