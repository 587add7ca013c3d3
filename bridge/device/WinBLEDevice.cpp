#include "bridge/device/WinBLEDevice.h"

#include "bridge/device/GattCompletion.h"
#include "hardware/transports/ble/DeriveCharacteristicId.h"

#include <QDebug>

#include <algorithm>

namespace {

// Services every device has; their characteristics are of no use to a driver.
bool IsGenericService(const QUuid& service)
{
    return service.data1 == 0x1800 || service.data1 == 0x1801 || service.data1 == 0x180A;
}

quint32 IdentifierOf(const QUuid& characteristic)
{
    const QByteArray bytes = characteristic.toRfc4122();
    return DeriveCharacteristicId(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}

// Starts a step and waits for its completion within the bound; none when it did not come.
template <typename Value, typename Start> std::optional<Value> AwaitStep(int boundMs, const Start& start)
{
    auto completion = std::make_shared<GattCompletion<Value>>();
    start(completion);
    return completion->WaitFor(boundMs);
}

} // namespace

WinBLEDevice::WinBLEDevice(quint64 address, const QString& name, qint32 deviceType, qint32 subType,
    bool variantFlag, BleDeviceLayer::LinkFactory makeLink, const BleDeviceLayer::Waits& waits)
    : IBLEDevice(name, deviceType, subType, variantFlag, ExpiryMs)
    , mAddress(address)
    , mMakeLink(std::move(makeLink))
    , mWaits(waits)
{
}

WinBLEDevice::~WinBLEDevice()
{
    // Nothing is reported from a device going away.
    SetEventSink(nullptr);
    std::unique_ptr<IGattLink> link;
    TakeConnection(link);
    Release(link);
    ReleaseLostLink();
    qDebug().noquote() << "WinBLEDevice::~WinBLEDevice Device has been deleted." << GetName();
}

bool WinBLEDevice::Connect(int)
{
    if (IsConnected()) {
        SetLastSeenMs(NowMs());
        return true;
    }
    ReleaseLostLink();
    {
        std::lock_guard<std::mutex> lock(mLinkMutex);
        mCharacteristics.clear();
        mLostWhileConnecting = false;
    }
    std::unique_ptr<IGattLink> link = mMakeLink ? mMakeLink(mAddress, *this) : nullptr;
    if (!link) {
        qWarning().noquote() << "WinBLEDevice::Connect Failed to get Device" << GetName() << ": no link";
        return false;
    }
    const std::optional<bool> opened
        = AwaitStep<bool>(mWaits.mConnectStepMs, [&link](const auto& completion) {
              link->Connect([completion](bool succeeded) { completion->Complete(succeeded); });
          });
    if (!opened.value_or(false)) {
        qWarning().noquote() << "WinBLEDevice::Connect Failed to get Device" << GetName()
                             << (opened ? ": the connection failed" : ": no answer in time");
        return false;
    }
    std::vector<CharacteristicRecord> table;
    if (!DiscoverCharacteristics(*link, table))
        return false;
    if (table.empty())
        return false;
    const bool linked = link->IsConnected();
    if (!linked)
        qWarning().noquote() << "WinBLEDevice::Connect Connection Status ="
                             << "disconnected" << GetName();
    std::lock_guard<std::mutex> lock(mLinkMutex);
    if (!linked || mLostWhileConnecting)
        return false; // the link goes with this scope
    mCharacteristics = std::move(table);
    mLink = std::move(link);
    SetConnected(true);
    return true;
}

bool WinBLEDevice::DiscoverCharacteristics(IGattLink& link, std::vector<CharacteristicRecord>& table)
{
    using ServiceList = std::pair<bool, QVector<QUuid>>;
    const std::optional<ServiceList> services
        = AwaitStep<ServiceList>(mWaits.mConnectStepMs, [&link](const auto& completion) {
              link.DiscoverServices([completion](bool succeeded, const QVector<QUuid>& found) {
                  completion->Complete({ succeeded, found });
              });
          });
    if (!services || !services->first) {
        qWarning().noquote() << "WinBLEDevice::Connect Failed to get Gatt Services" << GetName()
                             << (services ? ": the discovery failed" : ": no answer in time");
        return false;
    }
    if (services->second.isEmpty())
        qWarning().noquote() << "WinBLEDevice::Connect We don't have any GATT services" << GetName();

    using CharacteristicList = std::pair<bool, QVector<IGattLink::Characteristic>>;
    for (const QUuid& service : services->second) {
        if (IsGenericService(service))
            continue;
        const std::optional<CharacteristicList> found
            = AwaitStep<CharacteristicList>(mWaits.mConnectStepMs, [&](const auto& completion) {
                  link.DiscoverCharacteristics(
                      service, [completion](bool succeeded, const QVector<IGattLink::Characteristic>& list) {
                          completion->Complete({ succeeded, list });
                      });
              });
        if (!found || !found->first) {
            qWarning().noquote()
                << "WinBLEDevice::Connect Failed to get Characteristics for Gatt service id ="
                << service.toString() << GetName()
                << (found ? ": the discovery failed" : ": no answer in time");
            return false;
        }
        for (const IGattLink::Characteristic& characteristic : found->second)
            table.push_back({ IdentifierOf(characteristic.mUuid), characteristic.mHandle, false });
    }
    return true;
}

bool WinBLEDevice::Disconnect()
{
    std::unique_ptr<IGattLink> link;
    const bool wasConnected = TakeConnection(link);
    Release(link);
    if (wasConnected)
        RaiseDisconnected(0);
    return true;
}

bool WinBLEDevice::TakeConnection(std::unique_ptr<IGattLink>& link)
{
    std::lock_guard<std::mutex> lock(mLinkMutex);
    if (!IsConnected())
        return false;
    SetConnected(false);
    mCharacteristics.clear();
    link = std::move(mLink);
    return true;
}

void WinBLEDevice::Release(std::unique_ptr<IGattLink>& link)
{
    link.reset();
}

void WinBLEDevice::ReleaseLostLink()
{
    std::unique_ptr<IGattLink> lost;
    {
        std::lock_guard<std::mutex> lock(mLinkMutex);
        lost = std::move(mLostLink);
    }
    Release(lost);
}

bool WinBLEDevice::SetNotifications(quint32 characteristicId, bool on)
{
    ReleaseLostLink();
    int handle = 0;
    // Only the worker, which runs this request, releases a link: a lost one stays alive meanwhile.
    IGattLink* link = nullptr;
    {
        std::lock_guard<std::mutex> lock(mLinkMutex);
        const auto record = std::find_if(mCharacteristics.begin(), mCharacteristics.end(),
            [characteristicId](const CharacteristicRecord& known) { return known.mId == characteristicId; });
        if (record == mCharacteristics.end() || !mLink)
            return true;
        // Value changes count from now on: the first may come before the write completes.
        record->mNotifying = on;
        handle = record->mHandle;
        link = mLink.get();
    }
    const std::optional<bool> written
        = AwaitStep<bool>(mWaits.mDescriptorMs, [link, handle, on](const auto& completion) {
              link->WriteNotifyConfiguration(
                  handle, on, [completion](bool succeeded) { completion->Complete(succeeded); });
          });
    if (written.value_or(false))
        return true;
    qWarning().noquote() << "WinBLEDevice::SetNotifications" << GetName() << "characteristic"
                         << QString::number(characteristicId, 16)
                         << (written ? ": the configuration write failed" : ": no answer in time");
    return false;
}

bool WinBLEDevice::WriteValue(quint32 characteristicId, const quint8* bytes, int count, bool)
{
    if (count < 0 || (count > 0 && !bytes))
        return false;
    std::lock_guard<std::mutex> writing(mWriteMutex);
    ReleaseLostLink();
    int handle = 0;
    IGattLink* link = nullptr; // stays alive as in SetNotifications
    {
        std::lock_guard<std::mutex> lock(mLinkMutex);
        const auto record = std::find_if(mCharacteristics.begin(), mCharacteristics.end(),
            [characteristicId](const CharacteristicRecord& known) { return known.mId == characteristicId; });
        if (record == mCharacteristics.end() || !mLink || !HasEventSink())
            return false;
        handle = record->mHandle;
        link = mLink.get();
    }
    const QByteArray value(reinterpret_cast<const char*>(bytes), count);
    if (!link->ConfirmsWrites()) {
        // Done once the stack has it: waiting for a confirmation that never comes would hold the
        // worker, and the device's answer behind it. A failure it reports later is only logged; the
        // loss of the link reports itself.
        link->WriteWithoutResponse(handle, value, [name = GetName()](IGattLink::WriteStatus status) {
            if (status != IGattLink::WriteStatus::Done)
                qWarning().noquote() << "WinBLEDevice::WriteValue" << name
                                     << ": a write failed after the stack had taken it";
        });
        return true;
    }
    const std::optional<IGattLink::WriteStatus> status
        = AwaitStep<IGattLink::WriteStatus>(mWaits.mWriteMs, [link, handle, &value](const auto& completion) {
              link->WriteWithoutResponse(
                  handle, value, [completion](IGattLink::WriteStatus done) { completion->Complete(done); });
          });
    if (!status) {
        qWarning().noquote() << "WinBLEDevice::WriteValue" << GetName() << ": no completion within"
                             << mWaits.mWriteMs << "ms";
        return false;
    }
    if (*status == IGattLink::WriteStatus::Unreachable) {
        qWarning().noquote() << "WinBLEDevice::WriteValue" << GetName() << ": the device is unreachable";
        RaiseDeviceEvent(1);
        return false;
    }
    return *status == IGattLink::WriteStatus::Done;
}

void WinBLEDevice::OnValueChanged(int handle, const QByteArray& value)
{
    std::lock_guard<std::mutex> forwarding(mNotificationMutex);
    quint32 characteristicId = 0;
    {
        std::lock_guard<std::mutex> lock(mLinkMutex);
        const auto record = std::find_if(mCharacteristics.begin(), mCharacteristics.end(),
            [handle](const CharacteristicRecord& known) { return known.mHandle == handle; });
        if (record == mCharacteristics.end() || !record->mNotifying)
            return;
        characteristicId = record->mId;
    }
    RaiseNotification(characteristicId, reinterpret_cast<const quint8*>(value.constData()), value.size());
}

void WinBLEDevice::OnLinkLost()
{
    {
        std::lock_guard<std::mutex> lock(mLinkMutex);
        if (!IsConnected()) {
            mLostWhileConnecting = true;
            return;
        }
        SetConnected(false);
        mCharacteristics.clear();
        mLostLink = std::move(mLink);
    }
    qWarning().noquote() << "WinBLEDevice : the link to" << GetName() << "was lost";
    RaiseDisconnected(-1);
}
