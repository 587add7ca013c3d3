#pragma once
#include "hardware/transports/ble/IBLEDeviceEvents.h"

#include <QByteArray>
#include <QVector>

#include <condition_variable>
#include <mutex>
#include <thread>

class IBLEDevice;

// A device sink for tests: records every callback with the thread it came on, and can hold a
// notification inside its callback until the test lets it go, or detach itself on a callback.
// Any thread; waits are bounded in real time.
class RecordingBLESink : public IBLEDeviceEvents
{
public:
    enum class Kind { Notification, DeviceEvent, Error, Connected, Disconnected };
    struct Event
    {
        Kind mKind = Kind::Notification;
        quint32 mCharacteristicId = 0;
        QByteArray mBytes;
        int mFirst = 0; // event value, first error code or disconnect code
        int mSecond = 0;
        std::thread::id mThread;
    };

    static constexpr int DefaultWaitMs = 5000;

    ~RecordingBLESink() override;

    QVector<Event> Events() const;
    int Count(Kind kind) const;
    bool WaitForCount(Kind kind, int count, int timeoutMs = DefaultWaitMs) const;

    // Notifications stay inside their callback until ReleaseHeld (or the sink goes).
    void HoldNotifications(bool hold);
    bool WaitUntilHolding(int timeoutMs = DefaultWaitMs) const;
    void ReleaseHeld();
    // The sink detaches itself from the device inside its OnDisconnected.
    void DetachOnDisconnect(IBLEDevice* device);

    void OnNotification(quint32 characteristicId, const quint8* bytes, int count) override;
    void OnDeviceEvent(int value) override;
    void OnError(int firstCode, int secondCode) override;
    void OnConnected() override;
    void OnDisconnected(int code) override;

private:
    void Record(Kind kind, quint32 characteristicId = 0, const QByteArray& bytes = QByteArray(),
        int first = 0, int second = 0);

    mutable std::mutex mMutex;
    mutable std::condition_variable mChanged;
    QVector<Event> mEvents;
    bool mHold = false;
    int mHolding = 0;
    IBLEDevice* mDetachOnDisconnect = nullptr;
};
