#pragma once
#include <QAudioFormat>
#include <QList>
#include <QObject>
#include <QUuid>

namespace OrvikVideo {

// A recorder of sound alone as its users hold it (the computer-sound sensors): it records from one
// microphone and writes the raw samples, in its current audio format, into the audio window its user
// gives it. Made by the video services; its user owns it. Main thread only: the bytes arrive on the
// main thread too.
class IAudioRecorder : public QObject
{
public:
    explicit IAudioRecorder(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    virtual QUuid GetEUID() const = 0;
    virtual QUuid GetMicrophoneID() const = 0;
    // Chooses and opens the microphone (null: the default one); true when it is connected.
    virtual bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) = 0;
    // The object that receives the recorded bytes (a QIODevice), or none; not owned.
    virtual bool ChangeAudioWindow(QObject* window) = 0;
    virtual QAudioFormat GetAudioFormat() const = 0;
    // The rates the microphone offers in the current format, ascending; empty before a connection.
    virtual QList<int> GetSampleRates() const = 0;
    // The lowest and highest of them; 0 when there are none.
    virtual int GetMinSampleRate() const = 0;
    virtual int GetMaxSampleRate() const = 0;
    // A running recording goes on at the new rate.
    virtual void SetSampleRate(int rate) = 0;
    virtual void Record() = 0;
    virtual void Stop() = 0;
    // A MediaRecorderState.
    virtual int GetState() const = 0;
};

} // namespace OrvikVideo
