#include "hardware/transports/ble/IBLEDevice.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/ble/IBLEDeviceEvents.h"

#include <algorithm>

IBLEDevice::IBLEDevice(
    const QString& name, qint32 deviceType, qint32 subType, bool variantFlag, qint64 expiryMs)
    : mName(name)
    , mDeviceType(deviceType)
    , mSubType(subType)
    , mVariantFlag(variantFlag)
    , mLastSeenMs(NowMs())
    , mExpiryMs(expiryMs)
{
}

IBLEDevice::~IBLEDevice()
{
    SetEventSink(nullptr);
}

qint64 IBLEDevice::NowMs()
{
    return ZTimeSource::NowNs() / 1000000;
}

bool IBLEDevice::IsConnected() const
{
    return mConnected.load();
}

bool IBLEDevice::IsExpired(qint64 nowMs) const
{
    return !IsConnected() && nowMs - GetLastSeenMs() > mExpiryMs;
}

qint32 IBLEDevice::GetSignalStrength() const
{
    std::lock_guard<std::mutex> lock(mSampleMutex);
    if (mSamples.isEmpty())
        return NoSignalStrength;
    qint64 sum = 0;
    for (qint32 sample : mSamples)
        sum += sample;
    return qint32(qRound(double(sum) / mSamples.size()));
}

qint32 IBLEDevice::GetLastSignalStrength() const
{
    std::lock_guard<std::mutex> lock(mSampleMutex);
    return mSamples.isEmpty() ? NoSignalStrength : mSamples.last();
}

void IBLEDevice::AddSignalSample(qint32 strength, bool renewLastSeen)
{
    {
        std::lock_guard<std::mutex> lock(mSampleMutex);
        if (mSamples.size() == MaxSignalSamples)
            mSamples.removeFirst();
        mSamples.append(std::clamp(strength, WeakestSignal, StrongestSignal));
    }
    if (renewLastSeen)
        SetLastSeenMs(NowMs());
}

int IBLEDevice::GetSignalSampleCount() const
{
    std::lock_guard<std::mutex> lock(mSampleMutex);
    return mSamples.size();
}

void IBLEDevice::ClearSignalSamples()
{
    std::lock_guard<std::mutex> lock(mSampleMutex);
    mSamples.clear();
}

bool IBLEDevice::WaitForConnection(int timeoutMs)
{
    return IsConnected() || Connect(timeoutMs);
}

void IBLEDevice::SetEventSink(IBLEDeviceEvents* sink)
{
    std::unique_lock<std::mutex> lock(mSinkMutex);
    IBLEDeviceEvents* previous = mSink;
    if (previous == sink)
        return;
    mSink = sink;
    // A callback that detaches its own sink must not wait for itself; the sink is busy in that
    // callback anyway, so it is not destroyed before the callback returns.
    if (!previous || IsDeliveringHere())
        return;
    mDeliveryEnded.wait(lock, [&] { return !IsDeliveringTo(previous); });
}

bool IBLEDevice::HasEventSink() const
{
    std::lock_guard<std::mutex> lock(mSinkMutex);
    return mSink != nullptr;
}

bool IBLEDevice::IsDeliveringHere() const
{
    const std::thread::id here = std::this_thread::get_id();
    return std::any_of(mDeliveries.begin(), mDeliveries.end(),
        [here](const Delivery& delivery) { return delivery.mThread == here; });
}

bool IBLEDevice::IsDeliveringTo(const IBLEDeviceEvents* sink) const
{
    return std::any_of(mDeliveries.begin(), mDeliveries.end(),
        [sink](const Delivery& delivery) { return delivery.mSink == sink; });
}

template <typename Call> void IBLEDevice::Deliver(const Call& call)
{
    IBLEDeviceEvents* sink = nullptr;
    {
        std::lock_guard<std::mutex> lock(mSinkMutex);
        if (!mSink)
            return;
        sink = mSink;
        mDeliveries.push_back({ std::this_thread::get_id(), sink });
    }
    // Ends the delivery also when the sink throws.
    struct DeliveryEnd
    {
        IBLEDevice& mDevice;
        ~DeliveryEnd()
        {
            std::lock_guard<std::mutex> lock(mDevice.mSinkMutex);
            auto& deliveries = mDevice.mDeliveries;
            const std::thread::id here = std::this_thread::get_id();
            // The latest delivery of this thread is the one ending: deliveries nest on one thread.
            const auto it = std::find_if(deliveries.rbegin(), deliveries.rend(),
                [here](const Delivery& delivery) { return delivery.mThread == here; });
            deliveries.erase(std::next(it).base());
            mDevice.mDeliveryEnded.notify_all();
        }
    } end { *this };
    call(*sink);
}

void IBLEDevice::RaiseNotification(quint32 characteristicId, const quint8* bytes, int count)
{
    Deliver([&](IBLEDeviceEvents& sink) { sink.OnNotification(characteristicId, bytes, count); });
}

void IBLEDevice::RaiseDeviceEvent(int value)
{
    Deliver([&](IBLEDeviceEvents& sink) { sink.OnDeviceEvent(value); });
}

void IBLEDevice::RaiseError(int firstCode, int secondCode)
{
    Deliver([&](IBLEDeviceEvents& sink) { sink.OnError(firstCode, secondCode); });
}

void IBLEDevice::RaiseConnected()
{
    Deliver([](IBLEDeviceEvents& sink) { sink.OnConnected(); });
}

void IBLEDevice::RaiseDisconnected(int code)
{
    Deliver([&](IBLEDeviceEvents& sink) { sink.OnDisconnected(code); });
}
