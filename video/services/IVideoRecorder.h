#pragma once
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>

namespace OrvikVideo {

class ZAVRecorderConnectionEventArgs;

// A camera recorder as its users hold it (the video sensors, the movie display): the devices it
// uses, its state, recording and preview, the name of the file it writes, and the time of the first
// frame it captured. Made and shared by the video services, which count its users; the last release
// deletes it. The connection events carry the recorder's own id. Main thread only.
class IVideoRecorder : public QObject, public ISavable
{
public:
    using ConnectionEvent = ZEvent<IVideoRecorder&, ZAVRecorderConnectionEventArgs&>;

    explicit IVideoRecorder(QObject* parent = nullptr);
    ~IVideoRecorder() override;

    virtual QUuid GetEUID() const = 0;
    virtual QUuid GetCameraID() const = 0;
    virtual QUuid GetMicrophoneID() const = 0;
    virtual QUuid GetVCompressionID() const = 0;
    // Takes the devices; the ids come back as chosen. True when the camera is connected.
    virtual bool ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor) = 0;
    // Gives the devices back to the enumerator, which may forget a camera no longer present.
    virtual void ReleaseDevices() = 0;
    // Stops and gives the devices back: the video services call it before they delete the recorder.
    virtual bool DisconnectAndClear() = 0;
    virtual bool IsConnected() const = 0;
    // A MediaRecorderState.
    virtual int GetState() const = 0;
    virtual void Record() = 0;
    virtual void Preview() = 0;
    virtual void Stop() = 0;
    virtual bool IsAutoNumberEnabled() const = 0;
    virtual void SetAutoNumberEnabled(bool enabled) = 0;
    // A recorder that serves a video sensor records runs rather than a user's takes.
    virtual bool IsSensorMode() const = 0;
    virtual void SetSensorMode(bool sensorMode) = 0;
    // Whether a movie is lined up with its run by the recording's start rather than the run's.
    virtual bool IsSyncToRecordingStart() const = 0;
    virtual void SetSyncToRecordingStart(bool sync) = 0;
    virtual QString GetCaptureFileName() const = 0;
    virtual void SetCaptureFileName(const QString& name) = 0;
    // The capture file's name with its automatic number.
    virtual QString GetNumberedFileName() = 0;
    // Null until a frame was captured.
    virtual QDateTime GetFirstFrameTime() const = 0;

    ConnectionEvent DeviceConnected;
    ConnectionEvent DeviceDisconnected;
};

} // namespace OrvikVideo
