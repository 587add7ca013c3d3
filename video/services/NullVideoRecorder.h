#pragma once
#include "video/services/IVideoRecorder.h"

namespace OrvikVideo {

class ZAVDeviceEnumerator;

// The camera recorder handed out when no camera back end exists: it holds the devices it is given
// and keeps its settings like a real recorder, but its camera never delivers a frame and it writes no
// file. Its users need not test for a missing recorder. Main thread only.
class NullVideoRecorder : public IVideoRecorder
{
public:
    // The enumerator is not owned and must outlive the recorder.
    NullVideoRecorder(ZAVDeviceEnumerator* enumerator, QObject* parent);
    ~NullVideoRecorder() override;

    QUuid GetEUID() const override { return mEUID; }
    QUuid GetCameraID() const override { return mCameraID; }
    QUuid GetMicrophoneID() const override { return mMicrophoneID; }
    QUuid GetVCompressionID() const override { return mVCompressionID; }
    // A null camera changes nothing and answers false; otherwise the devices are held and the
    // recorder counts as connected, stopped, whether the camera is present or not.
    bool ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor) override;
    void ReleaseDevices() override;
    bool DisconnectAndClear() override;
    bool IsConnected() const override { return mConnected; }
    int GetState() const override { return mState; }
    // No capture exists: recording and preview only advance the file number.
    void Record() override;
    void Preview() override;
    void Stop() override { }
    bool IsAutoNumberEnabled() const override { return mAutoNumberEnabled; }
    void SetAutoNumberEnabled(bool enabled) override { mAutoNumberEnabled = enabled; }
    bool IsSensorMode() const override { return mSensorMode; }
    void SetSensorMode(bool sensorMode) override { mSensorMode = sensorMode; }
    bool IsSyncToRecordingStart() const override { return mSyncToRecordingStart; }
    void SetSyncToRecordingStart(bool sync) override { mSyncToRecordingStart = sync; }
    QString GetCaptureFileName() const override { return mCaptureFileName; }
    void SetCaptureFileName(const QString& name) override { mCaptureFileName = name; }
    QString GetNumberedFileName() override;
    QDateTime GetFirstFrameTime() const override { return mFirstFrameTime; }

    // The ids and the capture settings; the devices themselves are chosen by the recorder's user.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

private:
    void AdvanceAutoNumber();

    ZAVDeviceEnumerator* mEnumerator;
    QUuid mEUID;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mVCompressionID;
    int mState = 0;
    bool mConnected = false;
    bool mAutoNumberEnabled = false;
    int mAutoNumberCount = 0;
    bool mSensorMode = false;
    bool mSyncToRecordingStart = false;
    QString mCaptureFileName;
    QDateTime mFirstFrameTime;
};

} // namespace OrvikVideo
