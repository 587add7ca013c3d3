/*
 * Sorts pipeline errors by the element that posted them and turns tap events into painted preview
 * frames. An error from the camera leads to the lost-device state, one from the recording branch
 * ends that recording and rebuilds the pipeline, and one from elsewhere stops the recorder in the
 * Error state. Frames arrive as Qt events: event() fetches the newest one from its tap, dates the
 * recording by the first captured frame and passes preview frames to PaintPreviewFrame.
 */
#include "video/backends/GstVideoRecorder.h"

#include "framework/core/language/ZResourceManager.h"
#include "video/backends/GstFrameTap.h"
#include "video/backends/GstTeeBranch.h"
#include "video/services/IVideoFrameTarget.h"
#include "video/services/VideoHelpers.h"
#include "video/services/VideoMessageBoxes.h"
#include "video/services/ZVideoFrameEvent.h"

#include <QDebug>
#include <QStorageInfo>

#include <gst/gst.h>

namespace OrvikVideo {

namespace {

constexpr qint64 DiskFullBytes = 1048576;
// The text of the error box when a movie cannot be written.
constexpr int WriterFailedText = 13743;

void LogIfDiskFull()
{
    // An invalid QStorageInfo reports -1 bytes available, which would pass for a full disk, so
    // validity is tested first.
    const QStorageInfo disk(OrvikVideo::StagingVideosPath());
    if (disk.isValid() && disk.bytesAvailable() < DiskFullBytes)
        qDebug().noquote() << QStringLiteral("Disk is Full! (less than 1 Megabyte remaining)");
}

} // namespace

// The camera source may be a bin whose inner elements post the error, so descendants count as the
// camera too. Without a camera source the answer is false.
bool GstVideoRecorder::IsFromCamera(GstMessage* message) const
{
    GstObject* source = GST_MESSAGE_SRC(message);
    return mCameraSource && source
        && (source == GST_OBJECT(mCameraSource)
            || gst_object_has_as_ancestor(source, GST_OBJECT(mCameraSource)));
}

void GstVideoRecorder::OnPipelineError(GstMessage* message, const QString& text)
{
    if (IsFromCamera(message)) {
        qDebug().noquote() << QStringLiteral(
            "EC_DEVICE_LOST: Capture Device Lost. Please Select New Capture Device");
        StopIfActive();
        mLostDeviceCount = mDeviceCount;
        EnterLostState();
        return;
    }
    if (IsFromRecordingBranch(message)) {
        OnWriterError(text);
        return;
    }
    StopIfActive();
    SetState(MediaRecorderState::Error);
    qDebug().noquote() << QStringLiteral("EC_ERRORABORT: Stopping! ") + text;
    LogIfDiskFull();
}

bool GstVideoRecorder::IsFromRecordingBranch(GstMessage* message) const
{
    GstElement* bin = mRecordingBranch->Bin();
    GstObject* source = GST_MESSAGE_SRC(message);
    return bin && source
        && (source == GST_OBJECT(bin) || gst_object_has_as_ancestor(source, GST_OBJECT(bin)));
}

// Reached from OnPipelineError for the recording branch's errors. When no recording runs or waits
// for its first bytes, the failure is only logged.
void GstVideoRecorder::OnWriterError(const QString& text)
{
    const bool recording = mAwaitingFileStart || mState == MediaRecorderState::Recording;
    qDebug().noquote()
        << QStringLiteral("GstVideoRecorder: the writer of %1 failed: %2").arg(mRecordingFile, text);
    LogIfDiskFull();
    if (!recording)
        return;
    // The name is copied, as mRecordingFile may change while the error box runs events.
    const QString file = mRecordingFile;
    // UnlinkRecordingBranch's callback reads these flags; once cleared, it can neither halt the
    // pipeline nor begin another recording.
    mAwaitingFileStart = false;
    mRecordAfterEnding = false;
    mHaltAfterRecording = false;
    // The broken branch ends no file. A new pipeline drops what the old one's threads still post
    // (the stream errors that follow the writer's), so the recorder stays usable; the person is told
    // once, after the state is settled, as the box may run events.
    ReleaseGraphFilters();
    SetState(MediaRecorderState::Stopped);
    mConnected = ComposeCaptureGraph();
    ShowVideoErrorBox(ZResourceManager::GetString(WriterFailedText).arg(file));
}

// The base class decides whether the state becomes Error. On the change into Error the frame flags
// are cleared and StateChanged is emitted; a recorder already in Error emits nothing here again.
bool GstVideoRecorder::EnterLostState()
{
    const int previous = mState;
    const bool lost = ZVideoRecorder::EnterLostState();
    if (mState == MediaRecorderState::Error && previous != MediaRecorderState::Error) {
        mPreviewActive = false;
        mRecordingActive = false;
        DiscardPendingFrameEvents();
        emit StateChanged(MediaRecorderState::Error);
    }
    return lost;
}

bool GstVideoRecorder::event(QEvent* event)
{
    if (event->type() != ZVideoFrameEvent::VideoFrameEventType())
        return ZVideoRecorder::event(event);
    auto& frame = static_cast<ZVideoFrameEvent&>(*event);
    GstFrameTap* tap = frame.mGrabberId == GstFrameTap::CaptureTapId ? mCaptureTap.get()
        : frame.mGrabberId == GstFrameTap::PreviewTapId              ? mPreviewTap.get()
                                                                     : nullptr;
    // A tap's event has no frame of its own: it says one waits, and the tap hands over its newest.
    const bool fromTap = !frame.mSize.isValid() && frame.mBuffer.isEmpty();
    // An event whose frame is already gone, or whose tap is unknown, counts as handled and paints
    // nothing.
    if (fromTap && (!tap || !tap->TakePendingFrame(frame)))
        return true;
    if (frame.mGrabberId == GstFrameTap::CaptureTapId) {
        // The first captured frame dates the recording.
        if (mRecordingActive && !mFirstFrameTime.isValid()) {
            SetFirstFrameTime(frame.mTime);
            OnCaptureStarted();
        }
    } else if (frame.mGrabberId == GstFrameTap::PreviewTapId && (mPreviewActive || mRecordingActive)) {
        PaintPreviewFrame(frame);
    }
    // The copy is freed here, painted or not.
    frame.mBuffer.clear();
    return true;
}

void GstVideoRecorder::PaintPreviewFrame(ZVideoFrameEvent& frame)
{
    auto* target = dynamic_cast<IVideoFrameTarget*>(mVideoWindow.data());
    if (!target)
        return;
    // Frames are held to the negotiated size only after OnCapsNegotiated has run; before that any
    // size goes on to the conversion.
    if (mNegotiated && frame.mSize != mNegotiatedSize) {
        ++mDroppedFrames;
        if (!mFrameMismatchLogged)
            qDebug().noquote() << QStringLiteral(
                "GstVideoRecorder: a frame of %1x%2 is not of the negotiated %3x%4, "
                "dropped")
                                      .arg(frame.mSize.width())
                                      .arg(frame.mSize.height())
                                      .arg(mNegotiatedSize.width())
                                      .arg(mNegotiatedSize.height());
        mFrameMismatchLogged = true;
        return;
    }
    // The target's size is settled before its image is fetched for the conversion.
    if (target->GetVideoSize() != frame.mSize)
        target->SetVideoSize(frame.mSize);
    QImage& image = target->GetPaintImage();
    // This points into the event's own buffer, which event() clears after the call, so the pointer
    // must not be kept.
    const auto* data = reinterpret_cast<const uchar*>(frame.mBuffer.constData());
    const VideoFramePlanes planes
        = ContiguousFramePlanes(frame.mFormatCode, data, frame.mBuffer.size(), frame.mSize, frame.mStride);
    if (!ConvertFrameToImage(frame.mFormatCode, planes, frame.mSize, false, image, &mFrameLayoutLog)) {
        ++mDroppedFrames;
        return;
    }
    ++mPaintedFrames;
    target->RepaintFrame();
}

} // namespace OrvikVideo
