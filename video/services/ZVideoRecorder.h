#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/video/VideoParameters.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZMediaRecorder.h"

#include <QPointer>

#include <memory>

namespace OrvikVideo {

// The front end of every camera recorder: the choice of camera, microphone and video compressor
// (with another camera when the one asked for is missing), frame size and rate with the formats on
// offer, the picture values, the video window, the recovery after a device was unplugged, and the
// recorder's part of the experiment file, the INI settings and its memento. The back ends add the
// capture pipeline. Main thread only.
class ZVideoRecorder : public IVideoRecorder, public ZMediaRecorder, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // Frame sizes and rates read from outside are kept within these.
    static constexpr int MaxFrameDimension = 8192;
    static constexpr double MaxFrameRate = 1000.0;

    // The enumerator is not owned and must outlive the recorder; its device events are followed.
    ZVideoRecorder(IAVDeviceEnumerator* enumerator, QObject* parent);
    ~ZVideoRecorder() override;

    // The first pair SaveSettings writes; the application sets them at start-up.
    static void SetSettingsLabelKey(const QString& key);
    static void SetSettingsLabelText(const QString& text);
    static QString GetSettingsLabelKey();
    static QString GetSettingsLabelText();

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
    bool SetCamera(const QUuid& camera) override;
    bool SetMicrophone(const QUuid& microphone) override;
    bool SetACompression(const QUuid& compressor) override;
    bool SetVCompression(const QUuid& compressor) override;
    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) override;
    bool Disconnect() override;
    bool DisconnectAndClear() override;
    // Whether the camera is connected.
    bool IsConnected() const override;
    void SetState(MediaRecorderState::Enum state) override;
    bool StopIfActive() override;
    void SetAutoNumberEnabled(bool enabled) override;
    void SetVolume(int volume) override;
    void SetMuted(bool muted) override;
    void SetMode(int mode) override { ZMediaRecorder::SetMode(mode); }
    bool SetOutputFile(const QString&) override { return false; }
    QString ChooseFileExtension(const QString& requested) override;
    void EmitDeviceChangeSignals() override;

    // The landed users' operations.
    // Disconnects and forgets the devices, whatever the back end's DisconnectAndClear keeps.
    void ReleaseDevices() override;
    bool IsSensorMode() const override { return mSensorMode; }
    void SetSensorMode(bool sensorMode) override { mSensorMode = sensorMode; }
    bool IsSyncToRecordingStart() const override { return mSyncToRecordingStart; }
    void SetSyncToRecordingStart(bool sync) override { mSyncToRecordingStart = sync; }
    QString GetCaptureFileName() const override { return mCaptureFileName; }

    bool ChangeVideoWindow(QObject* window) override;
    bool DetachVideoWindow() override { return ChangeVideoWindow(nullptr); }
    QObject* GetVideoWindow() const override { return mVideoWindow.data(); }
    void SetVideoWindow(QObject* window) override;
    int GetAspectRatioMode() const override { return mAspectRatioMode; }
    void SetAspectRatioMode(int mode) override;
    IVideoExposure* GetExposure() const override;
    void AddVideoFormat(const QSize& size) override;
    void Refresh() override { }
    QSize GetFrameSize() const override { return *mFrameSize; }
    QList<QSize> GetFrameSizes() const override;
    bool SetFrameSize(const QSize& size) override;
    // An index outside the list is refused.
    bool SetFrameSizeByIndex(int index) override;
    bool IsValidFrameSize(const QSize& size) const override;
    ZFrameRate GetFrameRate() const override { return mFrameRate; }
    void SetFrameRate(const ZFrameRate& rate) override;
    ZFrameRate GetMinFrameRate() const override { return mMinFrameRate; }
    ZFrameRate GetMaxFrameRate() const override { return mMaxFrameRate; }
    bool IsFrameRateInRange(const ZFrameRate& rate) const override;
    QList<ZFrameRate> GetFrameRates() const override;
    void* GetContext() const override { return mContext; }
    void SetContext(void* context) override { mContext = context; }
    QUuid ReadDefaultVCompression(QSettings& settings) override;
    double ReadCompressionQuality(QSettings& settings) override;
    MRecorderMemento* CreateMemento() override;
    void RestoreMemento(MRecorderMemento* memento) override;
    bool ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor) override;
    void OnVideoDeviceAdded(IAVDeviceEnumerator& enumerator, ZAVDeviceAddRemoveEventArgs& arguments) override;
    void OnVideoDeviceRemoved(
        IAVDeviceEnumerator& enumerator, ZAVDeviceAddRemoveEventArgs& arguments) override;
    void RaiseConnectionEvent(IVideoRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments) override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void LoadSettings() override;
    void SaveSettings() override;
    // What SaveSettings writes into the "VideoRecorder" group, in writing order (the store itself
    // keeps its keys sorted).
    QList<QPair<QString, QString>> SettingsEntries() const;

    virtual void AfterDeviceChange(bool changed, QObject* window, int previousState);
    virtual void ApplyFrameSize(const QSize& size);
    virtual void ClearVideoFormats(QList<VideoParameters>& formats);
    virtual void UpdateFrameRateRange(const QSize& size);
    virtual void ValidateFrameSettings();
    virtual int BuildDefaultVideoFormats();
    virtual bool CheckCaptureFileName() { return true; }

    // What the property panel reads.
    QString GetName() const;
    // The enumerator lists the camera as connected.
    bool IsCameraAvailable() const;
    // The window as the graphics widget it is (the widget library lies above this one).
    QObject* GetVideoWidget() const { return mVideoWindow.data(); }
    void ShowConfigurationDialog(int dialog) { LaunchConfigurationDialog(dialog); }
    double GetCompressionQuality() const { return mCompressionQuality; }
    bool IsCapturingAudio() const { return mCaptureAudio; }
    bool IsCapturingClosedCaptions() const { return mCaptureClosedCaptions; }
    double GetBrightness() const { return mBrightness; }
    double GetContrast() const { return mContrast; }
    double GetHue() const { return mHue; }
    double GetSaturation() const { return mSaturation; }

