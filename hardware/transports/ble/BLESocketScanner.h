#pragma once
#include "hardware/transports/ble/BridgeLinkSettings.h"
#include "hardware/transports/ble/IBridgeMessageHandler.h"
#include "hardware/transports/ble/ZBLEScanner.h"

#include <memory>

class IBridgeLauncher;
class WinBLEClient;

// The process-wide scanner that reaches Bluetooth LE devices through the bridge program: it ends
// stale bridges, starts the bridge and keeps the link to it (WinBLEClient); scans and device
// operations are link requests, and the bridge's reports make and renew its devices. A second
// instance of the main program starts neither the bridge nor the link.
// Threading: as ZBLEScanner; the link's messages arrive on its socket thread. Made and destroyed on
// the main thread (Instance, DeleteInstance).
class BLESocketScanner : public ZBLEScanner, public IBridgeMessageHandler
{
public:
    // Made on first use with the settings given last (the running program's until then).
    static BLESocketScanner* Instance();
    static void DeleteInstance();
    static void SetInstanceSettings(const BridgeLinkSettings& settings);

    explicit BLESocketScanner(const BridgeLinkSettings& settings);
    // Ends the link, deletes the devices and ends the bridge it started.
    ~BLESocketScanner() override;

    // The base's start, then the start-scanning request; its Result.
    bool StartScan() override;
    // The base's stop, then the stop-scanning request; its Result (the bridge answers false).
    bool StopScan() override;

    // None for a second instance of the program.
    WinBLEClient* GetClient() const { return mClient.get(); }

    // The bridge's unasked messages, on the link's socket thread.
    void HandleBridgeMessage(const BleLink::Message& message) override;

private:
    void HandleDeviceFound(const BleLink::DeviceFound& report);
    template <typename Event> void PassToDevice(const Event& event);

    std::unique_ptr<IBridgeLauncher> mLauncher;
    std::unique_ptr<WinBLEClient> mClient;
};
