#pragma once
#include "video/services/IVideoRecorder.h"

#include <QStringList>

namespace OrvikVideo {
class ZAVDeviceEnumerator;
}

// A camera recorder whose camera the test plays: it takes the devices it is given from the
// enumerator, counts as connected when the camera is listed (or always, when the test says so),
// journals Record, Preview and Stop, and reports the first-frame time the test sets.
class ScriptedCameraRecorder : public OrvikVideo::IVideoRecorder
{
public:
    ScriptedCameraRecorder(OrvikVideo::ZAVDeviceEnumerator* enumerator, QObject* parent);
    ~ScriptedCameraRecorder() override;

    QUuid GetEUID() const override { return mEUID; }
    QUuid GetCameraID() const override { return mCameraID; }
    QUuid GetMicrophoneID() const override { return mMicrophoneID; }
    QUuid GetVCompressionID() const override { return mVCompressionID; }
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
    bool IsSensorMode() const override { return mSensorMode; }
    void SetSensorMode(bool sensorMode) override { mSensorMode = sensorMode; }
    bool IsSyncToRecordingStart() const override { return mSync; }
    void SetSyncToRecordingStart(bool sync) override { mSync = sync; }
    QString GetCaptureFileName() const override { return mCaptureFileName; }
    void SetCaptureFileName(const QString& name) override { mCaptureFileName = name; }
    QString GetNumberedFileName() override { return mCaptureFileName + QStringLiteral("#1"); }
    QDateTime GetFirstFrameTime() const override { return mFirstFrameTime; }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // Raises the recorder's connection event as a back end does when its camera comes or goes.
    void RaiseConnection(bool connected);

    OrvikVideo::ZAVDeviceEnumerator* mEnumerator;
    QUuid mEUID;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mVCompressionID;
    bool mConnected = false;
    // Connected whatever the enumerator lists.
    bool mAlwaysConnects = true;
    int mState = 0;
    bool mAutoNumber = true;
    bool mSensorMode = false;
    bool mSync = false;
    QString mCaptureFileName;
    QDateTime mFirstFrameTime;
    QStringList mCalls;
    int mChooseCount = 0;
    int mReleaseCount = 0;
};
