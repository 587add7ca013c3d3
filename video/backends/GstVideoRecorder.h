#pragma once
#include "video/services/FrameConverters.h"
#include "video/services/ZVideoRecorder.h"

#include <QSize>
#include <QString>

#include <atomic>
#include <memory>

typedef struct _GstElement GstElement;
typedef struct _GstCaps GstCaps;
typedef struct _GstMessage GstMessage;

namespace OrvikVideo {

class GstFrameTap;
class GstTeeBranch;
class IGstSourceFactory;
class ZVideoFrameEvent;

// The camera recorder of this platform: one GStreamer pipeline per recorder. The camera's source
// feeds a caps filter (the chosen size, rate and format), a JPEG decoder when the camera sends
// JPEG frames, and a tee; behind the tee the preview branch ends in an app sink, and the recording
// branch (encoder, AVI or MP4 mux, file) is linked only while recording. The microphone joins the
// recording branch. Sources are opened when the devices are chosen; the pipeline is built when the
// recorder connects. State changes run asynchronously and are followed on the bus; nothing here
// waits for them. Main thread only; the pipeline's threads only post to it.
class GstVideoRecorder : public ZVideoRecorder
{
    Q_OBJECT

public:
    // The capture file kinds of the video defaults this back end writes, those whose extensions are ".avi"
    // and ".mp4".
    static constexpr int AviFileKind = 2;
    static constexpr int Mp4FileKind = 1;

    // The system's sources, or the given ones (the test sources).
    GstVideoRecorder(IAVDeviceEnumerator* enumerator, QObject* parent);
    GstVideoRecorder(
        IAVDeviceEnumerator* enumerator, QObject* parent, std::unique_ptr<IGstSourceFactory> sources);
    ~GstVideoRecorder() override;

    bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor) override;
    bool Disconnect() override;
    bool DisconnectAndClear() override;
    // The front end's, with the state change told.
    bool EnterLostState() override;
    bool ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor) override;
    // MP4 with an H.264 or H.265 encoder and for sound alone; AVI otherwise (no compressor, a JPEG
    // encoder).
    int ChooseFileKind() override;
    void SetState(MediaRecorderState::Enum state) override;
    void SetFrameRateByIndex(int index) override;
    // Rebuilds the pipeline for the new format; a running preview resumes. False while recording or
    // paused, and when the pipeline is not rebuilt.
    bool SetFrameParameters(const QSize& size, const ZFrameRate& rate) override;
    // The window gets the frame size; the preview's frames are posted only while one is attached.
    void SetVideoWindow(QObject* window) override;
    // The recording's file; logged, never opened here (the recording branch opens it).
    bool SetOutputFile(const QString& name) override;
    // While recording the name waits as the final name the file takes when the recording ends.
    void SetCaptureFileName(const QString& name) override;
    // Applied to the recording's sound at once.
    void SetVolume(int volume) override;
    void SetMuted(bool muted) override;
    void LoadSettings() override;
    // The front end's part, then the saved frame size and rate, applied as one change.
    void Load(QDomElement& element) override;
    void SaveSettings() override;
    bool event(QEvent* event) override;
    // There are no driver dialogs here.
    void LaunchConfigurationDialog(int) override { }
    bool HasConfigurationDialog(int) override { return false; }
    // Removes the frames posted to the recorder and not yet handled.
    void DiscardPendingFrameEvents();

    // The branches behind the tee. A link is false (logged) when it cannot be made, an unlink when
    // the branch is not linked; unlinks finish asynchronously: the preview's once the tee's pad is
    // idle, the recording's after its file was ended.
    bool LinkPreviewBranch();
    bool UnlinkPreviewBranch();
    bool LinkRecordingBranch();
    bool UnlinkRecordingBranch();
    bool IsPreviewBranchLinked() const;
    bool IsRecordingBranchLinked() const;
    // The branch is still being taken off (the recording's file still ending).
    bool IsPreviewBranchUnlinking() const;
    bool IsRecordingBranchEnding() const;
    bool IsEndingCaptureFile() const override { return IsRecordingBranchEnding(); }

    // Preview runs the camera and the preview branch only; a capture links the recording branch at
    // the numbered file. State changes are asked for and followed on the bus; nothing here waits.
    bool StartPreview();
    bool StopPreview();
    bool StartCapture();
    // The first frame of the recording reached its branch.
    void OnCaptureStarted();
    // The recording's branch is linked and its file not yet begun: the state turns Recording once
    // the writer has written the file's first bytes.
    bool IsAwaitingFileStart() const { return mAwaitingFileStart; }
    void ResetCaptureCounters();
    // The final name waiting for the end of the recording.
    QString GetPendingFileName() const { return mPendingFileName; }
    // Preview frames painted into the window, and frames refused (size or length).
    qint64 GetPaintedFrameCount() const { return mPaintedFrames; }
    qint64 GetDroppedFrameCount() const { return mDroppedFrames; }
    // Frames left out of the recording since it started, its encoder not keeping up.
    qint64 GetRecordingDroppedFrameCount() const { return mRecordingDrops; }
    // The samples the capture tap counted since the recording started.
    qint64 GetCaptureSampleCount() const;
    // Preview frames posted to the recorder and not yet handled.
    int GetPreviewFramesInFlight() const;

    // Asks the pipeline for PLAYING or for READY; false when it refuses at once.
    bool RunPipeline();
    bool HaltPipeline();
    // The pipeline's last state seen on the bus (a GstState).
    int GetPipelineState() const { return mPipelineState; }
    bool IsPipelineBuilt() const { return mPipeline != nullptr; }
    GstElement* GetPipeline() const { return mPipeline; }
    // The caps the camera's stream was negotiated with, once it runs.
    bool HasNegotiatedCaps() const { return mNegotiated; }
    QSize GetNegotiatedSize() const { return mNegotiatedSize; }
    double GetNegotiatedRate() const { return mNegotiatedRate; }
    // The subtype given to the caps filter, and whether it needs a decoder.
    QString GetCaptureSubtype() const { return mCaptureSubtype; }
    bool NeedsDecompressor() const { return mNeedsDecompressor; }

