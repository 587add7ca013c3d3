#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "hardware/measurements/IVideoSensor.h"

#include <QDateTime>

class QDomElement;
class VideoMeasurement;

namespace OrvikVideo {
class IVideoRecorder;
class ZAVRecorderConnectionEventArgs;
class ZVideoServices;
} // namespace OrvikVideo

// A camera as a sensor of the computer interface: the measurements its datasheet lists, and a
// camera recorder shared through the video services with every other user of the same camera. It
// records (or previews) with the interface's sampling and works out how far the movie's first frame
// lies from the start of the run. Made by the hardware manager, owned by the computer interface (or,
// removed for undo, by the manager). Main thread only; the recorder's events arrive there too.
class VideoSensor : public Korvel::IVideoSensor, public ZEventHandlerHost
{
public:
    // Finds the camera's shared recorder, or makes one and chooses the camera.
    explicit VideoSensor(const QUuid& camera);
    ~VideoSensor() override;
    VideoSensor(const VideoSensor&) = delete;
    VideoSensor& operator=(const VideoSensor&) = delete;

    // Korvel::IVideoSensor
    void Save(QDomElement& element) override;
    // Missing or malformed numbers read as 0; a missing EUID keeps the sensor's own.
    void Load(QDomElement& element) override;
    QString GetName() override;
    void SetName(const QString& name) override;
    QString GetDeviceDisplayName() override;
    void SetInterface(Korvel::IInterface* iface) override { mInterface = iface; }
    int GetSensorID() override { return mSensorId; }
    QUuid GetEUID() override { return mEUID; }
    bool IsConnected() override;
    Korvel::IInterface* GetInterface() override { return mInterface; }
    QVector<Korvel::IVideoMeasurement*> GetMeasurements() override;
    void SetActive(bool active) override { mActive = active; }
    bool IsActive() override { return mActive; }
    void SetEnabled(bool enabled) override;
    bool IsEnabled() override { return mEnabled; }
    bool IsActiveAndEnabled() override { return mActive && mEnabled; }
    bool HasNoRecordedData() override;
    bool IsRecording() override;
    void BeginRecording() override;
    void EndRecording() override;
    QString GetRecordingName() override;
    void SetRecordingName(const QString& name) override;
    QString GetRecordingNumberText() override;
    double GetSyncOffset() override { return mSyncOffset; }
    OrvikVideo::IVideoRecorder* GetRecorder() override { return mRecorder; }
    QUuid GetCameraID() override;
    QUuid GetMicrophoneID() override;
    QUuid GetVCompressionID() override;
    bool DoesSnapshots() override = 0;
    void SetPreviewOnly(bool previewOnly) override { mPreviewOnly = previewOnly; }
    bool IsPreviewOnly() override { return mPreviewOnly; }
    void SetSyncToRecordingStart(bool sync) override;
    bool IsSyncToRecordingStart() override;
    bool IsCameraStatusSeven() override;
    bool IsCameraStatusZeroOrTwo() override;
    bool HasPreExistingRecorder() override { return mHasPreExistingRecorder; }
    // The sensor made its recorder for itself (it found none to share) and counts its use itself.
    bool OwnsRecorder() const { return mRecorder && !mHasPreExistingRecorder; }
    bool ChooseDevices(QUuid camera, QUuid microphone, QUuid vcompressor) override;
    void ReleaseDevices() override;
    void SetHoldRecording(int hold) override { mHoldRecording = hold != 0; }
    void SetPreStart(bool preStart) override { mPreStart = preStart; }
    bool CanRecord() override { return mRecorder != nullptr; }
    QString GetCameraName() override;
    QString GetFileExtension() override;
    bool IsHoldingRecording() const { return mHoldRecording; }
    bool IsPreStart() const { return mPreStart; }

    virtual int GetLowFrameRate() { return 15; }
    virtual int GetHighFrameRate() { return 60; }
    virtual int GetDefaultFrameRate() { return 30; }
    virtual void SetSampleCount(int count) { mSampleCount = count; }
    // Only while the sensor has no recorder, whose state counts otherwise.
    virtual void SetConnected(bool connected);
    // The first measurement of that id; null when none.
    virtual VideoMeasurement* FindMeasurement(int id);
    // Announces every measurement removed; without keep they are deleted, last first.
    virtual void RemoveMeasurements(bool keep);
    // The sensor added, then each of its measurements, in order.
    virtual void Announce();

    // Announces the measurements kept by a removal back.
    void RestoreMeasurements();
    // Chooses again the devices the last ReleaseDevices gave back (the flags are the hub's restore
    // arguments, passed on). True when connected.
    bool ReconnectSource(bool first, bool second, bool third);
    // The catalog id, the number of inputs and one measurement per "Measurement" element, in order.
    static bool BuildVideoSensorMeasurements(VideoSensor* sensor, const QDomElement& element);

    // The stored timing values, saved with the sensor.
    double GetSamplePeriod() const { return mSamplePeriod; }
    int GetRequiredChannelCount() const { return mNumRequiredChannels; }
    QDateTime GetRecordingStartTime() const { return mRecordingStartTime; }

private:
    void OnRecorderConnected(
        OrvikVideo::IVideoRecorder& recorder, OrvikVideo::ZAVRecorderConnectionEventArgs& arguments);
    void OnRecorderDisconnected(
        OrvikVideo::IVideoRecorder& recorder, OrvikVideo::ZAVRecorderConnectionEventArgs& arguments);
    // The camera's status in the device enumerator; -1 when it cannot be asked.
    int CameraStatus();

    OrvikVideo::ZVideoServices* mServices = nullptr;
    OrvikVideo::IVideoRecorder* mRecorder = nullptr;
    int mSensorId = 33001;
    QUuid mEUID;
    QDateTime mRecordingStartTime;
    double mSyncOffset = 0.0;
    bool mHoldRecording = false;
    bool mPreStart = false;
    double mSamplePeriod = 0.0;
    double mRequestedSamplePeriod = 0.0;
    double mSlowestSamplePeriod = 0.0;
    double mFastestSamplePeriod = 0.0;
    double mFastestBurstSamplePeriod = 0.0;
    int mSampleCount = 0;
    int mNumRequiredChannels = 1;
    Korvel::IInterface* mInterface = nullptr;
    QVector<VideoMeasurement*> mMeasurements;
    bool mConnected = false;
    bool mActive = true;
    bool mEnabled = true;
    bool mPreviewOnly = false;
    bool mSyncToRecordingStart = false;
    bool mHasPreExistingRecorder = false;
    // The devices given back by the last ReleaseDevices, for a restore.
    QUuid mReleasedCamera;
    QUuid mReleasedMicrophone;
    QUuid mReleasedCompressor;
};
