/*
 * Keeps one name-ordered list of shared device pointers that listing, lookup and removal all work
 * on. AddDevice sets the order, so listing only copies records out, and each listing first drops
 * what has expired. Methods that remove or detach devices collect them in a local list under
 * mMutex and finish with them after the unlock. The mutex is not recursive, so a method that calls
 * another locking method lets go of it first.
 */
#include "hardware/transports/ble/ZBLEScanner.h"

#include "hardware/transports/ble/IBLEDevice.h"

#include <QDebug>

#include <algorithm>

ZBLEScanner::ZBLEScanner() = default;

ZBLEScanner::~ZBLEScanner()
{
    // None means every device here; the list is emptied by a swap.
    RemoveDevice(nullptr);
}

bool ZBLEScanner::StartScan()
{
    std::lock_guard<std::mutex> lock(mMutex);
    const qint64 now = IBLEDevice::NowMs();
    for (const auto& device : mDevices) {
        // The devices kept from before get a fresh time, so the pause since the last scan does not
        // count against them.
        device->SetLastSeenMs(now);
        device->ClearSignalSamples();
    }
    mScanning = true;
    return true;
}

bool ZBLEScanner::StopScan()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mScanning = false;
    return true;
}

bool ZBLEScanner::IsScanning() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mScanning;
}

void ZBLEScanner::GetDevices(QVector<BLEDeviceRecord>& records)
{
    // Takes mMutex itself, so it has to run before the lock below.
    DropExpiredDevices();
    std::vector<BLEDeviceRecord> sorted;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        SortedRecords(sorted);
    }
    records.reserve(records.size() + int(sorted.size()));
    for (auto& record : sorted)
        records.append(std::move(record));
}

void ZBLEScanner::GetDeviceSnapshot(QVector<BLEDeviceRecord>& records)
{
    // GetDevices appends, so without this a reused vector would keep its old records.
    records.clear();
    GetDevices(records);
}

// Does no sorting: the order is that of mDevices. The caller holds mMutex.
void ZBLEScanner::SortedRecords(std::vector<BLEDeviceRecord>& records) const
{
    records.reserve(mDevices.size());
    for (const auto& device : mDevices) {
        BLEDeviceRecord record;
        record.mName = device->GetName();
        record.mDeviceType = device->GetDeviceType();
        record.mSubType = device->GetSubType();
        record.mSignalStrength = device->GetSignalStrength();
        record.mConnected = device->IsConnected();
        record.mAttached = device->HasEventSink();
        record.mVariantFlag = device->GetVariantFlag();
        record.mStatusByte = device->GetStatusByte();
        records.push_back(std::move(record));
    }
}

IBLEDevice* ZBLEScanner::FindDevice(const QString& name)
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (const auto& device : mDevices) {
        if (device->GetName() == name) {
            // Marked under the same lock as the lookup, so DropExpiredDevices cannot take the
            // device in between. The mark holds off expiry only; RemoveDevice and RemoveDevicesIf
            // do not look at it.
            device->SetInUse(true);
            return device.get();
        }
    }
    return nullptr;
}

std::shared_ptr<IBLEDevice> ZBLEScanner::LookUpDevice(const QString& name) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (const auto& device : mDevices) {
        if (device->GetName() == name)
            return device;
    }
    return nullptr;
}

std::shared_ptr<IBLEDevice> ZBLEScanner::LookUpDevice(
    const std::function<bool(const IBLEDevice&)>& match) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (const auto& device : mDevices) {
        if (match(*device))
            return device;
    }
    return nullptr;
}

void ZBLEScanner::RemoveDevicesIf(const std::function<bool(const IBLEDevice&)>& match)
{
    // Declared outside the locked block, so the devices it takes over are let go after the unlock.
    DeviceList removed;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Walks backwards so that erasing skips nothing. With A, B, C and B matching, erase
        // returns the place of C and the next step down reaches A.
        for (auto it = mDevices.end(); it != mDevices.begin();) {
            --it;
            if (match(**it)) {
                removed.push_back(std::move(*it));
                it = mDevices.erase(it);
            }
        }
    }
}

bool ZBLEScanner::AddDevice(std::unique_ptr<IBLEDevice> device)
{
    // Declared before the lock, so a refused duplicate is destroyed after the unlock. The device
    // must not be null, as its name is read below.
    std::shared_ptr<IBLEDevice> added(std::move(device));
    std::lock_guard<std::mutex> lock(mMutex);
    // In name order, so that the records come out sorted without a sort at every listing.
    const auto at = std::lower_bound(mDevices.begin(), mDevices.end(), added->GetName(),
        [](const std::shared_ptr<IBLEDevice>& known, const QString& name) {
            return known->GetName() < name;
        });
    // The search gives the first name not less than the new one. With A and C known, B goes in
    // before C, while a second C meets its equal here and is refused.
    if (at != mDevices.end() && (*at)->GetName() == added->GetName())
        return false;
    mDevices.insert(at, std::move(added));
    return true;
}

void ZBLEScanner::DropExpiredDevices()
{
    DeviceList expired;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const qint64 now = IBLEDevice::NowMs();
        for (auto it = mDevices.end(); it != mDevices.begin();) {
            --it;
            IBLEDevice& device = **it;
            // An expired device that is in use stays and goes on to the next test, where it is
            // renewed if connected.
            if (device.IsExpired(now) && !device.IsInUse()) {
                expired.push_back(std::move(*it));
                it = mDevices.erase(it);
            } else if (device.IsConnected()) {
                device.SetLastSeenMs(now);
            }
        }
    }
}

void ZBLEScanner::DetachDevices()
{
    // Holds shared pointers, so a device removed from the list meanwhile stays alive until its
    // sink is detached.
    DeviceList attached;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& device : mDevices) {
            if (device->HasEventSink())
                attached.push_back(device);
        }
    }
    for (const auto& device : attached)
        device->SetEventSink(nullptr);
}

void ZBLEScanner::ReleaseDevices()
{
    DeviceList handedOut;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& device : mDevices) {
            if (device->IsInUse() || device->HasEventSink()) {
                // The device stays in the list, but from here on it can expire again.
                device->SetInUse(false);
                handedOut.push_back(device);
            }
        }
    }
    for (const auto& device : handedOut)
        device->SetEventSink(nullptr);
}

void ZBLEScanner::Sleep()
{
    qDebug() << "OrvikBLE ZBLEScanner::Sleep";
    bool scanning = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        scanning = mScanning;
        // Set only when a scan runs, so a second Sleep in a row leaves the flag of the first for
        // Resume.
        if (scanning)
            mPaused = true;
    }
    if (scanning)
        StopScan();
}

void ZBLEScanner::Resume()
{
    qDebug() << "OrvikBLE ZBLEScanner::Resume";
    bool paused = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        paused = mPaused;
        // Cleared on reading, so a second Resume does not start another scan.
        mPaused = false;
    }
    if (paused)
        StartScan();
}

void ZBLEScanner::RemoveDevice(IBLEDevice* device)
{
    DeviceList removed;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!device) {
            removed.swap(mDevices);
        } else {
            // Compares addresses only, so a pointer that is not in the list is never followed.
            const auto it = std::find_if(mDevices.begin(), mDevices.end(),
                [device](const std::shared_ptr<IBLEDevice>& known) { return known.get() == device; });
            if (it == mDevices.end())
                return;
            removed.push_back(std::move(*it));
            mDevices.erase(it);
        }
    }
}
