#pragma once
#include "video/services/IAudioRecorder.h"

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QPointer>

class QAudioInput;
class QIODevice;

namespace OrvikVideo {

class ZAVDeviceEnumerator;

// The audio recorder over Qt Multimedia: it asks the chosen microphone for 22050 Hz, one channel,
// signed 16-bit little-endian PCM, takes the device's nearest format when that one is refused, and
// lets its audio input write what it captures straight into the audio window. It writes no file.
// Main thread only: the audio input delivers on the main thread.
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
    QAudioFormat GetAudioFormat() const override { return mFormat; }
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

    ZAVDeviceEnumerator* mEnumerator;
    QUuid mEUID;
    QUuid mMicrophoneID;
    bool mConnected = false;
    int mState = 0;
    QAudioFormat mFormat;
    QList<int> mSampleRates;
    QAudioDeviceInfo mAudioDeviceInfo;
    QAudioInput* mInput = nullptr;
    QPointer<QIODevice> mAudioWindow;
};

} // namespace OrvikVideo
