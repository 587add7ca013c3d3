#pragma once
#include "video/services/ZMediaRecorder.h"

#include <QStringList>

// The shared recorder rules over a back end the test plays: Connect takes the devices it is given
// (when the test lets it) and stops at Stopped, Stop ends a preview or recording, and SetOutputFile
// answers as the test says. Every call of the three is journalled with its argument.
class ScriptedMediaBackEnd : public OrvikVideo::ZMediaRecorder
{
public:
    explicit ScriptedMediaBackEnd(OrvikVideo::IAVDeviceEnumerator* enumerator, int backend = NullBackend);
    ~ScriptedMediaBackEnd() override;

    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) override;
    void Stop() override;
    bool SetOutputFile(const QString& name) override;

    // A back end starting its pipeline.
    void StartPreview() { ChangeStateBase(OrvikVideo::MediaRecorderState::Preview); }
    void StartRecording() { ChangeStateBase(OrvikVideo::MediaRecorderState::Recording); }
    using ZMediaRecorder::ChangeStateBase;

    using ZMediaRecorder::mCameraID;
    using ZMediaRecorder::mConnected;
    using ZMediaRecorder::mDeviceCount;
    using ZMediaRecorder::mFileKind;
    using ZMediaRecorder::mLostDeviceCount;
    using ZMediaRecorder::mMicrophoneID;
    using ZMediaRecorder::mPreviousState;
    using ZMediaRecorder::mState;
    using ZMediaRecorder::mVCompressionID;
    using ZMediaRecorder::mWantPreview;

    // Connect takes the devices; otherwise it answers false after the common part.
    bool mConnectSucceeds = true;
    bool mOutputResult = false;
    QStringList mCalls;
};
