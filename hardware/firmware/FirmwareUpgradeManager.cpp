#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/FirmwareStepWait.h"

#include "framework/core/platform/IModifierSource.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/InterfaceUniqueId.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>
#include <QObject>

#include <algorithm>

// The device list: registration, unregistration and the finders.

namespace {
FirmwareUpgradeManager* gFirmwareUpgradeManager = nullptr;
// A USB connection tunnelled over a wireless link.
constexpr int TunnelledConnectionKind = 2;
constexpr int StranoMainFirmwareType = 4;
// The Strano datalogger's USB controller before its firmware is loaded.
constexpr int StranoLoaderProduct = 8497;

QString TypeNameOfDevice(uint32_t deviceId)
{
    switch (deviceId) {
    case 2:
        return QStringLiteral("Fennet");
    case 3:
        return QStringLiteral("Strano");
    case 5:
        return QStringLiteral("Gorlam");
    case 6:
        return QStringLiteral("Strano HVX");
    case 8:
        return QStringLiteral("Brenx Tavla");
    case 9:
        return QStringLiteral("BrenxLink");
    case 10:
        return QStringLiteral("Function Generator");
    case 11:
        return QStringLiteral("Skerrit2");
    case 12:
        return QStringLiteral("RQ940");
    case 13:
        return QStringLiteral("BrenxLink Air");
    case 14:
        return QStringLiteral("RQ620");
    case 32:
        return QStringLiteral("Spectrometer");
    case 33:
        return QStringLiteral("Polarimeter");
    case 256:
        return QStringLiteral("Usb To Serial");
    case 257:
        return QStringLiteral("HL450");
    case 1024:
        return QStringLiteral("Skerrit3");
    case 1025:
        return QStringLiteral("Nimbo Temperature");
    case 1026:
        return QStringLiteral("Nimbo pH");
    case 1027:
        return QStringLiteral("Nimbo Pressure");
    case 1028:
        return QStringLiteral("Nimbo Force");
    case 1029:
        return QStringLiteral("Kobri Cart");
    default:
        return QString::asprintf("Interface 0x%04x", deviceId);
    }
}

// Ctrl held with F6 or U.
bool ForceKeysHeld()
{
    const IModifierSource* keys = IModifierSource::Current();
    return keys && keys->IsControlDown()
        && (IModifierSource::IsKeyHeld(Qt::Key_F6, false) || IModifierSource::IsKeyHeld(Qt::Key_U, false));
}
} // namespace

FirmwareUpgradeManager* FirmwareUpgradeManager::Instance()
{
    if (!gFirmwareUpgradeManager)
        gFirmwareUpgradeManager = new FirmwareUpgradeManager();
    return gFirmwareUpgradeManager;
}

FirmwareUpgradeManager* FirmwareUpgradeManager::Existing()
{
    return gFirmwareUpgradeManager;
}

void FirmwareUpgradeManager::Destroy()
{
    delete gFirmwareUpgradeManager;
    gFirmwareUpgradeManager = nullptr;
}

FirmwareUpgradeManager::FirmwareUpgradeManager()
    : mMainThread(std::this_thread::get_id())
    , mMainThreadContext(std::make_unique<QObject>())
{
    FirmwareTable::LoadFirmwareVersions();
}

FirmwareUpgradeManager::~FirmwareUpgradeManager()
{
    if (mWorker.joinable()) {
        // The program's exit: a step waiting for a device ends at once rather than in minutes.
        StopRunningStep();
        mWorker.join();
    }
    FirmwareStepWait::ClearStop();
    mHeldBleDrivers.clear();
    // Queued reports still on their way find no context and are dropped.
    mMainThreadContext.reset();
    qDeleteAll(mRetired);
    qDeleteAll(mDevices);
}

bool FirmwareUpgradeManager::RegisterDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver)
{
    if (!usbDriver && !bleDriver)
        return false;
    if (!bleDriver && usbDriver->GetConnectionKind() == TunnelledConnectionKind)
        return false;
    mForced = ForceKeysHeld();
    // The device is read outside the lock: its reads and resets take seconds, and the worker and the
    // window copy the list meanwhile. Only this thread changes the list.
    const uint32_t uniqueId = ReadUniqueId(usbDriver);
    const int product = usbDriver ? usbDriver->GetProductId() : 0;
    if (ResumeReturnedDevice(usbDriver, bleDriver, uniqueId, product))
        return true;

    auto device = std::make_unique<OrvikFirmwareDevice>(this);
    device->SetUsbDriver(usbDriver);
    device->SetBleDriver(bleDriver);
    device->SetForced(mForced);
    if (!device->TakeInventory()) {
        qDebug() << "FirmwareUpgradeManager::RegisterDevice : the firmware of the device cannot be read; it "
                    "is not offered an upgrade";
        return true;
    }
    if (UpgradeRequest.HandlerCount() > 0)
        device->SetState(OrvikFirmwareDevice::ToBeRequested);
    if (bleDriver)
        device->SetIdentityText(bleDriver->GetDeviceIdentifier());
    const uint32_t deviceId = usbDriver ? uint32_t(product) : uint32_t(bleDriver->GetDeviceId());
    device->SetTypeName(TypeNameOfDevice(deviceId));
    std::lock_guard<std::recursive_mutex> lock(mLock);
    mDevices.append(device.release());
    return true;
}

