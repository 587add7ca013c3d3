#pragma once
#include "framework/core/events/ZEvent.h"
#include "framework/core/video/ZFrameRate.h"
#include "video/services/IMediaRecorder.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QUuid>

class QGraphicsWidget;
class QSettings;

namespace OrvikVideo {

class IAVDeviceEnumerator;
class IVideoExposure;
class MRecorderMemento;
class ZAVDeviceAddRemoveEventArgs;
class ZAVRecorderConnectionEventArgs;

// The device dialogs a camera back end may offer.
namespace VideoConfigurationDialog {
enum Enum { Capture = 0, AudioRecording = 1, VideoCompressor = 2 };
}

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

    // The widget that shows the frames; a change stops an active recorder unless it is kept active.
    virtual bool ChangeVideoWindow(QObject* window) = 0;
    virtual bool DetachVideoWindow() = 0;
    // Null once the window is destroyed.
    virtual QObject* GetVideoWindow() const = 0;
    virtual void SetVideoWindow(QObject* window) = 0;
    virtual int GetAspectRatioMode() const = 0;
    virtual void SetAspectRatioMode(int mode) = 0;
    // The camera's image controls; owned by the recorder.
    virtual IVideoExposure* GetExposure() const = 0;
    virtual void AddVideoFormat(const QSize& size) = 0;
    virtual void Refresh() = 0;
    virtual QSize GetFrameSize() const = 0;
    // The offered sizes in list order.
    virtual QList<QSize> GetFrameSizes() const = 0;
    // False while recording, for the current size and for a size not offered.
    virtual bool SetFrameSize(const QSize& size) = 0;
    virtual bool SetFrameSizeByIndex(int index) = 0;
    virtual bool IsValidFrameSize(const QSize& size) const = 0;
    virtual ZFrameRate GetFrameRate() const = 0;
    virtual void SetFrameRate(const ZFrameRate& rate) = 0;
    virtual void SetFrameRateByIndex(int index) = 0;
    virtual ZFrameRate GetMinFrameRate() const = 0;
    virtual ZFrameRate GetMaxFrameRate() const = 0;
    virtual bool IsFrameRateInRange(const ZFrameRate& rate) const = 0;
    virtual QList<ZFrameRate> GetFrameRates() const = 0;
    virtual bool SetFrameParameters(const QSize& size, const ZFrameRate& rate) = 0;
    // An opaque value kept for callers.
    virtual void* GetContext() const = 0;
    virtual void SetContext(void* context) = 0;
    virtual void LaunchConfigurationDialog(int dialog) = 0;
    virtual bool HasConfigurationDialog(int dialog) = 0;
    virtual QUuid ReadDefaultVCompression(QSettings& settings) = 0;
    virtual double ReadCompressionQuality(QSettings& settings) = 0;
    // A new memento owned by the caller.
    virtual MRecorderMemento* CreateMemento() = 0;
    virtual void RestoreMemento(MRecorderMemento* memento) = 0;
    // Takes the devices; the ids come back as chosen. True when the camera or microphone is connected.
    virtual bool ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor) = 0;
    virtual void OnVideoDeviceAdded(IAVDeviceEnumerator& enumerator, ZAVDeviceAddRemoveEventArgs& arguments)
        = 0;
    virtual void OnVideoDeviceRemoved(IAVDeviceEnumerator& enumerator, ZAVDeviceAddRemoveEventArgs& arguments)
        = 0;
    virtual void RaiseConnectionEvent(IVideoRecorder& recorder, ZAVRecorderConnectionEventArgs& arguments)
        = 0;

    // Gives the devices back to the enumerator, which may forget a camera no longer present.
    virtual void ReleaseDevices() = 0;
    // A recorder that serves a video sensor records runs rather than a user's takes.
    virtual bool IsSensorMode() const = 0;
    virtual void SetSensorMode(bool sensorMode) = 0;
    // Whether a movie is lined up with its run by the recording's start rather than the run's.
    virtual bool IsSyncToRecordingStart() const = 0;
    virtual void SetSyncToRecordingStart(bool sync) = 0;
    virtual QString GetCaptureFileName() const = 0;
    // True while a stopped recording's file is still being written; CaptureFileEnded follows.
    virtual bool IsEndingCaptureFile() const { return false; }

    ConnectionEvent DeviceConnected;
    ConnectionEvent DeviceDisconnected;

public slots:
    virtual void SetBrightness(double brightness) = 0;
    virtual void SetContrast(double Contrast) = 0;
    virtual void SetHue(double hue) = 0;
    virtual void SetSaturation(double Saturation) = 0;

signals:
    void NotifyAspectRatioModeChanged(Qt::AspectRatioMode mode);
    void NotifyFrameSizeChanged(QSize fsize);
    void NotifyFrameRateChanged(OrvikVideo::ZFrameRate fr);
    // The file of the last recording is complete.
    void CaptureFileEnded();
};

} // namespace OrvikVideo
