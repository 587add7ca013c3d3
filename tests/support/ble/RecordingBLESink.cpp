#include "tests/support/ble/RecordingBLESink.h"

#include "hardware/transports/ble/IBLEDevice.h"

#include <chrono>

RecordingBLESink::~RecordingBLESink()
{
    ReleaseHeld();
}

QVector<RecordingBLESink::Event> RecordingBLESink::Events() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEvents;
}

int RecordingBLESink::Count(Kind kind) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return int(std::count_if(
        mEvents.begin(), mEvents.end(), [kind](const Event& event) { return event.mKind == kind; }));
}

bool RecordingBLESink::WaitForCount(Kind kind, int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mMutex);
    return mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::count_if(mEvents.begin(), mEvents.end(), [kind](const Event& event) {
            return event.mKind == kind;
        }) >= count;
    });
}

void RecordingBLESink::HoldNotifications(bool hold)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHold = hold;
    mChanged.notify_all();
}

bool RecordingBLESink::WaitUntilHolding(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mMutex);
    return mChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return mHolding > 0; });
}

void RecordingBLESink::ReleaseHeld()
{
    HoldNotifications(false);
}

void RecordingBLESink::DetachOnDisconnect(IBLEDevice* device)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mDetachOnDisconnect = device;
}

void RecordingBLESink::Record(
    Kind kind, quint32 characteristicId, const QByteArray& bytes, int first, int second)
{
    Event event;
    event.mKind = kind;
    event.mCharacteristicId = characteristicId;
    event.mBytes = bytes;
    event.mFirst = first;
    event.mSecond = second;
    event.mThread = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(mMutex);
    mEvents.append(std::move(event));
    mChanged.notify_all();
}

void RecordingBLESink::OnNotification(quint32 characteristicId, const quint8* bytes, int count)
{
    Record(Kind::Notification, characteristicId, QByteArray(reinterpret_cast<const char*>(bytes), count));
    std::unique_lock<std::mutex> lock(mMutex);
    ++mHolding;
    mChanged.notify_all();
    mChanged.wait(lock, [this] { return !mHold; });
    --mHolding;
}

void RecordingBLESink::OnDeviceEvent(int value)
{
    Record(Kind::DeviceEvent, 0, {}, value);
}

void RecordingBLESink::OnError(int firstCode, int secondCode)
{
    Record(Kind::Error, 0, {}, firstCode, secondCode);
}

void RecordingBLESink::OnConnected()
{
    Record(Kind::Connected);
}

void RecordingBLESink::OnDisconnected(int code)
{
    Record(Kind::Disconnected, 0, {}, code);
    IBLEDevice* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        device = mDetachOnDisconnect;
    }
    if (device)
        device->SetEventSink(nullptr);
}
