#pragma once
#include "bridge/device/IGattLink.h"

#include <memory>

class SimulatedPeripheral;

// The GATT link of the simulated device layer: every step goes to the peripheral of the link's
// address, which answers on its own thread as scripted; without a peripheral at that address the
// connect fails. Threading as IGattLink.
class SimulatedGattLink : public IGattLink
{
public:
    SimulatedGattLink(std::shared_ptr<SimulatedPeripheral> peripheral, Listener& listener);
    ~SimulatedGattLink() override;

    void Connect(Done done) override;
    void DiscoverServices(ServicesDone done) override;
    void DiscoverCharacteristics(const QUuid& service, CharacteristicsDone done) override;
    void WriteNotifyConfiguration(int handle, bool notify, Done done) override;
    void WriteWithoutResponse(int handle, const QByteArray& value, WriteDone done) override;
    bool ConfirmsWrites() const override;
    bool IsConnected() const override;

    Listener& GetListener() const { return mListener; }

private:
    const std::shared_ptr<SimulatedPeripheral> mPeripheral; // none: nothing at that address
    Listener& mListener;
};
