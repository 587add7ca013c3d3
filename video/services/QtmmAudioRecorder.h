#pragma once
#include "video/services/ZAudioRecorder.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QByteArray>
#include <QPointer>

#include <memory>

class QAudioInput;
class QIODevice;

namespace OrvikVideo {

class AudioFrameConverter;

// The audio recorder over Qt Multimedia: it asks the chosen microphone for 22050 Hz, one channel,
// signed 16-bit little-endian PCM and takes the device's nearest format when that one is refused.
// A format the sound sensors read as it comes goes straight from the audio input into the audio
// window (push mode) or through the recorder (pull mode); any other format the recorder can read is
// converted on the way, in pull mode, to one channel of signed 16-bit samples, and that is the
// format it reports. It writes no file and keeps nothing in the experiment or the settings. Main
// thread only: the audio input delivers on the main thread.
class QtmmAudioRecorder : public ZAudioRecorder
{
    Q_OBJECT

public:
    static constexpr int RequestedRate = 22050;
    static constexpr int QtMultimediaBackend = 3;
    static constexpr int QtMultimediaFileKind = 8;

    // The enumerator names the microphones; it is not owned and must outlive the recorder.
    QtmmAudioRecorder(IAVDeviceEnumerator* enumerator, QObject* parent);
    ~QtmmAudioRecorder() override;

    // Chooses and opens the microphone (null: the default one); true when its input is open.
    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) override;
    bool Disconnect() override;
    bool DisconnectAndClear() override;
    void SetState(MediaRecorderState::Enum state) override;
    bool StopIfActive() override;
    void SetCaptureFileName(const QString& name) override;
    // 0 to 100; the input's volume follows.
    void SetVolume(int volume) override;
    bool PrepareNextFile() override { return true; }
    bool SetOutputFile(const QString&) override { return false; }
    int ChooseFileKind() override { return QtMultimediaFileKind; }
    // A running input is made anew at the rate; SampleRateChanged comes after the new input is made
    // and before it starts, so the window's owner knows the format before its first byte.
    void SetSampleRate(int rate) override;
    // No audio compressor is used: the samples go to the audio window as they are.
    QUuid ReadDefaultACompression(QSettings&) override;
    // What the input has ready to read.
    int GetBufferedByteCount() override;
    MRecorderMemento* CreateMemento() override { return nullptr; }
    void RestoreMemento(MRecorderMemento*) override { }
    // Every format of the device within the offered rates and sample sizes, of one or two channels;
    // for a converted device the formats the window gets at the rates of the format opened.
    int BuildDefaultAudioFormats() override;

    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void LoadSettings() override { }
    void SaveSettings() override { }

    // What the microphone delivers.
    QAudioFormat GetDeviceFormat() const { return mDeviceFormat; }
    bool IsPushMode() const { return mPushMode; }

    // The format asked of every microphone.
    static QAudioFormat RequestedFormat();

public slots:
    void Record() override;
    void Preview() override;
    void Pause() override;
    void Stop() override;
    void SlotDebug() override { }
    void notified() { }
    // Pull mode: what the input has ready goes (converted where needed) to the audio window.
    void ReadAndPush();
    // Between push and pull mode; a converted device is read in pull mode either way.
    void toggleMode();
    void toggleSuspend();
    void handleStateChanged(QAudio::State state);

private:
    void OpenInputDevice(const QUuid& microphone);
    // Any input there was is released first.
    void CreateInput(const QAudioDeviceInfo& device, const QAudioFormat& format);
    void ReleaseInput();
    void StartInput();
    void StopInput();
    QIODevice* Window() const;

    QAudioInput* mInput = nullptr;
    QByteArray mReadBuffer;
    QAudioDeviceInfo mAudioDeviceInfo;
    QPointer<QIODevice> mInputDevice;
    bool mPushMode = true;
    QAudioFormat mDeviceFormat;
    // Set while the device's format is converted.
    std::unique_ptr<AudioFrameConverter> mConverter;
    QByteArray mConverted;
};

} // namespace OrvikVideo
