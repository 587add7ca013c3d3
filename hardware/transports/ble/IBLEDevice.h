#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class IBLEDeviceEvents;

// One Bluetooth LE device as a scanner knows it; the base of the devices of every route and of the
// bridge program. The scanner owns it; whoever finds it (FindDevice marks it in use) drives it through
// the virtual operations and hears from it through the attached sink, which it does not own.
// Threading: any thread may call any operation. Name, type, sub-type, variant flag and expiry are
// fixed at construction; the flags, the status byte and the last-seen time are atomic; the signal
// samples have their own mutex. Callbacks reach the sink on the transport's thread through the Raise
// operations, under the sink mutex only while the sink is taken. SetEventSink does not return while a
// delivery to the sink it replaces runs on another thread (unless it is called from within a
// delivery), so a detached sink may be destroyed at once.
class IBLEDevice
{
public:
    static constexpr qint32 NoSignalStrength = -64;
    // Samples outside the radio's range are clamped to it; only the latest few count.
    static constexpr qint32 WeakestSignal = -127;
    static constexpr qint32 StrongestSignal = 20;
    static constexpr int MaxSignalSamples = 10;

    IBLEDevice(const QString& name, qint32 deviceType, qint32 subType, bool variantFlag, qint64 expiryMs);
    // Detaches the sink first, so that nothing is reported from a device going away.
    virtual ~IBLEDevice();
    IBLEDevice(const IBLEDevice&) = delete;
    IBLEDevice& operator=(const IBLEDevice&) = delete;

    virtual bool Connect(int timeoutMs) = 0;
    virtual bool Disconnect() = 0;
    virtual bool IsConnected() const;
    // Not connected, and more than the expiry interval since it was last seen.
    virtual bool IsExpired(qint64 nowMs) const;
    virtual bool SetNotifications(quint32 characteristicId, bool on) = 0;
    // Mean of the recent samples; NoSignalStrength without any.
    virtual qint32 GetSignalStrength() const;
    // The latest sample; NoSignalStrength without any.
    virtual qint32 GetLastSignalStrength() const;
    // With renewLastSeen the device also counts as seen now.
    virtual void AddSignalSample(qint32 strength, bool renewLastSeen);
    virtual int GetSignalSampleCount() const;
    virtual void ClearSignalSamples();
    virtual bool WriteValue(quint32 characteristicId, const quint8* bytes, int count, bool withResponse) = 0;
    // Connected within the time, connecting when it is not.
    virtual bool WaitForConnection(int timeoutMs);

    // The name under which the interfaces switch notifications.
    bool EnableNotifications(quint32 characteristicId, bool on)
    {
        return SetNotifications(characteristicId, on);
    }

    const QString& GetName() const { return mName; }
    qint32 GetDeviceType() const { return mDeviceType; }
    qint32 GetSubType() const { return mSubType; }
    bool GetVariantFlag() const { return mVariantFlag; }
    qint64 GetExpiryMs() const { return mExpiryMs; }
    qint64 GetLastSeenMs() const { return mLastSeenMs.load(); }
    void SetLastSeenMs(qint64 nowMs) { mLastSeenMs.store(nowMs); }
    bool IsInUse() const { return mInUse.load(); }
    void SetInUse(bool inUse) { mInUse.store(inUse); }
    // The status byte of the device's advertisement; the interface clears it when logging stops.
    quint8 GetStatusByte() const { return mStatusByte.load(); }
    void SetStatusByte(quint8 status) { mStatusByte.store(status); }
    void ClearStatusByte() { mStatusByte.store(0); }

    // Attaches the sink; none detaches it.
    void SetEventSink(IBLEDeviceEvents* sink);
    bool HasEventSink() const;

    // Milliseconds of the time source, the clock of last-seen times and expiries.
    static qint64 NowMs();

protected:
    void SetConnected(bool connected) { mConnected.store(connected); }

    void RaiseNotification(quint32 characteristicId, const quint8* bytes, int count);
    void RaiseDeviceEvent(int value);
    void RaiseError(int firstCode, int secondCode);
    void RaiseConnected();
    void RaiseDisconnected(int code);

private:
    struct Delivery
    {
        std::thread::id mThread;
        IBLEDeviceEvents* mSink;
    };

    template <typename Call> void Deliver(const Call& call);
    // Under mSinkMutex.
    bool IsDeliveringHere() const;
    bool IsDeliveringTo(const IBLEDeviceEvents* sink) const;

    const QString mName; // the key of every lookup
    const qint32 mDeviceType;
    const qint32 mSubType;
    const bool mVariantFlag;
    mutable std::mutex mSampleMutex;
    QVector<qint32> mSamples; // oldest first
    std::atomic<qint64> mLastSeenMs;
    const qint64 mExpiryMs;
    std::atomic<bool> mConnected { false };
    std::atomic<bool> mInUse { false };
    mutable std::mutex mSinkMutex;
    std::condition_variable mDeliveryEnded;
    IBLEDeviceEvents* mSink = nullptr; // not owned
    std::vector<Delivery> mDeliveries; // running now
    std::atomic<quint8> mStatusByte { 0 };
};
