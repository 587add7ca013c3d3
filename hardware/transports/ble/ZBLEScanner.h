#pragma once
#include "hardware/transports/ble/IBLEScanner.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IBLEDevice;

// The base of the Bluetooth LE scanners of the main program and of the bridge program: the list of
// the devices a scan found, which it owns, looked up by display name, renewed while they are seen and
// dropped when they expire. Routes derive from it and add what starting and stopping a scan means.
// Threading: any thread. mMutex guards the list and the flags. Devices leave the list under the lock
// but are destroyed, and their sinks detached, after it is released, so a device callback may look
// the scanner up while it runs.
class ZBLEScanner : public IBLEScanner
{
public:
    ZBLEScanner();
    // Deletes every device.
    ~ZBLEScanner() override;
    ZBLEScanner(const ZBLEScanner&) = delete;
    ZBLEScanner& operator=(const ZBLEScanner&) = delete;

    // Every device counts as seen now, with no signal samples; the scanning flag is set.
    virtual bool StartScan();
    virtual bool StopScan();
    bool IsScanning() const;
    // Drops the expired devices, then appends one record per device, sorted by name.
    virtual void GetDevices(QVector<BLEDeviceRecord>& records);
    // The first device of that display name, marked in use (so it never expires); none when unknown.
    IBLEDevice* FindDevice(const QString& name);
    // Deletes the devices that expired and are not in use; a connected device counts as seen now.
    void DropExpiredDevices();
    // Detaches the sink of every device that has one.
    void DetachDevices();
    // A running scan stops and is remembered; Resume starts it again.
    void Sleep();
    void Resume();
    // Deletes the device (every device for none).
    void RemoveDevice(IBLEDevice* device);

    void GetDeviceSnapshot(QVector<BLEDeviceRecord>& records) override;
    void ReleaseDevices() override;

protected:
    // Adds the device, the list kept in name order; false (and the device is deleted) when one of
    // that name is known.
    bool AddDevice(std::unique_ptr<IBLEDevice> device);
    // The device of that name, not marked in use; it stays alive while the caller holds it.
    std::shared_ptr<IBLEDevice> LookUpDevice(const QString& name) const;
    // The first device that matches, as above; the match runs under the lock.
    std::shared_ptr<IBLEDevice> LookUpDevice(const std::function<bool(const IBLEDevice&)>& match) const;
    // Deletes every device that matches, from the last to the first.
    void RemoveDevicesIf(const std::function<bool(const IBLEDevice&)>& match);

private:
    using DeviceList = std::vector<std::shared_ptr<IBLEDevice>>;

    void SortedRecords(std::vector<BLEDeviceRecord>& records) const; // under mMutex

    mutable std::mutex mMutex;
    // In name order, names unique.
    DeviceList mDevices;
    bool mScanning = false;
    bool mPaused = false;
};
