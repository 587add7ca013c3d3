#pragma once
#include "video/services/IAudioRecorder.h"
#include "video/services/ZMediaRecorder.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QPointer>

#include <memory>

class QAudioInput;
class QIODevice;

namespace OrvikVideo {

class AudioFrameConverter;

// The audio recorder over Qt Multimedia: it asks the chosen microphone for 22050 Hz, one channel,
// signed 16-bit little-endian PCM and takes the device's nearest format when that one is refused.
// A format the sound sensors read as it comes goes straight from the audio input into the audio
// window; any other format the recorder can read is converted to one channel of signed 16-bit
// samples on the way, and that is the format it reports. It writes no file. Main thread only: the
// audio input delivers on the main thread.
class QtmmAudioRecorder : public IAudioRecorder, public ZMediaRecorder
{
    Q_OBJECT

public:
    static constexpr int RequestedRate = 22050;
    static constexpr int QtMultimediaBackend = 3;

    // The enumerator names the microphones; it is not owned and must outlive the recorder.
    QtmmAudioRecorder(IAVDeviceEnumerator* enumerator, QObject* parent);
    ~QtmmAudioRecorder() override;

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
    bool SetCamera(const QUuid& camera) override { return ZMediaRecorder::SetCamera(camera); }
    bool SetMicrophone(const QUuid& microphone) override { return ZMediaRecorder::SetMicrophone(microphone); }
    bool SetACompression(const QUuid& compressor) override
    {
        return ZMediaRecorder::SetACompression(compressor);
    }
    bool SetVCompression(const QUuid& compressor) override
    {
        return ZMediaRecorder::SetVCompression(compressor);
    }
    // Chooses and opens the microphone (null: the default one); true when it is connected.
    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) override;
    bool Disconnect() override;
    bool DisconnectAndClear() override;
    bool IsConnected() const override { return mConnected; }
    void SetState(MediaRecorderState::Enum state) override;
    bool StopIfActive() override;
    void SetAutoNumberEnabled(bool enabled) override { ZMediaRecorder::SetAutoNumberEnabled(enabled); }
    void SetVolume(int volume) override { ZMediaRecorder::SetVolume(volume); }
    void SetMuted(bool muted) override { ZMediaRecorder::SetMuted(muted); }
    void Record() override;
    void Preview() override { }
    void Pause() override { }
    void Stop() override;
    void SlotDebug() override { }
    void SetMode(int mode) override { ZMediaRecorder::SetMode(mode); }
    bool SetOutputFile(const QString& name) override { return ZMediaRecorder::SetOutputFile(name); }
    QString ChooseFileExtension(const QString& requested) override { return requested; }
    int ChooseFileKind() override { return mFileKind; }
    void EmitDeviceChangeSignals() override;

    bool ChangeAudioWindow(QObject* window) override;
    bool DetachAudioWindow() override { return ChangeAudioWindow(nullptr); }
    // What the audio window receives.
    QAudioFormat GetAudioFormat() const override { return mFormat; }
    bool HasValidAudioFormat() const override;
    QList<QAudioFormat> GetAudioFormats() const override;
    // What the microphone delivers.
    QAudioFormat GetDeviceFormat() const { return mDeviceFormat; }
    QList<int> GetSampleRates() const override { return mSampleRates; }
    int GetSampleRate() const override { return mFormat.sampleRate(); }
    void SetSampleRate(int rate) override;
    int GetMinSampleRate() const override;
    int GetMaxSampleRate() const override;
    // No audio compressor is used: the samples go to the audio window as they are.
    QUuid ReadDefaultACompression(QSettings&) override { return QUuid(); }
    // Nothing is buffered: the samples go straight to the audio window.
    int GetBufferedByteCount() override { return 0; }
    bool TakeBufferedData(QByteArray& bytes, int& size) override;
    bool AppendBufferedData(QByteArray& bytes, int& size) override;
    MRecorderMemento* CreateMemento() override;
    void RestoreMemento(MRecorderMemento* memento) override;
    void OnAudioDeviceAdded(IAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs&) override { }
    void OnAudioDeviceRemoved(IAVDeviceEnumerator&, ZAVDeviceAddRemoveEventArgs&) override { }
    void RaiseConnectionEvent(IAudioRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments) override;
    bool ChooseDevices(QUuid& microphone, QUuid& acompressor) override;

    // Nothing of the sound recorder is kept with the experiment or in the settings.
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void LoadSettings() override { }
    void SaveSettings() override { }

    // The format asked of every microphone.
    static QAudioFormat RequestedFormat();

private:
    bool ChooseMicrophone(QUuid microphone);
    void ApplySampleRate(int rate);
    void OpenInputDevice();
    void CreateInput(const QAudioFormat& format);
    void ReleaseInput();
    void StartInput();
    void StopInput();
    void HandleStateChanged(QAudio::State state);
    // Pull mode: converts what the input has ready and writes it to the audio window.
    void ReadAndPush();

    QAudioFormat mFormat;
    QAudioFormat mDeviceFormat;
    QList<int> mSampleRates;
    QAudioDeviceInfo mAudioDeviceInfo;
    QAudioInput* mInput = nullptr;
    QPointer<QIODevice> mAudioWindow;
    // Set while the device's format is converted; then the input is read in pull mode.
    std::unique_ptr<AudioFrameConverter> mConverter;
    QPointer<QIODevice> mInputDevice;
};

} // namespace OrvikVideo
