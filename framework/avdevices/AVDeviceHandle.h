#pragma once
#include <QAudio>
#include <QAudioDeviceInfo>
#include <QCameraInfo>

// The system's description of one capture device, camera or audio, shared by every record that
// names the device. Immutable after construction, so any thread may read it.
class AVDeviceHandle
{
public:
    enum class Kind { Camera, AudioInput, AudioOutput };

    explicit AVDeviceHandle(const QCameraInfo& camera);
    AVDeviceHandle(const QAudioDeviceInfo& audio, QAudio::Mode mode);

    Kind GetKind() const { return mKind; }
    const QCameraInfo& GetCamera() const { return mCamera; }
    const QAudioDeviceInfo& GetAudioDevice() const { return mAudio; }
    // The system's identifier of the device.
    QString GetDevicePath() const;
    // The device's name as the system shows it.
    QString GetFriendlyName() const;

private:
    Kind mKind;
    QCameraInfo mCamera;
    QAudioDeviceInfo mAudio;
};
