#pragma once
#include "video/services/ZVideoRecorder.h"

namespace OrvikVideo {

// The camera recorder handed out when no camera back end exists: it chooses and holds devices,
// changes and signals its states, and keeps its settings and experiment part like a real recorder,
// but its camera never delivers a frame and it writes no file. Its users need not test for a
// missing recorder. Main thread only.
class NullVideoRecorder : public ZVideoRecorder
{
    Q_OBJECT

public:
    // The enumerator is not owned and must outlive the recorder.
    NullVideoRecorder(IAVDeviceEnumerator* enumerator, QObject* parent);
    ~NullVideoRecorder() override;

    // Its devices are the ones it was connected with.
    bool SetCamera(const QUuid&) override { return false; }
    bool SetMicrophone(const QUuid&) override { return false; }
    bool SetACompression(const QUuid&) override { return false; }
    bool SetVCompression(const QUuid&) override { return false; }
    // Any camera, present or not, leaves the recorder connected and stopped; false for none.
    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) override;
    bool Disconnect() override;
    // Keeps the device ids.
    bool DisconnectAndClear() override;
    void SetState(MediaRecorderState::Enum state) override;
    bool ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor) override;
    void SetMode(int mode) override;
    QString ChooseFileExtension(const QString& requested) override { return requested; }
    int ChooseFileKind() override;
    void SetFrameRateByIndex(int index) override;
    bool SetFrameParameters(const QSize& size, const ZFrameRate& rate) override;
    void LaunchConfigurationDialog(int) override { }
    bool HasConfigurationDialog(int) override { return false; }

public slots:
    // No capture exists: recording and preview only change the mode and advance the file number.
    void Record() override;
    void Preview() override;
    void Pause() override { }
    void Stop() override { }
    void SlotDebug() override { }
};

} // namespace OrvikVideo
