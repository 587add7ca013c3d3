#include "tests/support/ble/SimulatedGattLink.h"

#include "tests/support/ble/SimulatedPeripheral.h"

SimulatedGattLink::SimulatedGattLink(std::shared_ptr<SimulatedPeripheral> peripheral, Listener& listener)
    : mPeripheral(std::move(peripheral))
    , mListener(listener)
{
}

SimulatedGattLink::~SimulatedGattLink()
{
    if (mPeripheral)
        mPeripheral->Detach(*this);
}

void SimulatedGattLink::Connect(Done done)
{
    if (!mPeripheral) {
        done(false);
        return;
    }
    mPeripheral->Connect(*this, std::move(done));
}

void SimulatedGattLink::DiscoverServices(ServicesDone done)
{
    if (mPeripheral)
        mPeripheral->DiscoverServices(std::move(done));
}

void SimulatedGattLink::DiscoverCharacteristics(const QUuid& service, CharacteristicsDone done)
{
    if (mPeripheral)
        mPeripheral->DiscoverCharacteristics(service, std::move(done));
}

void SimulatedGattLink::WriteNotifyConfiguration(int handle, bool notify, Done done)
{
    if (mPeripheral)
        mPeripheral->WriteNotifyConfiguration(handle, notify, std::move(done));
}

void SimulatedGattLink::WriteWithoutResponse(int handle, const QByteArray& value, WriteDone done)
{
    if (mPeripheral)
        mPeripheral->WriteWithoutResponse(handle, value, std::move(done));
}

bool SimulatedGattLink::ConfirmsWrites() const
{
    return !mPeripheral || mPeripheral->ConfirmsWrites();
}

bool SimulatedGattLink::IsConnected() const
{
    return mPeripheral && mPeripheral->IsLinkedTo(*this);
}
