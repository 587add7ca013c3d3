#pragma once
#include "video/services/MediaRecorderState.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace OrvikVideo {

class IAVDeviceEnumerator;
class ZMediaRecorder;

// A snapshot of a recorder's common settings (devices, mode, capture file, volume and muting),
// taken before the recorder is replaced and given to the new one. The current state is not kept.
class MRecorderMemento
{
public:
    virtual ~MRecorderMemento();
    // Writes the fields back; volume and muting through the recorder's setters, so its signals follow.
    virtual void Restore(ZMediaRecorder& recorder) const;

    int mBackend = 6;
    IAVDeviceEnumerator* mEnumerator = nullptr;
    MediaRecorderState::Enum mPreviousState = MediaRecorderState::Disconnected;
    int mMode = 0;
    bool mConnected = false;
    bool mKeepActive = false;
    bool mWantPreview = true;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mACompressionID;
    QUuid mVCompressionID;
    QString mCaptureFileName;
    int mFileKind = 0;
    int mAutoNumberCount = 0;
    bool mAutoNumberEnabled = false;
    int mVolume = 100;
    bool mMuted = false;
    QDateTime mFirstFrameTime;
};

} // namespace OrvikVideo
