#include "tests/support/ble/SimulatedBLEScanner.h"

#include "hardware/transports/ble/ProccesName.h"
#include "tests/support/ble/SimulatedBLEDevice.h"

SimulatedBLEScanner::SimulatedBLEScanner(qint64 expiryMs)
    : mExpiryMs(expiryMs)
{
}

bool SimulatedBLEScanner::Advertise(const QString& name, qint32 signalStrength, quint8 statusByte)
{
    if (!IsScanning())
        return false;
    QString displayName;
    qint32 type = 0;
    qint32 subType = 0;
    bool variant = false;
    if (!ProccesName(name, displayName, type, subType, variant))
        return false;
    std::shared_ptr<IBLEDevice> device = LookUpDevice(displayName);
    if (!device) {
        auto created = std::make_unique<SimulatedBLEDevice>(displayName, type, subType, variant, mExpiryMs);
        AddDevice(std::move(created));
        device = LookUpDevice(displayName);
        if (!device)
            return false; // removed meanwhile by another thread
    }
    device->AddSignalSample(signalStrength, true);
    device->SetStatusByte(statusByte);
    return true;
}

SimulatedBLEDevice* SimulatedBLEScanner::Device(const QString& name) const
{
    return static_cast<SimulatedBLEDevice*>(LookUpDevice(name).get());
}

void SimulatedBLEScanner::SetStartResult(bool result)
{
    mStartResult.store(result);
}

bool SimulatedBLEScanner::StartScan()
{
    ++mStartCount;
    if (!mStartResult.load())
        return false;
    return ZBLEScanner::StartScan();
}

bool SimulatedBLEScanner::StopScan()
{
    ++mStopCount;
    return ZBLEScanner::StopScan();
}

void SimulatedBLEScanner::MarkToBeConnected(const QString& name, bool toBeConnected)
{
    std::lock_guard<std::mutex> lock(mMarkMutex);
    if (toBeConnected)
        mToBeConnected.insert(name);
    else
        mToBeConnected.remove(name);
}

void SimulatedBLEScanner::GetDeviceSnapshot(QVector<BLEDeviceRecord>& records)
{
    ZBLEScanner::GetDeviceSnapshot(records);
    ++mSnapshotCount;
    std::lock_guard<std::mutex> lock(mMarkMutex);
    for (BLEDeviceRecord& record : records)
        record.mToBeConnected = mToBeConnected.contains(record.mName);
}
