#include "tests/support/video/ScriptedAudioInput.h"

#include "tests/support/video/ScriptedSoundSystem.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

// What a pull-mode reader reads: the delivered bytes not read yet, announced as they come.
class ScriptedAudioInput::PullDevice : public QIODevice
{
public:
    PullDevice() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

    void Add(const QByteArray& bytes)
    {
        mPending.append(bytes);
        emit readyRead();
    }
    qint64 Pending() const { return mPending.size(); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return mPending.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(mPending.size()));
        std::memcpy(data, mPending.constData(), size_t(count));
        mPending.remove(0, int(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray mPending;
};

ScriptedAudioInput::ScriptedAudioInput(const QString& deviceName)
    : mDeviceName(deviceName)
{
    ScriptedSoundSystem::Register(this);
}

ScriptedAudioInput::~ScriptedAudioInput()
{
    ScriptedSoundSystem::Unregister(this);
}

bool ScriptedAudioInput::Deliver(const QByteArray& bytes)
{
    if (mState != QAudio::ActiveState && mState != QAudio::IdleState)
        return false;
    mDeliveredBytes += bytes.size();
    if (mPullDevice) {
        mPullDevice->Add(bytes);
        return true;
    }
    return mPushDevice && mPushDevice->write(bytes) == bytes.size();
}

void ScriptedAudioInput::start(QIODevice* device)
{
    mPullDevice.reset();
    mPushDevice = device;
    mDeliveredBytes = 0;
    ++mStarts;
    SetState(QAudio::ActiveState);
}

QIODevice* ScriptedAudioInput::start()
{
    mPushDevice = nullptr;
    mPullDevice = std::make_unique<PullDevice>();
    mDeliveredBytes = 0;
    ++mStarts;
    SetState(QAudio::ActiveState);
    return mPullDevice.get();
}

void ScriptedAudioInput::stop()
{
    mPushDevice = nullptr;
    mPullDevice.reset();
    SetState(QAudio::StoppedState);
}

void ScriptedAudioInput::reset()
{
    stop();
}

void ScriptedAudioInput::suspend()
{
    if (mState == QAudio::ActiveState || mState == QAudio::IdleState)
        SetState(QAudio::SuspendedState);
}

void ScriptedAudioInput::resume()
{
    if (mState == QAudio::SuspendedState)
        SetState(QAudio::ActiveState);
}

int ScriptedAudioInput::bytesReady() const
{
    return mPullDevice ? int(mPullDevice->Pending()) : 0;
}

qint64 ScriptedAudioInput::processedUSecs() const
{
    const int frameBytes = mFormat.bytesPerFrame();
    if (frameBytes <= 0 || mFormat.sampleRate() <= 0)
        return 0;
    return mDeliveredBytes / frameBytes * 1000000 / mFormat.sampleRate();
}

void ScriptedAudioInput::SetState(QAudio::State state)
{
    if (state == mState)
        return;
    mState = state;
    emit stateChanged(state);
}
