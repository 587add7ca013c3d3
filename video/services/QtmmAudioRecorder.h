#pragma once
#include "video/services/IAudioRecorder.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QPointer>

#include <memory>

class QAudioInput;
class QIODevice;

namespace OrvikVideo {

class AudioFrameConverter;
class ZAVDeviceEnumerator;

// The audio recorder over Qt Multimedia: it asks the chosen microphone for 22050 Hz, one channel,
// signed 16-bit little-endian PCM and takes the device's nearest format when that one is refused.
// A format the sound sensors read as it comes goes straight from the audio input into the audio
// window; any other format the recorder can read is converted to one channel of signed 16-bit
// samples on the way, and that is the format it reports. It writes no file. Main thread only: the
// audio input delivers on the main thread.
class QtmmAudioRecorder : public IAudioRecorder
{
public:
    static constexpr int RequestedRate = 22050;

    // The enumerator names the microphones; it is not owned and must outlive the recorder.
    QtmmAudioRecorder(ZAVDeviceEnumerator* enumerator, QObject* parent);
    ~QtmmAudioRecorder() override;

    QUuid GetEUID() const override { return mEUID; }
    QUuid GetMicrophoneID() const override { return mMicrophoneID; }
    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) override;
    bool ChangeAudioWindow(QObject* window) override;
    // What the audio window receives.
    QAudioFormat GetAudioFormat() const override { return mFormat; }
    // What the microphone delivers.
    QAudioFormat GetDeviceFormat() const { return mDeviceFormat; }
    QList<int> GetSampleRates() const override { return mSampleRates; }
    int GetMinSampleRate() const override;
    int GetMaxSampleRate() const override;
    void SetSampleRate(int rate) override;
    void Record() override;
    void Stop() override;
    int GetState() const override { return mState; }

    // The format asked of every microphone.
    static QAudioFormat RequestedFormat();

private:
    bool ChooseMicrophone(QUuid microphone);
    void OpenInputDevice();
    void CreateInput(const QAudioFormat& format);
    void ReleaseInput();
    void StartInput();
    void StopInput();
    void HandleStateChanged(QAudio::State state);
    // Pull mode: converts what the input has ready and writes it to the audio window.
    void ReadAndPush();

    ZAVDeviceEnumerator* mEnumerator;
    QUuid mEUID;
    QUuid mMicrophoneID;
    bool mConnected = false;
    int mState = 0;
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
