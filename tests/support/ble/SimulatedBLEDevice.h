#pragma once
#include "hardware/transports/ble/IBLEDevice.h"
#include "tests/support/ble/SimulatedDeviceThread.h"

#include <QByteArray>
#include <QSet>
#include <QVector>

#include <functional>
#include <mutex>

// A scripted Bluetooth LE device: it has characteristics, connects as scripted (at once or after a
// chosen delay on the time source, failing, or hanging for the whole time-out), records what is written to
// it, and sends its notifications and link losses from a thread of its own, as a transport does. Threading:
// any thread; scripting and the device operations take mMutex; callbacks run on the device's thread (a
// Disconnect runs its callback there too and waits for it, unless it is called from that thread).
class SimulatedBLEDevice : public IBLEDevice
{
public:
    enum class ConnectOutcome { Succeed, Fail, Hang };
    // Hears every accepted write, on the writer's thread, after it is recorded.
    using WriteListener = std::function<void(quint32 characteristicId, const QByteArray& bytes)>;
    struct WriteRecord
    {
        quint32 mCharacteristicId = 0;
        QByteArray mBytes;
        bool mWithResponse = false;
    };

    SimulatedBLEDevice(
        const QString& name, qint32 deviceType, qint32 subType, bool variantFlag, qint64 expiryMs);
    // Ends the device's thread first, so no callback outlives the device.
    ~SimulatedBLEDevice() override;

    void SetConnectOutcome(ConnectOutcome outcome);
    // A connection that succeeds answers only after this long on the time source; one that takes
    // longer than its time-out fails when the time-out ends.
    void SetConnectDelayMs(int delayMs);
    void AddCharacteristic(quint32 characteristicId);
    // None removes it; does not return while the one it replaces runs on another thread.
    void SetWriteListener(WriteListener listener);
    // From the device's thread: the notification reaches the sink when connected and switched on.
    void Notify(quint32 characteristicId, const QByteArray& bytes);
    // From the device's thread: the link ends as a lost one (OnDisconnected -1) when connected.
    void LoseLink();
    // True once everything sent from the device's thread so far has been delivered.
    bool WaitUntilDelivered(int timeoutMs = 5000);

    QVector<WriteRecord> Writes() const;
    bool AreNotificationsOn(quint32 characteristicId) const;
    int GetConnectCount() const;

    bool Connect(int timeoutMs) override;
    bool Disconnect() override;
    bool SetNotifications(quint32 characteristicId, bool on) override;
    bool WriteValue(quint32 characteristicId, const quint8* bytes, int count, bool withResponse) override;

private:
    mutable std::mutex mMutex;
    ConnectOutcome mOutcome = ConnectOutcome::Succeed;
    int mConnectDelayMs = 0;
    QSet<quint32> mCharacteristics;
    QSet<quint32> mNotifying;
    QVector<WriteRecord> mWrites;
    int mConnectCount = 0;
    std::recursive_mutex mListenerMutex; // held while the listener runs
    WriteListener mWriteListener;
    // Last: its destructor runs what is queued while the rest still exists.
    SimulatedDeviceThread mThread;
};
