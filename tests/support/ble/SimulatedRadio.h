#pragma once
#include "bridge/device/BleDeviceLayer.h"
#include "bridge/device/IAdvertisementSource.h"
#include "tests/support/ble/SimulatedDeviceThread.h"

#include <QHash>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>

class SimulatedPeripheral;

// The simulated air of the bridge's device layer: the peripherals by address, the adapter (present
// or not, its discovery starting or not), and the advertisements the test sends, which reach the
// listening source from the radio's own thread. MakeLayer gives the bridge a layer on it: a source
// that listens here and links that reach these peripherals.
// Threading: any thread; mMutex guards the peripherals, the script and the listener.
class SimulatedRadio : public std::enable_shared_from_this<SimulatedRadio>
{
public:
    static std::shared_ptr<SimulatedRadio> Make();
    ~SimulatedRadio();

    std::shared_ptr<SimulatedPeripheral> AddPeripheral(
        quint64 address, const QString& localName, int companyId = IAdvertisementSource::NoCompany);
    std::shared_ptr<SimulatedPeripheral> Peripheral(quint64 address) const;

    void SetAdapterPresent(bool present);
    void SetDiscoveryStarts(bool starts);
    bool IsListening() const;
    // Sends one advertisement of the peripheral from the radio's thread; false when no source listens.
    bool Advertise(quint64 address, qint32 signalStrength);
    bool WaitUntilDelivered(int timeoutMs = 5000);

    BleDeviceLayer MakeLayer(const BleDeviceLayer::Waits& waits = BleDeviceLayer::Waits());

    // For the source of its layers.
    bool StartListening(IAdvertisementSource::Handler handler);
    // After it returns the handler is not called again (unless called from within the handler).
    void StopListening();
    IAdvertisementSource::RemoteDevice Open(quint64 address) const;

private:
    SimulatedRadio() = default;

    mutable std::mutex mMutex;
    std::condition_variable mDeliveryEnded;
    QHash<quint64, std::shared_ptr<SimulatedPeripheral>> mPeripherals;
    bool mAdapterPresent = true;
    bool mDiscoveryStarts = true;
    IAdvertisementSource::Handler mHandler;
    bool mDelivering = false;
    SimulatedDeviceThread mThread; // last: ended first
};
