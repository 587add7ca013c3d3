#include "hardware/transports/ble/BLESocketScanner.h"

#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/platform/ProcessWideInstance.h"
#include "hardware/transports/ble/BLESocketDevice.h"
#include "hardware/transports/ble/IBridgeLauncher.h"
#include "hardware/transports/ble/WinBLEClient.h"

#include <QDebug>

#include <mutex>
#include <optional>

namespace {

struct SocketScannerInstance
{
    ProcessWideInstance<BLESocketScanner> mScanner;
    std::mutex mMutex;
    std::optional<BridgeLinkSettings> mSettings; // under mMutex
};

SocketScannerInstance& SocketScannerGlobal()
{
    static SocketScannerInstance instance;
    return instance;
}

} // namespace

BLESocketScanner* BLESocketScanner::Instance()
{
    SocketScannerInstance& global = SocketScannerGlobal();
    return global.mScanner.Get([&global] {
        std::optional<BridgeLinkSettings> settings;
        {
            std::lock_guard<std::mutex> lock(global.mMutex);
            settings = global.mSettings;
        }
        return new BLESocketScanner(settings.value_or(BridgeLinkSettings::ForProgram()));
    });
}

void BLESocketScanner::DeleteInstance()
{
    SocketScannerGlobal().mScanner.Delete();
}

void BLESocketScanner::SetInstanceSettings(const BridgeLinkSettings& settings)
{
    SocketScannerInstance& global = SocketScannerGlobal();
    std::lock_guard<std::mutex> lock(global.mMutex);
    global.mSettings = settings;
}

BLESocketScanner::BLESocketScanner(const BridgeLinkSettings& settings)
{
    if (IsSecondInstance()) {
        qDebug() << "BLESocketScanner : another instance of the program runs; no bridge and no link";
        return;
    }
    if (settings.mMakeLauncher) {
        mLauncher = settings.mMakeLauncher();
        mLauncher->EndStaleBridges();
        mLauncher->Start();
    }
    mClient = std::make_unique<WinBLEClient>(*this, settings);
}

BLESocketScanner::~BLESocketScanner()
{
    // The link's messages reach this scanner until its thread has ended, which the client's
    // destruction would do only after mClient already reads as none.
    if (mClient)
        mClient->Close();
    mClient.reset();
    RemoveDevice(nullptr);
    if (mLauncher)
        mLauncher->End();
}

bool BLESocketScanner::StartScan()
{
    ZBLEScanner::StartScan();
    if (!mClient) {
        qWarning() << "BLESocketScanner::StartScan : no link to the bridge in this instance";
        return false;
    }
    return mClient->Request(BleLink::StartScanning {}, WinBLEClient::RequestWaitMs);
}

bool BLESocketScanner::StopScan()
{
    ZBLEScanner::StopScan();
    if (!mClient)
        return false;
    return mClient->Request(BleLink::StopScanning {}, WinBLEClient::RequestWaitMs);
}

void BLESocketScanner::HandleBridgeMessage(const BleLink::Message& message)
{
    std::visit(
        [this](const auto& record) {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, BleLink::DeviceFound>)
                HandleDeviceFound(record);
            else if constexpr (!std::is_same_v<Record, BleLink::Result>)
                PassToDevice(record);
        },
        message);
}

void BLESocketScanner::HandleDeviceFound(const BleLink::DeviceFound& report)
{
    if (report.mDeviceName.isEmpty()) {
        qWarning() << "BLESocketScanner : a device report without a name; dropped";
        return;
    }
    // A known name is renewed, so a device stays while it is reported and expires once it is not.
    if (const std::shared_ptr<IBLEDevice> known = LookUpDevice(report.mDeviceName)) {
        known->AddSignalSample(report.mSignalStrength, true);
        return;
    }
    auto device = std::make_unique<BLESocketDevice>(*mClient, report.mDeviceName, report.mDeviceType,
        report.mDeviceSubType, report.mVariantFlag, report.mConnected);
    device->AddSignalSample(report.mSignalStrength, true);
    AddDevice(std::move(device));
}

template <typename Event> void BLESocketScanner::PassToDevice(const Event& event)
{
    // Only this scanner adds devices, all of them socket devices.
    const std::shared_ptr<IBLEDevice> found = LookUpDevice(event.mDeviceName);
    auto* device = static_cast<BLESocketDevice*>(found.get());
    if (!device) {
        qDebug() << "BLESocketScanner : dropped message" << qint16(Event::Code) << "for the unknown device"
                 << event.mDeviceName;
        return;
    }
    if constexpr (std::is_same_v<Event, BleLink::Disconnected>)
        device->HandleDisconnected(event.mCode);
    else if constexpr (std::is_same_v<Event, BleLink::Notification>)
        device->HandleNotification(event.mCharacteristicId, event.mData, event.mSize);
    else if constexpr (std::is_same_v<Event, BleLink::DeviceError>)
        device->HandleDeviceError(event.mFirstCode, event.mSecondCode);
    else
        device->HandleDeviceEvent(event.mEventValue);
}
