#include "framework/avdevices/AVDeviceHandle.h"

AVDeviceHandle::AVDeviceHandle(const QCameraInfo& camera)
    : mKind(Kind::Camera)
    , mCamera(camera)
{
}

AVDeviceHandle::AVDeviceHandle(const QAudioDeviceInfo& audio, QAudio::Mode mode)
    : mKind(mode == QAudio::AudioInput ? Kind::AudioInput : Kind::AudioOutput)
    , mAudio(audio)
{
}

QString AVDeviceHandle::GetDevicePath() const
{
    return mKind == Kind::Camera ? mCamera.deviceName() : mAudio.deviceName();
}

QString AVDeviceHandle::GetFriendlyName() const
{
    // Audio devices have no separate description; their name is what the system shows.
    return mKind == Kind::Camera ? mCamera.description() : mAudio.deviceName();
}
