#include "tests/support/ble/SimulatedBLEDevice.h"

#include "framework/core/timing/ZTimeSource.h"

SimulatedBLEDevice::SimulatedBLEDevice(
    const QString& name, qint32 deviceType, qint32 subType, bool variantFlag, qint64 expiryMs)
    : IBLEDevice(name, deviceType, subType, variantFlag, expiryMs)
{
}

SimulatedBLEDevice::~SimulatedBLEDevice()
{
    mThread.End();
    SetEventSink(nullptr);
}

bool SimulatedBLEDevice::WaitUntilDelivered(int timeoutMs)
{
    return mThread.WaitUntilDelivered(timeoutMs);
}

void SimulatedBLEDevice::SetConnectOutcome(ConnectOutcome outcome)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOutcome = outcome;
}

void SimulatedBLEDevice::AddCharacteristic(quint32 characteristicId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCharacteristics.insert(characteristicId);
}

void SimulatedBLEDevice::Notify(quint32 characteristicId, const QByteArray& bytes)
{
    mThread.Post([this, characteristicId, bytes] {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (!IsConnected() || !mNotifying.contains(characteristicId))
                return;
        }
        RaiseNotification(characteristicId, reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
    });
}

void SimulatedBLEDevice::LoseLink()
{
    mThread.Post([this] {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (!IsConnected())
                return;
            SetConnected(false);
            mNotifying.clear();
        }
        RaiseDisconnected(-1);
    });
}

QVector<SimulatedBLEDevice::WriteRecord> SimulatedBLEDevice::Writes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mWrites;
}

bool SimulatedBLEDevice::AreNotificationsOn(quint32 characteristicId) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mNotifying.contains(characteristicId);
}

int SimulatedBLEDevice::GetConnectCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mConnectCount;
}

void SimulatedBLEDevice::SetConnectDelayMs(int delayMs)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mConnectDelayMs = qMax(0, delayMs);
}

bool SimulatedBLEDevice::Connect(int timeoutMs)
{
    ConnectOutcome outcome;
    int delayMs = 0;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mConnectCount;
        if (IsConnected())
            return true;
        outcome = mOutcome;
        delayMs = mConnectDelayMs;
        if (outcome == ConnectOutcome::Succeed && delayMs == 0)
            SetConnected(true);
    }
    if (outcome == ConnectOutcome::Hang) {
        ZTimeSource::SleepMs(quint32(qMax(0, timeoutMs)));
        return false;
    }
    if (outcome != ConnectOutcome::Succeed)
        return false;
    if (delayMs == 0)
        return true;
    const bool inTime = delayMs <= qMax(0, timeoutMs);
    ZTimeSource::SleepMs(quint32(inTime ? delayMs : qMax(0, timeoutMs)));
    if (!inTime)
        return false;
    std::lock_guard<std::mutex> lock(mMutex);
    SetConnected(true);
    return true;
}

bool SimulatedBLEDevice::Disconnect()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!IsConnected())
            return true;
        SetConnected(false);
        mNotifying.clear();
    }
    const bool onDeviceThread = mThread.IsCurrent();
    if (onDeviceThread) {
        RaiseDisconnected(0);
        return true;
    }
    mThread.Post([this] { RaiseDisconnected(0); });
    WaitUntilDelivered();
    return true;
}

bool SimulatedBLEDevice::SetNotifications(quint32 characteristicId, bool on)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!IsConnected() || !mCharacteristics.contains(characteristicId))
        return false;
    if (on)
        mNotifying.insert(characteristicId);
    else
        mNotifying.remove(characteristicId);
    return true;
}

bool SimulatedBLEDevice::WriteValue(
    quint32 characteristicId, const quint8* bytes, int count, bool withResponse)
{
    if (count < 0 || (count > 0 && !bytes))
        return false;
    const QByteArray written(reinterpret_cast<const char*>(bytes), count);
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!IsConnected() || !mCharacteristics.contains(characteristicId))
            return false;
        mWrites.append({ characteristicId, written, withResponse });
    }
    std::lock_guard<std::recursive_mutex> listening(mListenerMutex);
    if (mWriteListener)
        mWriteListener(characteristicId, written);
    return true;
}

void SimulatedBLEDevice::SetWriteListener(WriteListener listener)
{
    std::lock_guard<std::recursive_mutex> listening(mListenerMutex);
    mWriteListener = std::move(listener);
}
