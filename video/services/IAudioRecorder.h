#pragma once
#include "framework/core/events/ZEvent.h"
#include "video/services/IMediaRecorder.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QUuid>

class QSettings;

namespace OrvikVideo {

class IAVDeviceEnumerator;
class MRecorderMemento;
class ZAVDeviceAddRemoveEventArgs;
class ZAVRecorderConnectionEventArgs;

// A recorder of sound alone as its users hold it (the computer-sound sensors): it records from one
// microphone and writes the raw samples, in its current audio format, into the audio window its user
// gives it. Made by the video services; its user owns it. Main thread only, except the buffered
// data, which a back end may guard for a reader on another thread.
class IAudioRecorder : public IMediaRecorder
{
    Q_OBJECT

public:
    using ConnectionEvent = ZEvent<IAudioRecorder&, ZAVRecorderConnectionEventArgs&>;

    explicit IAudioRecorder(QObject* parent = nullptr);
    ~IAudioRecorder() override;

    // The object that receives the recorded bytes (a QIODevice), or none; not owned.
    virtual bool ChangeAudioWindow(QObject* window) = 0;
    virtual bool DetachAudioWindow() = 0;
    virtual QAudioFormat GetAudioFormat() const = 0;
    virtual bool HasValidAudioFormat() const = 0;
    virtual QList<QAudioFormat> GetAudioFormats() const = 0;
    // The rates the microphone offers in the current format, ascending; empty before a connection.
    virtual QList<int> GetSampleRates() const = 0;
    virtual int GetSampleRate() const = 0;
    // A running recording goes on at the new rate; SampleRateChanged when it changed.
    virtual void SetSampleRate(int rate) = 0;
    // The lowest and highest of the offered rates; 0 when there are none.
    virtual int GetMinSampleRate() const = 0;
    virtual int GetMaxSampleRate() const = 0;
    virtual QUuid ReadDefaultACompression(QSettings& settings) = 0;
    virtual int GetBufferedByteCount() = 0;
    // Moves the oldest buffered block into bytes; size tells whether it holds a byte.
    virtual bool TakeBufferedData(QByteArray& bytes, int& size) = 0;
    virtual bool AppendBufferedData(QByteArray& bytes, int& size) = 0;
    // A new memento owned by the caller; null from a back end that keeps nothing to restore.
    virtual MRecorderMemento* CreateMemento() = 0;
    virtual void RestoreMemento(MRecorderMemento* memento) = 0;
    virtual void OnAudioDeviceAdded(IAVDeviceEnumerator& enumerator, ZAVDeviceAddRemoveEventArgs& arguments)
        = 0;
    virtual void OnAudioDeviceRemoved(IAVDeviceEnumerator& enumerator, ZAVDeviceAddRemoveEventArgs& arguments)
        = 0;
    virtual void RaiseConnectionEvent(IAudioRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments)
        = 0;
    virtual bool ChooseDevices(QUuid& microphone, QUuid& acompressor) = 0;

    ConnectionEvent DeviceConnected;
    ConnectionEvent DeviceDisconnected;

signals:
    void SampleRateChanged(int rate);
};

} // namespace OrvikVideo