bool FirmwareUpgradeManager::ResumeReturnedDevice(
    UsbDriver* usbDriver, OrvikBLEDriver* bleDriver, uint32_t uniqueId, int product)
{
    OrvikFirmwareDevice* device = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        for (OrvikFirmwareDevice* listed : qAsConst(mDevices)) {
            const QVector<FirmwareInfo>& records = listed->GetRecords();
            const bool stranoLoader = !records.isEmpty()
                && records.first().mFirmwareType == StranoMainFirmwareType && product == StranoLoaderProduct;
            const bool returned = listed->GetState() == OrvikFirmwareDevice::WaitingForReturn && uniqueId != 0
                && int32_t(uniqueId) == listed->GetUniqueId();
            if (stranoLoader || returned) {
                device = listed;
                break;
            }
        }
    }
    if (!device)
        return false;
    // Only this thread removes devices, and a waiting one runs no step: it stays while it is read.
    device->SetUsbDriver(usbDriver);
    device->SetBleDriver(bleDriver);
    device->CheckBootMode();
    device->SetState(OrvikFirmwareDevice::Upgrading);
    if (usbDriver)
        device->SetIdentityText(usbDriver->GetDeviceDescription());
    if (bleDriver)
        device->SetIdentityText(bleDriver->GetDeviceIdentifier());
    qDebug().noquote() << QStringLiteral("FirmwareUpgradeManager::RegisterDevice : %1 is back to go on")
                              .arg(device->GetTypeName());
    return true;
}

void FirmwareUpgradeManager::UnregisterDevice(UsbDriver* usbDriver, OrvikBLEDriver* bleDriver)
{
    if (!usbDriver && !bleDriver)
        return;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    for (OrvikFirmwareDevice* device : QVector<OrvikFirmwareDevice*>(mDevices)) {
        const bool bound = (usbDriver && device->GetUsbDriver() == usbDriver)
            || (bleDriver && device->GetBleDriver() == bleDriver);
        if (!bound)
            continue;
        const int32_t state = device->GetState();
        const bool stays
            = state == OrvikFirmwareDevice::WaitingForReturn || state == OrvikFirmwareDevice::Upgrading;
        if (mStepRunning && device->GetIdentity() == mStepDevice) {
            // The worker reads these drivers as it writes: they are let go once the step has ended.
            qDebug().noquote() << QStringLiteral("FirmwareUpgradeManager : %1 went in the middle of its step")
                                      .arg(device->GetTypeName());
            mUnbindAfterStep = true;
            if (stays)
                continue;
            RemoveDevice(device);
            return;
        }
        device->SetUsbDriver(nullptr);
        device->SetBleDriver(nullptr);
        if (stays)
            continue;
        RemoveDevice(device);
        return;
    }
}

bool FirmwareUpgradeManager::TakeOverHeldDriver(std::unique_ptr<OrvikBLEDriver>& driver)
{
    if (!driver || !mStepRunning)
        return false;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    const auto holds = [&](const OrvikFirmwareDevice* device) {
        return device->GetIdentity() == mStepDevice && device->GetBleDriver() == driver.get();
    };
    if (std::none_of(mDevices.begin(), mDevices.end(), holds)
        && std::none_of(mRetired.begin(), mRetired.end(), holds))
        return false;
    qDebug(
        "FirmwareUpgradeManager : a Bluetooth LE driver the running step holds is kept until the step ends");
    mHeldBleDrivers.push_back(std::move(driver));
    return true;
}

void FirmwareUpgradeManager::RemoveDevice(OrvikFirmwareDevice* device)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!mDevices.removeOne(device))
        return;
    // The worker may still be writing through it.
    if (mStepRunning && device->GetIdentity() == mStepDevice)
        mRetired.append(device);
    else
        delete device;
}

void FirmwareUpgradeManager::StopRunningStep()
{
    if (mStepRunning)
        FirmwareStepWait::RequestStop();
}

UsbDriver* FirmwareUpgradeManager::GetStepUsbDriver() const
{
    if (!mStepRunning)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    for (const QVector<OrvikFirmwareDevice*>* list : { &mDevices, &mRetired }) {
        for (OrvikFirmwareDevice* device : *list) {
            if (device->GetIdentity() == mStepDevice)
                return device->GetUsbDriver();
        }
    }
    return nullptr;
}