public slots:
    void Record() override;
    void Preview() override;
    // Ends a recording's file and stops the pipeline.
    void Stop() override;
    void Pause() override { Stop(); }
    void SlotDebug() override;

protected:
    // The camera and microphone sources, opened, with the camera's formats read and applied.
    bool CreateCaptureFilters();
    bool ReleaseCaptureFilters();
    // Source, caps filter, decoder, tee and the preview branch; the recording branch is checked.
    bool ComposeCaptureGraph();
    // Stops and drops the pipeline; the sources stay open.
    void ReleaseGraphFilters();
    int ReadCaptureFormatList();
    void ChooseVideoSubtype();
    // The requested size and rate as fixed caps of the camera's, handed to the front end; without a
    // request, the front end's own.
    void ApplyCaptureFormat();
    void ApplyCaptureFormat(const QSize& requested, double requestedRate);

    GstCaps* mCameraCaps = nullptr;
    GstCaps* mFilterCaps = nullptr;
    QString mCaptureSubtype;
    bool mNeedsDecompressor = false;
    bool mCaptureGraphBuilt = false;
    bool mPreviewActive = false;
    bool mRecordingActive = false;

private:
    void OpenCamera();
    void OpenMicrophone();
    void DropCamera();
    bool BuildPreviewBranch();
    bool BuildRecordingBranch(const QString& fileName);
    bool BuildAudioChain(GstElement* bin, GstElement* mux, bool mp4);
    QString CompressorFactoryName() const;
    // The chosen compressor's factory when it is an encoder that is here, else the JPEG encoder.
    QString RecordingEncoderName() const;
    bool IsAudioOnly() const;
    // Bus messages and the negotiated caps, handed over from the pipeline's threads.
    void OnBusMessage(GstMessage* message);
    void OnCapsNegotiated(const QSize& size, double rate);
    void OnPipelineError(GstMessage* message, const QString& text);
    bool IsFromCamera(GstMessage* message) const;
    bool IsFromRecordingBranch(GstMessage* message) const;
    // The recording's writer failed: the recording ends Stopped with one error box.
    void OnWriterError(const QString& text);
    void PaintPreviewFrame(ZVideoFrameEvent& frame);
    // The recording's file claimed before anything writes it: a new file, or an empty one an earlier
    // attempt left; a non-empty movie advances the number. Empty (logged) when no name is free.
    QString ClaimRecordingFile(const QString& first);
    // Gives the ended recording its final name; false (logged) when it cannot.
    bool RenameCaptureFile(const QString& recorded);
    // The writer of that pipeline wrote its first bytes.
    void OnFileStarted(int generation);
    void SetRecordingVolume();
    qint64 RunningTime() const;

    std::unique_ptr<IGstSourceFactory> mSources;
    QString mCameraDevice;
    QString mMicrophoneDevice;
    GstElement* mCameraSource = nullptr;
    GstElement* mMicrophoneSource = nullptr;
    GstElement* mPipeline = nullptr;
    GstElement* mCapsFilter = nullptr;
    GstElement* mTee = nullptr;
    std::unique_ptr<GstTeeBranch> mPreviewBranch;
    std::unique_ptr<GstTeeBranch> mRecordingBranch;
    // GST_STATE_NULL.
    int mPipelineState = 1;
    // Counts the pipelines built: what an old pipeline's threads posted is ignored.
    std::atomic<int> mPipelineGeneration { 0 };
    // Stop came while the recording's file was ending.
    bool mHaltAfterRecording = false;
    // Record came while the last recording's file was still ending.
    bool mRecordAfterEnding = false;
    bool mNegotiated = false;
    QSize mNegotiatedSize;
    double mNegotiatedRate = 0.0;
    std::shared_ptr<GstFrameTap> mPreviewTap;
    std::shared_ptr<GstFrameTap> mCaptureTap;
    QString mOutputFile;
    // The file the recording branch writes.
    QString mRecordingFile;
    QString mPendingFileName;
    bool mUseFastTransition = true;
    qint64 mPaintedFrames = 0;
    qint64 mDroppedFrames = 0;
    // Counted on the recording queue's thread.
    std::atomic<qint64> mRecordingDrops { 0 };
    // The last capture failed for want of a file: told in an error box.
    bool mFileClaimFailed = false;
    bool mAwaitingFileStart = false;
    // One log line per stream for frames that do not fit.
    bool mFrameMismatchLogged = false;
    FrameLayoutLog mFrameLayoutLog;
};

} // namespace OrvikVideo
