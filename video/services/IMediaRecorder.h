#pragma once
#include "framework/core/xml/ISavable.h"
#include "video/services/ISaveSettings.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/QtInterfaceIds.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>

namespace OrvikVideo {

class IAVDeviceEnumerator;

// What every recorder shares, camera or sound: the devices it holds by id (camera, microphone,
// video and audio compressor), its state and mode, the capture file with its automatic number,
// volume and muting. The recorder holds ids only; the enumerator owns the device lists. Main thread.
class IMediaRecorder : public QObject, public ISavable, public ISaveSettings
{
    Q_OBJECT
    Q_INTERFACES(ISavable ISaveSettings)

public:
    explicit IMediaRecorder(QObject* parent = nullptr);
    ~IMediaRecorder() override;

    virtual int GetBackend() const = 0;
    virtual IAVDeviceEnumerator* GetDeviceEnumerator() const = 0;
    virtual QUuid GetEUID() const = 0;
    virtual QUuid GetCameraID() const = 0;
    // False while recording or for a device that is not present; true for the current one.
    virtual bool SetCamera(const QUuid& camera) = 0;
    // The name that capture file names start with.
    virtual QString GetCameraName() const = 0;
    virtual QUuid GetMicrophoneID() const = 0;
    virtual bool SetMicrophone(const QUuid& microphone) = 0;
    virtual QString GetMicrophoneName() const = 0;
    virtual QUuid GetACompressionID() const = 0;
    virtual bool SetACompression(const QUuid& compressor) = 0;
    virtual QString GetACompressionName() const = 0;
    virtual QUuid GetVCompressionID() const = 0;
    virtual bool SetVCompression(const QUuid& compressor) = 0;
    virtual QString GetVCompressionName() const = 0;
    // False when neither a camera nor a microphone is given.
    virtual bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) = 0;
    virtual bool Disconnect() = 0;
    // Disconnects and forgets the camera, microphone and video compressor.
    virtual bool DisconnectAndClear() = 0;
    // A device went away: state Error with the ids kept for the reconnection.
    virtual bool EnterLostState() = 0;
    virtual bool Reconnect() = 0;
    virtual bool IsConnected() const = 0;
    // A MediaRecorderState.
    virtual int GetState() const = 0;
    virtual int GetPreviousState() const = 0;
    virtual void SetState(MediaRecorderState::Enum state) = 0;
    // Stops a preview or recording unless the recorder is kept active; true when it stopped one.
    virtual bool StopIfActive() = 0;
    virtual int GetMode() const = 0;
    virtual bool IsAutoNumberEnabled() const = 0;
    virtual void SetAutoNumberEnabled(bool enabled) = 0;
    virtual int GetAutoNumberCount() const = 0;
    virtual void SetAutoNumberCount(int count) = 0;
    virtual void SetCaptureFileName(const QString& name) = 0;
    // The capture file's name with its automatic number.
    virtual QString GetNumberedFileName() = 0;
    virtual QString GetFileExtension() const = 0;
    virtual int GetFileKind() const = 0;
    virtual bool GetWantPreview() const = 0;
    virtual int GetVolume() const = 0;
    virtual void SetVolume(int volume) = 0;
    virtual bool IsMuted() const = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool GetKeepActive() const = 0;
    virtual void SetKeepActive(bool keepActive) = 0;
    virtual bool GetPreviewOnly() const = 0;
    virtual void SetPreviewOnly(bool previewOnly) = 0;
    // Null until a frame was captured.
    virtual QDateTime GetFirstFrameTime() const = 0;
    virtual void SetFirstFrameTime(const QDateTime& time) = 0;

public slots:
    virtual void Record() = 0;
    virtual void Preview() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void SlotDebug() = 0;

public:
    virtual void SetMode(int mode) = 0;
    virtual void AdvanceAutoNumber() = 0;
    virtual bool PrepareNextFile() = 0;
    // Opens (or, for an empty name, closes) the back end's output; false when it has none.
    virtual bool SetOutputFile(const QString& name) = 0;
    virtual QString ChooseFileExtension(const QString& requested) = 0;
    virtual int ChooseFileKind() = 0;
    virtual void EmitDeviceChangeSignals() = 0;

signals:
    void StateChanged(OrvikVideo::MediaRecorderState::Enum newState);
    void NotifyCameraChanged(const QUuid& newID);
    void NotifyMicrophoneChanged(const QUuid& newID);
    void NotifyACompressionChanged(const QUuid& newID);
    void NotifyVCompressionChanged(const QUuid& newID);
    void NotifyAutoNumber();
    void NotifyVolumeChanged(int newVolume);
    void NotifyMutedChanged(bool newMuting);
};

} // namespace OrvikVideo