bool FirmwareUpgradeManager::IsWritingThrough(
    const UsbDriver* usbDriver, const OrvikBLEDriver* bleDriver) const
{
    if (!mStepRunning || (!usbDriver && !bleDriver))
        return false;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    for (const QVector<OrvikFirmwareDevice*>* list : { &mDevices, &mRetired }) {
        for (const OrvikFirmwareDevice* device : *list) {
            if (device->GetIdentity() != mStepDevice)
                continue;
            if ((usbDriver && device->GetUsbDriver() == usbDriver)
                || (bleDriver && device->GetBleDriver() == bleDriver))
                return true;
        }
    }
    return false;
}

bool FirmwareUpgradeManager::IsUnderUpgrade(const UsbDriver* usbDriver, const OrvikBLEDriver* bleDriver)
{
    const FirmwareUpgradeManager* manager = Existing();
    return manager && manager->IsWritingThrough(usbDriver, bleDriver);
}

void FirmwareUpgradeManager::FinishRunningStep()
{
    StopRunningStep();
    if (mWorker.joinable())
        mWorker.join();
}

QVector<OrvikFirmwareDevice*> FirmwareUpgradeManager::CopyDevices() const
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    return mDevices;
}

int64_t FirmwareUpgradeManager::NameNumber(const QString& name)
{
    if (name.size() < 7)
        return 0;
    QString text = name;
    text.remove(QLatin1Char('-'));
    bool ok = false;
    int64_t number = text.right(6).toLongLong(&ok);
    if (!ok)
        number = 0;
    int64_t sum = 0;
    for (const QChar c : text.left(std::max(0, text.size() - 6)))
        sum += c.unicode();
    return number + sum * 65536;
}

bool FirmwareUpgradeManager::IsUpgradeActiveFor(const QString& name)
{
    const int64_t number = NameNumber(name);
    for (OrvikFirmwareDevice* device : CopyDevices()) {
        QString identity = device->GetIdentityText();
        identity.chop(2);
        const int32_t state = device->GetState();
        const bool active = state == OrvikFirmwareDevice::ToBeRequested
            || state == OrvikFirmwareDevice::Upgrading || state == OrvikFirmwareDevice::Failed
            || state == OrvikFirmwareDevice::Declined;
        if (active && NameNumber(identity) == number)
            return true;
    }
    return false;
}

void FirmwareUpgradeManager::RequestUpgradeFor(const QString& name)
{
    const int64_t number = NameNumber(name);
    for (OrvikFirmwareDevice* device : CopyDevices()) {
        QString identity = device->GetIdentityText();
        identity.chop(2);
        if (NameNumber(identity) == number)
            device->SetState(OrvikFirmwareDevice::ToBeRequested);
    }
}

bool FirmwareUpgradeManager::Reset()
{
    if (mBusy || mStepRunning) {
        qWarning() << "FirmwareUpgradeManager::Reset : refused while a poll or an upgrade step runs";
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(mLock);
    mModuleStage = false;
    mForced = false;
    mDriverToRelease = nullptr;
    qDeleteAll(mRetired);
    mRetired.clear();
    qDeleteAll(mDevices);
    mDevices.clear();
    return true;
}

OrvikFirmwareDevice* FirmwareUpgradeManager::FindDeviceByInterface(UsbDriver* usbDriver) const
{
    if (!usbDriver)
        return nullptr;
    for (OrvikFirmwareDevice* device : mDevices) {
        if (device->GetUsbDriver() == usbDriver)
            return device;
    }
    return nullptr;
}

OrvikFirmwareDevice* FirmwareUpgradeManager::FindDeviceByDriver(OrvikBLEDriver* bleDriver) const
{
    if (!bleDriver)
        return nullptr;
    for (OrvikFirmwareDevice* device : mDevices) {
        if (device->GetBleDriver() == bleDriver)
            return device;
    }
    return nullptr;
}

OrvikFirmwareDevice* FirmwareUpgradeManager::FindListed(quint64 identity) const
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    for (OrvikFirmwareDevice* device : mDevices) {
        if (device->GetIdentity() == identity)
            return device;
    }
    return nullptr;
}

bool FirmwareUpgradeManager::IsDeviceInUpgrade(UsbDriver* usbDriver)
{
    const uint32_t uniqueId = ReadUniqueId(usbDriver);
    if (uniqueId != 0) {
        for (OrvikFirmwareDevice* device : CopyDevices()) {
            if (device->GetState() == OrvikFirmwareDevice::WaitingForReturn
                && device->GetUniqueId() == int32_t(uniqueId))
                return true;
        }
    }
    OrvikFirmwareDevice probe(this);
    probe.SetUsbDriver(usbDriver);
    probe.CheckBootMode();
    return probe.IsBootMode();
}

void FirmwareUpgradeManager::SetDriverToRelease(UsbDriver* driver)
{
    mDriverToRelease = driver;
}
