#pragma once
#include "bridge/device/IAdvertisementSource.h"

#include <memory>
#include <mutex>

class BluetoothThread;
class QBluetoothDeviceDiscoveryAgent;
class QBluetoothDeviceInfo;

// Advertisements of the computer's Bluetooth adapter through Qt Bluetooth on BlueZ: a low-energy
// discovery that runs until stopped, each discovered or updated device passed on as one
// advertisement; devices are opened through BlueZ's own listing on the system bus.
// Threading as IAdvertisementSource: the agent lives on the layer's Bluetooth thread and the handler
// runs there; mMutex guards the handler.
class BluezAdvertisementSource : public IAdvertisementSource
{
public:
    BluezAdvertisementSource(std::shared_ptr<BluetoothThread> thread, int waitMs);
    ~BluezAdvertisementSource() override;

    bool Start(Handler handler) override;
    void Stop() override;
    RemoteDevice OpenDevice(quint64 address) override;

private:
    // On the Bluetooth thread.
    bool StartAgent();
    void Report(const QBluetoothDeviceInfo& info);

    const std::shared_ptr<BluetoothThread> mThread;
    const int mWaitMs;
    std::mutex mMutex;
    Handler mHandler;
    QBluetoothDeviceDiscoveryAgent* mAgent = nullptr; // on the Bluetooth thread
};
