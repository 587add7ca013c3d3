#pragma once
#include "hardware/transports/ble/ZBLEScanner.h"

#include <QSet>
#include <QString>

#include <atomic>
#include <mutex>

class SimulatedBLEDevice;

// A scanner with scripted advertisements: while it scans, an advertised name that the name classifier
// takes becomes a SimulatedBLEDevice, and a known one is renewed (seen now, one more signal sample).
// Threading as ZBLEScanner.
class SimulatedBLEScanner : public ZBLEScanner
{
public:
    static constexpr qint64 DefaultExpiryMs = 15000;

    explicit SimulatedBLEScanner(qint64 expiryMs = DefaultExpiryMs);

    // False when not scanning or the classifier refuses the name.
    bool Advertise(const QString& name, qint32 signalStrength, quint8 statusByte = 0);
    // The device of that name, not marked in use; none when unknown.
    SimulatedBLEDevice* Device(const QString& name) const;

    // What the next starts answer (true at first).
    void SetStartResult(bool result);
    int GetStartCount() const { return mStartCount.load(); }
    int GetStopCount() const { return mStopCount.load(); }

    bool StartScan() override;
    bool StopScan() override;

    // Marks the device of that name to be connected by the hardware manager, or no longer: the
    // snapshots say so.
    void MarkToBeConnected(const QString& name, bool toBeConnected = true);
    // The base's snapshot with the marks; counted.
    void GetDeviceSnapshot(QVector<BLEDeviceRecord>& records) override;
    int GetSnapshotCount() const { return mSnapshotCount.load(); }

private:
    const qint64 mExpiryMs;
    std::atomic<bool> mStartResult { true };
    std::atomic<int> mStartCount { 0 };
    std::atomic<int> mStopCount { 0 };
    std::atomic<int> mSnapshotCount { 0 };
    mutable std::mutex mMarkMutex;
    QSet<QString> mToBeConnected; // under mMarkMutex
};
