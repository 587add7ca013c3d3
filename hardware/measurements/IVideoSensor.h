#pragma once
#include "framework/core/xml/ISavable.h"

#include <QString>
#include <QUuid>
#include <QVector>

namespace OrvikVideo {
class IVideoRecorder;
}

namespace Korvel {

class IInterface;
class IVideoMeasurement;

// A camera taking part in the hardware model like a sensor: it sits on the computer interface, has
// an experiment id, a catalog sensor id and video measurements, and a camera recorder that records
// one movie per run (or only previews, for snapshots). The computer interface owns it. Main thread.
class IVideoSensor : public ISavable
{
public:
    ~IVideoSensor() override = default;
    virtual QString GetName() = 0;
    virtual void SetName(const QString& name) = 0;
    virtual QString GetDeviceDisplayName() = 0;
    virtual void SetInterface(IInterface* iface) = 0;
    virtual int GetSensorID() = 0;
    virtual QUuid GetEUID() = 0;
    virtual bool IsConnected() = 0;
    virtual IInterface* GetInterface() = 0;
    virtual QVector<IVideoMeasurement*> GetMeasurements() = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() = 0;
    virtual bool IsActiveAndEnabled() = 0;
    // Asks the hub's listeners; true when none of the camera's measurements holds recorded data.
    virtual bool HasNoRecordedData() = 0;
    virtual bool IsRecording() = 0;
    virtual void BeginRecording() = 0;
    virtual void EndRecording() = 0;
    virtual QString GetRecordingName() = 0;
    virtual void SetRecordingName(const QString& name) = 0;
    virtual QString GetRecordingNumberText() = 0;
    // Seconds from the run's start (or the recording's) to the movie's first frame, negated.
    virtual double GetSyncOffset() = 0;
    virtual OrvikVideo::IVideoRecorder* GetRecorder() = 0;
    virtual QUuid GetCameraID() = 0;
    virtual QUuid GetMicrophoneID() = 0;
    virtual QUuid GetVCompressionID() = 0;
    virtual bool DoesSnapshots() = 0;
    virtual void SetPreviewOnly(bool previewOnly) = 0;
    virtual bool IsPreviewOnly() = 0;
    virtual void SetSyncToRecordingStart(bool sync) = 0;
    virtual bool IsSyncToRecordingStart() = 0;
    virtual bool IsCameraStatusSeven() = 0;
    virtual bool IsCameraStatusZeroOrTwo() = 0;
    virtual bool HasPreExistingRecorder() = 0;
    virtual bool ChooseDevices(QUuid camera, QUuid microphone, QUuid vcompressor) = 0;
    virtual void ReleaseDevices() = 0;
    // What the movie and snapshot sources set up before a run: a held sensor does not record when
    // sampling starts (a pre-start run starts it later with BeginRecording).
    virtual void SetHoldRecording(int hold) = 0;
    virtual void SetPreStart(bool preStart) = 0;
    // Whether the sensor has a recorder to record (or take snapshots) with.
    virtual bool CanRecord() = 0;
    // The name capture files start with, and the recorder's file extension with its dot.
    virtual QString GetCameraName() = 0;
    virtual QString GetFileExtension() = 0;
};

} // namespace Korvel