public slots:
    void Record() override { ZMediaRecorder::Record(); }
    void Preview() override { ZMediaRecorder::Preview(); }
    // The back end's.
    void Stop() override = 0;
    void SetBrightness(double brightness) override;
    void SetContrast(double Contrast) override;
    void SetHue(double hue) override;
    void SetSaturation(double Saturation) override;

signals:
    void SignalVideoParametersChanged();

protected:
    // The format record of the size; null when none.
    const VideoParameters* FindFormat(const QSize& size) const;
    // The common device change wrapped with the window and the resumed preview.
    bool ChangeDeviceWithWindow(const QUuid& device, int kind);
    // Takes the exposure controls the back end made.
    void SetExposureControls(IVideoExposure* exposure);
    void TellExposureTheCamera(const QUuid& camera);
    // The back end's file kind, held to the kinds the video defaults know.
    void UpdateFileKind();
    bool FrameSizeFromOutside(int width, int height, QSize& size) const;

    QPointer<QObject> mVideoWindow;
    std::unique_ptr<IVideoExposure> mExposure;
    void* mContext = nullptr;
    std::unique_ptr<QSize> mFrameSize;
    ZFrameRate mFrameRate { 30.0 };
    ZFrameRate mMinFrameRate { 30.0 };
    ZFrameRate mMaxFrameRate { 30.0 };
    QList<VideoParameters> mVideoFormats;
    bool mFormatAdjustable = true;
    double mBrightness = 0.7;
    double mContrast = 0.5;
    double mHue = 0.5;
    double mSaturation = 0.5;
    int mAspectRatioMode = Qt::KeepAspectRatio;
    bool mCaptureAudio = true;
    bool mCaptureClosedCaptions = false;
    bool mChangingWindow = false;
    double mCompressionQuality;
    bool mSensorMode = false;
    bool mSyncToRecordingStart = false;

    friend class VRecorderMemento;
};

} // namespace OrvikVideo
