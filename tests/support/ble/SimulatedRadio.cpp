#include "tests/support/ble/SimulatedRadio.h"

#include "tests/support/ble/SimulatedAdvertisementSource.h"
#include "tests/support/ble/SimulatedGattLink.h"
#include "tests/support/ble/SimulatedPeripheral.h"

#include <QDebug>

std::shared_ptr<SimulatedRadio> SimulatedRadio::Make()
{
    return std::shared_ptr<SimulatedRadio>(new SimulatedRadio);
}

SimulatedRadio::~SimulatedRadio()
{
    mThread.End();
}

std::shared_ptr<SimulatedPeripheral> SimulatedRadio::AddPeripheral(
    quint64 address, const QString& localName, int companyId)
{
    auto peripheral = std::make_shared<SimulatedPeripheral>(address, localName, companyId);
    std::lock_guard<std::mutex> lock(mMutex);
    mPeripherals.insert(address, peripheral);
    return peripheral;
}

std::shared_ptr<SimulatedPeripheral> SimulatedRadio::Peripheral(quint64 address) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPeripherals.value(address);
}

void SimulatedRadio::SetAdapterPresent(bool present)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mAdapterPresent = present;
}

void SimulatedRadio::SetDiscoveryStarts(bool starts)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mDiscoveryStarts = starts;
}

bool SimulatedRadio::IsListening() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return bool(mHandler);
}

bool SimulatedRadio::Advertise(quint64 address, qint32 signalStrength)
{
    IAdvertisementSource::Advertisement advertisement;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const std::shared_ptr<SimulatedPeripheral> peripheral = mPeripherals.value(address);
        if (!mHandler || !peripheral)
            return false;
        advertisement.mAddress = address;
        advertisement.mLocalName = peripheral->GetLocalName();
        advertisement.mCompanyId = peripheral->GetCompanyId();
        advertisement.mSignalStrength = signalStrength;
    }
    mThread.Post([this, advertisement] {
        IAdvertisementSource::Handler handler;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (!mHandler)
                return;
            handler = mHandler;
            mDelivering = true;
        }
        handler(advertisement);
        std::lock_guard<std::mutex> lock(mMutex);
        mDelivering = false;
        mDeliveryEnded.notify_all();
    });
    return true;
}

bool SimulatedRadio::WaitUntilDelivered(int timeoutMs)
{
    return mThread.WaitUntilDelivered(timeoutMs);
}

BleDeviceLayer SimulatedRadio::MakeLayer(const BleDeviceLayer::Waits& waits)
{
    BleDeviceLayer layer;
    layer.mSource = std::make_unique<SimulatedAdvertisementSource>(shared_from_this());
    std::weak_ptr<SimulatedRadio> radio = weak_from_this();
    layer.mMakeLink = [radio](quint64 address, IGattLink::Listener& listener) -> std::unique_ptr<IGattLink> {
        const std::shared_ptr<SimulatedRadio> air = radio.lock();
        return std::make_unique<SimulatedGattLink>(air ? air->Peripheral(address) : nullptr, listener);
    };
    layer.mWaits = waits;
    return layer;
}

bool SimulatedRadio::StartListening(IAdvertisementSource::Handler handler)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mAdapterPresent) {
        qWarning() << "SimulatedRadio : no Bluetooth adapter";
        return false;
    }
    if (!mDiscoveryStarts) {
        qWarning() << "SimulatedRadio : the discovery did not start";
        return false;
    }
    mHandler = std::move(handler);
    return true;
}

void SimulatedRadio::StopListening()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mHandler = nullptr;
    if (!mThread.IsCurrent())
        mDeliveryEnded.wait(lock, [this] { return !mDelivering; });
}

IAdvertisementSource::RemoteDevice SimulatedRadio::Open(quint64 address) const
{
    const std::shared_ptr<SimulatedPeripheral> peripheral = Peripheral(address);
    return peripheral ? peripheral->Remote() : IAdvertisementSource::RemoteDevice();
}
