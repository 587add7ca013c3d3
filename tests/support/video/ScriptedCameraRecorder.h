#pragma once
#include "video/services/NullVideoRecorder.h"

#include <QStringList>

class ScriptedVideoExposure;

namespace OrvikVideo {
class ZAVDeviceEnumerator;
}

// A camera recorder whose camera the test plays: it takes the devices it is given from the
// enumerator, counts as connected when the camera is listed (or always, when the test says so),
// journals Record, Preview and Stop, and reports the first-frame time the test sets. Its camera's
// exposure controls are scripted: every group supported from 0 to 255 (default 128) with an
// automatic flag the camera keeps, until the test sets other records or takes the controls away.
// The shared recorder rules are the null recorder's.
class ScriptedCameraRecorder : public OrvikVideo::NullVideoRecorder
{
public:
    ScriptedCameraRecorder(OrvikVideo::ZAVDeviceEnumerator* enumerator, QObject* parent);
    ~ScriptedCameraRecorder() override;

    bool ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor) override;
    void ReleaseDevices() override;
    bool DisconnectAndClear() override;
    bool IsConnected() const override { return mConnected; }
    int GetState() const override { return mState; }
    void Record() override;
    void Preview() override;
    void Stop() override;
    bool IsAutoNumberEnabled() const override { return mAutoNumber; }
    void SetAutoNumberEnabled(bool enabled) override { mAutoNumber = enabled; }
    // The name as given, wherever it lies: the tests name files they never write.
    void SetCaptureFileName(const QString& name) override { mCaptureFileName = name; }
    QString GetNumberedFileName() override { return mCaptureFileName + QStringLiteral("#1"); }

    // The test plays arrivals and removals through RaiseConnection.
    void OnVideoDeviceAdded(
        OrvikVideo::IAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs&) override
    {
    }
    void OnVideoDeviceRemoved(
        OrvikVideo::IAVDeviceEnumerator&, OrvikVideo::ZAVDeviceAddRemoveEventArgs&) override
    {
    }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // Raises the recorder's connection event as a back end does when its camera comes or goes.
    void RaiseConnection(bool connected);
    // The scripted controls; null once taken away.
    ScriptedVideoExposure* Exposure() const;
    // A camera (or back end) without exposure controls from now on.
    void RemoveExposureControls();

    OrvikVideo::ZAVDeviceEnumerator* mDevices;
    using ZMediaRecorder::mCameraID;
    using ZMediaRecorder::mCaptureFileName;
    using ZMediaRecorder::mConnected;
    using ZMediaRecorder::mEUID;
    using ZMediaRecorder::mFirstFrameTime;
    using ZMediaRecorder::mMicrophoneID;
    using ZMediaRecorder::mState;
    using ZMediaRecorder::mVCompressionID;
    // The formats and rates a test offers.
    using ZVideoRecorder::mFrameRate;
    using ZVideoRecorder::mFrameSize;
    using ZVideoRecorder::mMaxFrameRate;
    using ZVideoRecorder::mMinFrameRate;
    using ZVideoRecorder::mVideoFormats;
    // Connected whatever the enumerator lists.
    bool mAlwaysConnects = true;
    bool mAutoNumber = true;
    QStringList mCalls;
    int mChooseCount = 0;
    int mReleaseCount = 0;
};
