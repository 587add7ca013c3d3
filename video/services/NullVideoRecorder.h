#pragma once
#include "video/services/IVideoRecorder.h"
#include "video/services/ZMediaRecorder.h"

namespace OrvikVideo {

class ZAVDeviceEnumerator;

// The camera recorder handed out when no camera back end exists: it holds the devices it is given
// and keeps its settings like a real recorder, but its camera never delivers a frame and it writes no
// file. Its users need not test for a missing recorder. Main thread only.
class NullVideoRecorder : public IVideoRecorder, public ZMediaRecorder
{
    Q_OBJECT

public:
    // The enumerator is not owned and must outlive the recorder.
    NullVideoRecorder(IAVDeviceEnumerator* enumerator, QObject* parent);
    ~NullVideoRecorder() override;

    int GetBackend() const override { return ZMediaRecorder::GetBackend(); }
    IAVDeviceEnumerator* GetDeviceEnumerator() const override
    {
        return ZMediaRecorder::GetDeviceEnumerator();
    }
    QUuid GetEUID() const override { return ZMediaRecorder::GetEUID(); }
    QUuid GetCameraID() const override { return ZMediaRecorder::GetCameraID(); }
    QString GetCameraName() const override { return ZMediaRecorder::GetCameraName(); }
    QUuid GetMicrophoneID() const override { return ZMediaRecorder::GetMicrophoneID(); }
    QString GetMicrophoneName() const override { return ZMediaRecorder::GetMicrophoneName(); }
    QUuid GetACompressionID() const override { return ZMediaRecorder::GetACompressionID(); }
    QString GetACompressionName() const override { return ZMediaRecorder::GetACompressionName(); }
    QUuid GetVCompressionID() const override { return ZMediaRecorder::GetVCompressionID(); }
    QString GetVCompressionName() const override { return ZMediaRecorder::GetVCompressionName(); }
    bool EnterLostState() override { return ZMediaRecorder::EnterLostState(); }
    bool Reconnect() override { return ZMediaRecorder::Reconnect(); }
    int GetState() const override { return mState; }
    int GetPreviousState() const override { return mPreviousState; }
    int GetMode() const override { return ZMediaRecorder::GetMode(); }
    bool IsAutoNumberEnabled() const override { return ZMediaRecorder::IsAutoNumberEnabled(); }
    int GetAutoNumberCount() const override { return ZMediaRecorder::GetAutoNumberCount(); }
    void SetAutoNumberCount(int count) override { ZMediaRecorder::SetAutoNumberCount(count); }
    void SetCaptureFileName(const QString& name) override { ZMediaRecorder::SetCaptureFileName(name); }
    QString GetNumberedFileName() override { return ZMediaRecorder::GetNumberedFileName(); }
    QString GetFileExtension() const override { return ZMediaRecorder::GetFileExtension(); }
    int GetFileKind() const override { return ZMediaRecorder::GetFileKind(); }
    bool GetWantPreview() const override { return ZMediaRecorder::GetWantPreview(); }
    int GetVolume() const override { return ZMediaRecorder::GetVolume(); }
    bool IsMuted() const override { return ZMediaRecorder::IsMuted(); }
    bool GetKeepActive() const override { return ZMediaRecorder::GetKeepActive(); }
    void SetKeepActive(bool keepActive) override { ZMediaRecorder::SetKeepActive(keepActive); }
    bool GetPreviewOnly() const override { return ZMediaRecorder::GetPreviewOnly(); }
    void SetPreviewOnly(bool previewOnly) override { ZMediaRecorder::SetPreviewOnly(previewOnly); }
    QDateTime GetFirstFrameTime() const override { return ZMediaRecorder::GetFirstFrameTime(); }
    void SetFirstFrameTime(const QDateTime& time) override { ZMediaRecorder::SetFirstFrameTime(time); }
    void AdvanceAutoNumber() override { ZMediaRecorder::AdvanceAutoNumber(); }
    bool PrepareNextFile() override { return ZMediaRecorder::PrepareNextFile(); }
    // Its devices are the ones it was connected with.
    bool SetCamera(const QUuid&) override { return false; }
    bool SetMicrophone(const QUuid&) override { return false; }
    bool SetACompression(const QUuid&) override { return false; }
    bool SetVCompression(const QUuid&) override { return false; }
    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) override;
    bool Disconnect() override;
    bool DisconnectAndClear() override;
    bool IsConnected() const override { return mConnected; }
    void SetState(MediaRecorderState::Enum state) override;
    bool StopIfActive() override;
    void SetAutoNumberEnabled(bool enabled) override;
    void SetVolume(int volume) override;
    void SetMuted(bool muted) override;
    // No capture exists: recording and preview only change the mode and advance the file number.
    void Record() override;
    void Preview() override;
    void Pause() override { }
    void Stop() override { }
    void SlotDebug() override { }
    void SetMode(int mode) override;
    bool SetOutputFile(const QString&) override { return false; }
    QString ChooseFileExtension(const QString& requested) override { return requested; }
    int ChooseFileKind() override;
    void EmitDeviceChangeSignals() override;

    // A null camera changes nothing and answers false; otherwise the devices are held and the
    // recorder counts as connected, stopped, whether the camera is present or not.
    bool ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor) override;
    void ReleaseDevices() override;
    bool IsSensorMode() const override { return mSensorMode; }
    void SetSensorMode(bool sensorMode) override { mSensorMode = sensorMode; }
    bool IsSyncToRecordingStart() const override { return mSyncToRecordingStart; }
    void SetSyncToRecordingStart(bool sync) override { mSyncToRecordingStart = sync; }
    QString GetCaptureFileName() const override { return mCaptureFileName; }

    // The ids and the capture settings; the devices themselves are chosen by the recorder's user.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void LoadSettings() override { }
    void SaveSettings() override { }

private:
    bool mSensorMode = false;
    bool mSyncToRecordingStart = false;
};

} // namespace OrvikVideo
