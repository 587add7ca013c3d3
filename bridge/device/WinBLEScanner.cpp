#include "bridge/device/WinBLEScanner.h"

#include "bridge/bluez/BluezDeviceLayer.h"
#include "bridge/device/WinBLEDevice.h"
#include "framework/core/platform/ProcessWideInstance.h"
#include "hardware/transports/ble/ProccesName.h"

#include <QDebug>

#include <mutex>

namespace {

struct BridgeScannerInstance
{
    ProcessWideInstance<WinBLEScanner> mScanner;
    std::mutex mMutex;
    std::function<BleDeviceLayer()> mMakeLayer; // under mMutex
};

BridgeScannerInstance& BridgeScannerGlobal()
{
    static BridgeScannerInstance instance;
    return instance;
}

} // namespace

WinBLEScanner* WinBLEScanner::Instance()
{
    BridgeScannerInstance& global = BridgeScannerGlobal();
    return global.mScanner.Get([&global] {
        std::function<BleDeviceLayer()> makeLayer;
        {
            std::lock_guard<std::mutex> lock(global.mMutex);
            makeLayer = global.mMakeLayer;
        }
        return new WinBLEScanner(makeLayer ? makeLayer() : MakeBluezDeviceLayer());
    });
}

void WinBLEScanner::DeleteInstance()
{
    BridgeScannerGlobal().mScanner.Delete();
}

void WinBLEScanner::SetInstanceLayer(std::function<BleDeviceLayer()> makeLayer)
{
    BridgeScannerInstance& global = BridgeScannerGlobal();
    std::lock_guard<std::mutex> lock(global.mMutex);
    global.mMakeLayer = std::move(makeLayer);
}

WinBLEScanner::WinBLEScanner(BleDeviceLayer layer)
    : mSource(std::move(layer.mSource))
    , mMakeLink(std::move(layer.mMakeLink))
    , mWaits(layer.mWaits)
{
}

WinBLEScanner::~WinBLEScanner()
{
    // No advertisement may arrive at a scanner going away.
    mSource.reset();
    RemoveDevice(nullptr);
}

bool WinBLEScanner::StartScan()
{
    ZBLEScanner::StartScan();
    qDebug() << "Start Native Win BLE Scanning";
    RemoveDevicesIf([](const IBLEDevice& device) { return !device.IsConnected(); });
    const bool started
        = mSource && mSource->Start([this](const IAdvertisementSource::Advertisement& advertisement) {
              OnAdvertisementReceived(advertisement);
          });
    if (!started) {
        qWarning() << "WinBLEScanner::StartScan : the advertisements cannot be heard; not scanning";
        ZBLEScanner::StopScan();
    }
    return started;
}

bool WinBLEScanner::StopScan()
{
    if (mSource)
        mSource->Stop();
    ZBLEScanner::StopScan();
    return false;
}

void WinBLEScanner::OnAdvertisementReceived(const IAdvertisementSource::Advertisement& advertisement)
{
    if (!IsScanning())
        return;
    QString name = advertisement.mLocalName;
    const bool nameless = advertisement.mCompanyId == NamelessCompany;
    if (nameless)
        name = QStringLiteral("Polar %1").arg(quint32(advertisement.mAddress), 8, 16, QLatin1Char('0'));
    if (name.isEmpty())
        return;
    QString displayName;
    qint32 type = 0;
    qint32 subType = 0;
    bool variant = false;
    if (!ProccesName(name, displayName, type, subType, variant))
        return;

    const quint64 address = advertisement.mAddress;
    const auto byAddress = [address](const IBLEDevice& device) {
        return static_cast<const WinBLEDevice&>(device).GetAddress() == address;
    };
    if (const std::shared_ptr<IBLEDevice> known = LookUpDevice(byAddress)) {
        known->AddSignalSample(advertisement.mSignalStrength, true);
        return;
    }

    const IAdvertisementSource::RemoteDevice remote = mSource->OpenDevice(address);
    if (!remote.mFound)
        return; // the next advertisement tries again
    if (remote.mConnected) {
        qDebug().noquote() << "WinBLEScanner :" << displayName
                           << "is connected to another program; not listed";
        return;
    }
    if (nameless && !remote.mName.isEmpty())
        displayName = remote.mName;
    auto device
        = std::make_unique<WinBLEDevice>(address, displayName, type, subType, variant, mMakeLink, mWaits);
    device->AddSignalSample(advertisement.mSignalStrength, true);
    if (!AddDevice(std::move(device)))
        qDebug().noquote() << "WinBLEScanner : a device named" << displayName << "is listed already";
}
