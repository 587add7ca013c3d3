#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUuid>

class VideoSensor;
namespace OrvikVideo {
class IAVDeviceEnumerator;
class IVideoRecorder;
class ZAVDeviceAddRemoveEventArgs;
class ZAVDeviceEnumerator;
class ZAVRecorderConnectionEventArgs;
class ZSnapshot;
class ZVideoServices;
class ZVideoWidget;
} // namespace OrvikVideo
namespace ZData {
class IVideoDataSource;
}

// Gives a tool that is not a movie display a live picture of a chosen camera and still snapshots of
// it: the shared camera recorder in use with its camera, the hardware video sensor and video data
// source that belong to it, the preview widget the recorder paints into and the last snapshot kept.
// The helper holds one use of the shared recorder unless the sensor counts it itself. Main thread.
class CameraSnapshotHelper : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    CameraSnapshotHelper();
    ~CameraSnapshotHelper() override;
    CameraSnapshotHelper(const CameraSnapshotHelper&) = delete;
    CameraSnapshotHelper& operator=(const CameraSnapshotHelper&) = delete;

    // With useSensor the camera's recorder is that of the hub's video sensor of the camera; without,
    // a new recorder of its own. A null camera, or one no sensor uses, shows the error box.
    void SelectCamera(const QUuid& cameraId, bool useSensor);
    bool IsSensorReady() const;
    // Null without a recorder.
    QUuid CurrentCameraId() const;
    void AppendPropertyObjects(QList<QPair<QObject*, bool>>& objects) const;
    // Starts the preview of a stopped recorder; false otherwise.
    bool ResumePreview();
    // Stops a previewing recorder (false when there is none); keep 1 keeps its picture as the
    // snapshot.
    bool TakeSnapshot(int keep);

    OrvikVideo::IVideoRecorder* GetRecorder() const;
    VideoSensor* GetVideoSensor() const { return mVideoSensor; }
    ZData::IVideoDataSource* GetVideoSource() const { return mVideoSource; }
    OrvikVideo::ZVideoWidget* GetPreviewWidget() const { return mPreviewWidget; }
    bool AreRecorderSignalsConnected() const { return mRecorderSignalsConnected; }
    // The recorder whose property adapter belongs in the tool's property panel: none without a
    // recorder or for an external (status 7) camera.
    OrvikVideo::IVideoRecorder* RecorderForAdapter() const;

    // The last snapshot kept; the tool reads it directly.
    OrvikVideo::ZSnapshot* mSnapshot = nullptr;

signals:
    void SignalCameraChanged(const QUuid& euid);

private:
    void ConnectRecorder(OrvikVideo::IVideoRecorder* recorder, const QUuid& camera, const QUuid& microphone,
        const QUuid& compressor, VideoSensor* sensor, ZData::IVideoDataSource* source);
    void DisconnectRecorder();
    void ConnectRecorderSignals();
    // Takes the sensor; retains its recorder unless the sensor counts it itself.
    void AdoptSensor(VideoSensor* sensor);
    // Gives the sensor's count back (when the helper holds one) and forgets the sensor's recorder.
    void DropSensor();
    void Retain();
    void Release();
    void UpdateRecorderAdapter();
    ZData::IVideoDataSource* FindVideoSource(VideoSensor* sensor) const;
    void OnDeviceAddedOrRemoved(
        OrvikVideo::IAVDeviceEnumerator& enumerator, OrvikVideo::ZAVDeviceAddRemoveEventArgs& arguments);
    void OnRecorderConnected(
        OrvikVideo::IVideoRecorder& recorder, OrvikVideo::ZAVRecorderConnectionEventArgs& arguments);
    void OnRecorderDisconnected(
        OrvikVideo::IVideoRecorder& recorder, OrvikVideo::ZAVRecorderConnectionEventArgs& arguments);
    bool IsExternalCamera(const QUuid& camera) const;
    bool IsCameraPresent(const QUuid& camera) const;
    static OrvikVideo::ZVideoServices* Services();
    static OrvikVideo::ZAVDeviceEnumerator* Enumerator();

    bool mRecorderSignalsConnected = false;
    // Guarded: a recorder the sensor counts goes with the sensor's last use.
    QPointer<OrvikVideo::IVideoRecorder> mRecorder;
    ZData::IVideoDataSource* mVideoSource = nullptr;
    VideoSensor* mVideoSensor = nullptr;
    // The recorder's property adapter, owned; made by the adapter update.
    QObject* mRecorderAdapter = nullptr;
    OrvikVideo::ZVideoWidget* mPreviewWidget = nullptr;
    // The helper holds one use of mRecorder: every release is paired with its retain.
    bool mHoldsCount = false;
    // The enumerator subscribed to; it may go before the helper.
    OrvikVideo::ZAVDeviceEnumerator* mEnumerator = nullptr;
};
