#pragma once
#include "framework/core/events/ZEvent.h"
#include "video/services/IMediaRecorder.h"

#include <QString>
#include <QUuid>

namespace OrvikVideo {

class ZAVRecorderConnectionEventArgs;

// A camera recorder as its users hold it (the video sensors, the movie display): the shared
// recorder operations, the choice of its three devices, and the two connection events, which carry
// the recorder's own id. Made and shared by the video services, which count its users; the last
// release deletes it. Main thread only.
class IVideoRecorder : public IMediaRecorder
{
    Q_OBJECT

public:
    using ConnectionEvent = ZEvent<IVideoRecorder&, ZAVRecorderConnectionEventArgs&>;

    explicit IVideoRecorder(QObject* parent = nullptr);
    ~IVideoRecorder() override;

    // Takes the devices; the ids come back as chosen. True when the camera or microphone is connected.
    virtual bool ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor) = 0;
    // Gives the devices back to the enumerator, which may forget a camera no longer present.
    virtual void ReleaseDevices() = 0;
    // A recorder that serves a video sensor records runs rather than a user's takes.
    virtual bool IsSensorMode() const = 0;
    virtual void SetSensorMode(bool sensorMode) = 0;
    // Whether a movie is lined up with its run by the recording's start rather than the run's.
    virtual bool IsSyncToRecordingStart() const = 0;
    virtual void SetSyncToRecordingStart(bool sync) = 0;
    virtual QString GetCaptureFileName() const = 0;

    ConnectionEvent DeviceConnected;
    ConnectionEvent DeviceDisconnected;
};

} // namespace OrvikVideo
