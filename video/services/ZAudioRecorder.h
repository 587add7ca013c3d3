#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "video/services/IAudioRecorder.h"
#include "video/services/ZMediaRecorder.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPointer>

#include <atomic>

namespace OrvikVideo {

// The front end of every recorder of sound alone: the choice of microphone (and of an audio
// compressor where there is one), the audio format with the formats on offer, the audio window that
// receives the sound, a bounded list of captured blocks for a reader, the recovery of an unplugged
// microphone, and the recorder's part of the experiment file, the INI settings and its memento. The
// back ends open the microphone. Main thread only, except the buffered blocks, which are guarded
// for a reader on another thread.
class ZAudioRecorder : public IAudioRecorder, public ZMediaRecorder, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // The buffered blocks hold at most this much sound at the current format.
    static constexpr int BufferedSeconds = 2;
    // What a device may offer; anything else it reports is not listed.
    static constexpr int MinOfferedRate = 1000;
    static constexpr int MaxOfferedRate = 384000;

    // The enumerator is not owned and must outlive the recorder; its device events are followed.
    ZAudioRecorder(IAVDeviceEnumerator* enumerator, QObject* parent);
    ~ZAudioRecorder() override;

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
    void SetMode(int mode) override { ZMediaRecorder::SetMode(mode); }
    bool SetOutputFile(const QString& name) override { return ZMediaRecorder::SetOutputFile(name); }
    QString ChooseFileExtension(const QString& requested) override { return requested; }

    // A previewing recorder previews again with the new device.
    bool SetCamera(const QUuid& camera) override;
    bool SetMicrophone(const QUuid& microphone) override;
    bool SetACompression(const QUuid& compressor) override;
    bool SetVCompression(const QUuid& compressor) override;
    // Chooses the microphone (null or the default id: the enumerator's default one) and the audio
    // compressor (the third id); the camera is ignored. True when the microphone is connected.
    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& acompressor) override;
    // Forgets the offered formats as well.
    bool Disconnect() override;
    bool DisconnectAndClear() override { return ZMediaRecorder::DisconnectAndClear(); }
    bool IsConnected() const override { return mConnected; }
    void SetState(MediaRecorderState::Enum state) override;
    bool StopIfActive() override;
    void SetAutoNumberEnabled(bool enabled) override;
    void SetCaptureFileName(const QString& name) override { ZMediaRecorder::SetCaptureFileName(name); }
    void SetVolume(int volume) override;
    void SetMuted(bool muted) override;
    void EmitDeviceChangeSignals() override;

    bool ChangeAudioWindow(QObject* window) override;
    bool DetachAudioWindow() override { return ChangeAudioWindow(nullptr); }
    QAudioFormat GetAudioFormat() const override { return mAudioFormat; }
    // One of the 8-bit and little-endian 16-bit mono and stereo formats.
    bool HasValidAudioFormat() const override;
    QList<QAudioFormat> GetAudioFormats() const override { return mAudioFormats; }
    // The rates of the offered formats that are the audio format at another rate, ascending.
    QList<int> GetSampleRates() const override;
    int GetSampleRate() const override { return mAudioFormat.sampleRate(); }
    void SetSampleRate(int rate) override;
    int GetMinSampleRate() const override;
    int GetMaxSampleRate() const override;
    QUuid ReadDefaultACompression(QSettings& settings) override;
    // The bytes of the buffered blocks.
    int GetBufferedByteCount() override;
    // Moves the oldest block into bytes; size and the result tell whether it holds a byte.
    bool TakeBufferedData(QByteArray& bytes, int& size) override;
    // Moves the bytes in as the newest block (bytes is left empty). When the blocks hold more than
    // BufferedSeconds of sound the oldest are dropped, logged once per recording.
    bool AppendBufferedData(QByteArray& bytes, int& size) override;
    MRecorderMemento* CreateMemento() override;
    void RestoreMemento(MRecorderMemento* memento) override;
    void OnAudioDeviceAdded(IAVDeviceEnumerator& enumerator, ZAVDeviceAddRemoveEventArgs& arguments) override;
    void OnAudioDeviceRemoved(
        IAVDeviceEnumerator& enumerator, ZAVDeviceAddRemoveEventArgs& arguments) override;
    void RaiseConnectionEvent(IAudioRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments) override;
    // Both ids are written back with the devices chosen.
    bool ChooseDevices(QUuid& microphone, QUuid& acompressor) override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void LoadSettings() override;
    void SaveSettings() override;
    // What SaveSettings writes into the "AudioRecorder" group, in writing order.
    QList<QPair<QString, QString>> SettingsEntries() const;

    virtual QObject* GetAudioWindow() const { return mAudioWindow.data(); }
    virtual void SetAudioWindow(QObject* window);
    virtual void AfterDeviceChange(bool changed, QObject* window, int previousState);
    virtual void ClearAudioFormats(QList<QAudioFormat>& formats);
    // 16-bit formats at 8000, 11025, 22050 and 44100 Hz; the number listed.
    virtual int BuildDefaultAudioFormats();
    virtual bool CheckCaptureFileName() { return true; }

    // The most bytes the buffered blocks hold at the current format.
    int BufferLimitBytes() const;

public slots:
    // Refused with the Error state when the audio format is not one the recorder can record.
    void Record() override;
    void Preview() override;
    void Pause() override = 0;
    void Stop() override = 0;
    void SlotDebug() override = 0;

public:
    int ChooseFileKind() override = 0;

protected:
    // The common device change wrapped with the window and the resumed preview.
    bool ChangeDeviceWithWindow(const QUuid& device, int kind);
    // Whether the rate is one a device may offer.
    static bool IsOfferedRate(int rate);
    // Equal in codec, byte order, channels, sample type and size: the same format at another rate.
    static bool HasSameLayout(const QAudioFormat& a, const QAudioFormat& b);
    // The audio format changes only here, so that a reader on another thread sees the bound of
    // the buffered blocks follow it.
    void StoreAudioFormat(const QAudioFormat& format);

    QPointer<QObject> mAudioWindow;
    QList<QAudioFormat> mAudioFormats;
    bool mChangingWindow = false;

private:
    QAudioFormat mAudioFormat;
    std::atomic<int> mBufferLimit;
    // Guarded by mBufferLock.
    QList<QByteArray> mBufferedData;
    qint64 mBufferedBytes = 0;
    bool mBufferOverflowReported = false;
    mutable QMutex mBufferLock;
};

} // namespace OrvikVideo
