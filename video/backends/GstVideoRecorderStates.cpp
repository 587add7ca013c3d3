/*
 * Drives the recorder through preview, recording, pause and stop on one shared pipeline, by
 * linking and unlinking a preview branch and a recording branch. Starting a recording only asks
 * for it: the Recording state follows once the file has begun, and until then mAwaitingFileStart
 * marks the gap. Stopping works the same way round, as a file is ended through the running
 * pipeline, which halts afterwards. SetState keeps the active flags in step with the state and
 * applies a file name that arrived during a recording. Format changes, volume and settings are
 * handled around these states.
 */
#include "video/backends/GstVideoRecorder.h"

#include <QDomElement>

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "video/backends/GstCapsFormats.h"
#include "video/backends/GstFrameTap.h"
#include "video/backends/GstTeeBranch.h"
#include "video/services/VideoMessageBoxes.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <gst/gst.h>

#include <cmath>

namespace OrvikVideo {

namespace {

constexpr int FileNotWrittenText = 13743;

// Paused is left out on purpose of the test: callers that want it, such as Stop, check it
// themselves.
bool IsPreviewOrRecording(int state)
{
    return state == MediaRecorderState::Preview || state == MediaRecorderState::Recording;
}

} // namespace

// Setting the state already held does nothing and emits no signal. The signal goes out last, after
// the flags are updated and any rename has been tried, so listeners find the recorder settled.
void GstVideoRecorder::SetState(MediaRecorderState::Enum state)
{
    if (state == mState)
        return;
    // Read before the base class call below, since the cleanup further down depends on the state
    // being left.
    const int previous = mState;
    ZVideoRecorder::SetState(state);
    switch (state) {
    case MediaRecorderState::Preview:
        mPreviewActive = true;
        mRecordingActive = false;
        break;
    case MediaRecorderState::Recording:
        mRecordingActive = true;
        mPreviewActive = false;
        break;
    // Both flags keep their values, so a paused recording still counts as active and
    // ApplyCaptureFormat goes on leaving its format alone.
    case MediaRecorderState::Paused:
        break;
    // Any other state ends the activity: the flags drop, a recording still waiting for its file is
    // forgotten and frame events of the old run are discarded.
    default:
        mPreviewActive = false;
        mRecordingActive = false;
        mAwaitingFileStart = false;
        if (IsPreviewOrRecording(previous))
            DiscardPendingFrameEvents();
        // A preview writes no file, so there is none to remove when it stops.
        if (previous == MediaRecorderState::Recording && !mPendingFileName.isEmpty()) {
            RenameCaptureFile(mRecordingFile);
            mPendingFileName.clear();
        }
        break;
    }
    emit StateChanged(state);
}

void GstVideoRecorder::Record()
{
    if (mState == MediaRecorderState::Disconnected || mState == MediaRecorderState::Recording)
        return;
    // The common step prepares the numbered file unless a preview already did.
    ZVideoRecorder::Record();
    // Cleared before the attempt, so that a set flag afterwards belongs to this start. It
    // separates a file that could not be claimed, which ends in Stopped with a message, from other
    // failures, which end in Error.
    mFileClaimFailed = false;
    if (StartCapture())
        return;
    if (!mFileClaimFailed) {
        SetState(MediaRecorderState::Error);
        return;
    }
    // Nothing was written: the recorder stays usable, and the person is told once.
    StopPreview();
    SetState(MediaRecorderState::Stopped);
    ShowVideoErrorBox(ZResourceManager::GetString(FileNotWrittenText).arg(GetNumberedFileName()));
}

void GstVideoRecorder::Preview()
{
    if (mState == MediaRecorderState::Disconnected || mState == MediaRecorderState::Preview)
        return;
    ZVideoRecorder::Preview();
    if (!StartPreview())
        SetState(MediaRecorderState::Error);
}

// Builds the graph if needed, swaps the recording branch for the preview branch and runs the
// pipeline. The state changes only after the pipeline has started; on failure the caller sets
// Error.
bool GstVideoRecorder::StartPreview()
{
    if (mPreviewActive && mState == MediaRecorderState::Preview)
        return true;
    if (!mCaptureGraphBuilt && !ComposeCaptureGraph())
        return false;
    // A composed graph can still lack these, as the message says, when there is no camera to show.
    if (!mPipeline || !mTee) {
        qDebug().noquote()
            << QStringLiteral("Error: Cannot run preview graph, camera = %1, no camera").arg(GetCameraName());
        return false;
    }
    // Cancels what Stop and StartCapture may have left for the end of a file: halting the
    // pipeline, or linking the next recording. Either would disturb the new preview.
    mHaltAfterRecording = false;
    mRecordAfterEnding = false;
    if (IsRecordingBranchLinked())
        UnlinkRecordingBranch();
    if (!IsPreviewBranchLinked() && !IsPreviewBranchUnlinking())
        LinkPreviewBranch();
    // Has to come before the pipeline runs, or frames of the new run could be wiped from the
    // counts.
    ResetCaptureCounters();
    if (!RunPipeline()) {
        qDebug().noquote()
            << QStringLiteral("Error: Cannot run preview graph, camera = %1").arg(GetCameraName());
        return false;
    }
    SetState(MediaRecorderState::Preview);
    return true;
}

bool GstVideoRecorder::StopPreview()
{
    if (!mPipeline)
        return true;
    // A pipeline that does not halt is accepted when a device was lost.
    if (!HaltPipeline() && mLostDeviceCount <= 0) {
        qDebug().noquote()
            << QStringLiteral("Error: Cannot stop preview graph, camera = %1").arg(GetCameraName());
        return false;
    }
    return true;
}

// Returns true once the start is under way, not once it records. A second call in the meantime is
// answered by mAwaitingFileStart and links nothing again.
bool GstVideoRecorder::StartCapture()
{
    if ((mRecordingActive && mState == MediaRecorderState::Recording) || mAwaitingFileStart)
        return true;
    if (!mCaptureGraphBuilt && !ComposeCaptureGraph())
        return false;
    // If Stop had asked for a halt after the last file, that halt would now stop the new recording
    // too.
    mHaltAfterRecording = false;
    ResetCaptureCounters();
    if (IsRecordingBranchEnding()) {
        // The last file is still being ended; the new recording links once it is.
        mRecordAfterEnding = true;
    } else if (!LinkRecordingBranch()) {
        qDebug().noquote()
            << QStringLiteral("Error: Start Capture Failed (Phase 1), camera = %1").arg(GetCameraName());
        return false;
    }
    if (!RunPipeline()) {
        qDebug().noquote()
            << QStringLiteral("Error: Start Capture Failed (Start Graph), camera = %1").arg(GetCameraName());
        UnlinkRecordingBranch();
        return false;
    }
    // Recording once the file has begun; the preview, if any, runs on meanwhile.
    mAwaitingFileStart = true;
    return true;
}

// Clears the counts of both taps and the first frame's time; the null QDateTime stands for no
// frame yet. Both taps must exist by then, as they are used without a check.
void GstVideoRecorder::ResetCaptureCounters()
{
    mPreviewTap->Reset();
    mCaptureTap->Reset();
    SetFirstFrameTime(QDateTime());
}

void GstVideoRecorder::OnCaptureStarted()
{
    // Only the first captured frames are needed.
    mCaptureTap->SetHold(true);
    qDebug().noquote() << QStringLiteral("GstVideoRecorder: capture started into %1").arg(mRecordingFile);
}

qint64 GstVideoRecorder::GetCaptureSampleCount() const
{
    return mCaptureTap->GetSampleCount();
}

int GstVideoRecorder::GetPreviewFramesInFlight() const
{
    return mPreviewTap->GetFramesInFlight();
}

// Ends a recording without cutting its file short: a linked branch is unlinked and the pipeline
// halts later, while with no file open or ending it halts now. The state turns to Stopped at once,
// so the file may still be ending when listeners hear of it.
void GstVideoRecorder::Stop()
{
    const int state = mState;
    // Withdraws a recording that was waiting for the previous file to end.
    mRecordAfterEnding = false;
    mAwaitingFileStart = false;
    if (IsRecordingBranchLinked()) {
        // The file is ended through the running pipeline before it stops.
        mHaltAfterRecording = UnlinkRecordingBranch();
    } else if (IsRecordingBranchEnding()) {
        mHaltAfterRecording = true;
    } else {
        StopPreview();
    }
    if (IsPreviewOrRecording(state) || state == MediaRecorderState::Paused)
        SetState(MediaRecorderState::Stopped);
}

bool GstVideoRecorder::SetOutputFile(const QString& name)
{
    mOutputFile = name;
    qDebug().noquote() << QStringLiteral("%1 Set Output File To: %2")
                              .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")),
                                  name.isEmpty() ? QStringLiteral("Empty") : name);
    return true;
}

void GstVideoRecorder::SetCaptureFileName(const QString& name)
{
    // The branch test also covers the time when the file is linked but the state is not yet
    // Recording. The name then waits, and SetState applies it when the recording stops.
    if (mState == MediaRecorderState::Recording || IsRecordingBranchLinked()) {
        mPendingFileName = name;
        return;
    }
    mPendingFileName.clear();
    ZVideoRecorder::SetCaptureFileName(name);
    // Passes on the name the base class kept, which may differ from the one given.
    SetOutputFile(mCaptureFileName);
}

// Moves the recorded file to the pending name and returns true only if the file was really
// renamed. A refused, empty or unchanged name leaves the file where it is.
bool GstVideoRecorder::RenameCaptureFile(const QString& recorded)
{
    const QString previous = mCaptureFileName;
    // The confined name of the front end; a refused one leaves the capture file name as it was.
    ZVideoRecorder::SetCaptureFileName(mPendingFileName);
    const QString target = mCaptureFileName;
    if (target.isEmpty() || target == previous || recorded.isEmpty() || recorded == target)
        return false;
    // An earlier movie under the final name is never deleted: the recording keeps its own name.
    const QFileInfo existing(target);
    // Only an empty regular file may be replaced: a target of 0 bytes is removed below, while one
    // of 1 byte, or a directory, makes the recording keep its name.
    if (existing.exists() && (!existing.isFile() || existing.size() > 0)) {
        qDebug().noquote() << QStringLiteral("The capture file %1 keeps its name, a movie named %2 exists")
                                  .arg(recorded, target);
        return false;
    }
    // QFile::rename does not overwrite, so the empty file has to go first.
    if (existing.exists() && !QFile::remove(target)) {
        qDebug().noquote() << QStringLiteral("Failed to remove previous copy of file %1").arg(target);
        return false;
    }
    // The file is still being ended; on this platform a rename keeps the open file writing.
    if (!QFile::rename(recorded, target)) {
        qDebug().noquote()
            << QStringLiteral("Failed to rename capture file from %1 to %2").arg(recorded, target);
        return false;
    }
    return true;
}

void GstVideoRecorder::Load(QDomElement& element)
{
    ZVideoRecorder::Load(element);
    // A missing or unreadable rate reads 0, which the rate type takes as its default.
    bool rateOk = false;
    const double rate = element.attribute(QStringLiteral("FrameRate")).toDouble(&rateOk);
    const int width = element.attribute(QStringLiteral("FrameWidth")).toInt();
    const int height = element.attribute(QStringLiteral("FrameHeight")).toInt();
    QSize size = *mFrameSize;
    // The warning is only for sizes that were saved: an element with neither attribute reads as 0
    // x 0 and passes silently.
    if (!FrameSizeFromOutside(width, height, size)
        && (element.hasAttribute(QStringLiteral("FrameWidth"))
            || element.hasAttribute(QStringLiteral("FrameHeight"))))
        qWarning().noquote() << QStringLiteral(
            "GstVideoRecorder: saved frame size %1 x %2 out of range, %3 x %4 kept")
                                    .arg(width)
                                    .arg(height)
                                    .arg(size.width())
                                    .arg(size.height());
    SetFrameParameters(size, ZFrameRate(rateOk ? rate : 0.0));
}

// Changes size and rate, rebuilding a pipeline that was already built. Returns true if nothing had
// to change or the change went through, false if a recording forbids it or the rebuild fails. A
// running preview is stopped and started again around the change.
bool GstVideoRecorder::SetFrameParameters(const QSize& size, const ZFrameRate& rate)
{
    if (std::abs(rate.Value() - mFrameRate.Value()) <= 0.001 && size == *mFrameSize)
        return true;
    // A recording, running or paused, keeps the format its file began with.
    if (mState == MediaRecorderState::Recording || mState == MediaRecorderState::Paused || mAwaitingFileStart)
        return false;
    const int state = mState;
    // Besides halting, this clears mPreviewActive; with it set, ApplyCaptureFormat below would
    // return without doing anything.
    if (state == MediaRecorderState::Preview)
        Stop();
    SetFrameRate(rate);
    SetFrameSize(size);
    // Noted before the graph is released, so that a graph is composed again only where there was
    // one.
    const bool rebuild = mCaptureGraphBuilt;
    if (rebuild)
        ReleaseGraphFilters();
    // Another subtype may suit the new size and rate better, and ApplyCaptureFormat searches only
    // within the chosen one.
    if (mCameraCaps)
        ChooseVideoSubtype();
    // The request itself, not what the front end kept of it: a rate outside the old size's range is
    // held to the new size's range there.
    ApplyCaptureFormat(size, rate.Value());
    if (rebuild) {
        mConnected = ComposeCaptureGraph();
        if (mVideoWindow)
            mVideoWindow->setProperty("VideoSize", *mFrameSize);
    }
    if (rebuild && !mConnected) {
        qDebug().noquote() << QStringLiteral(
            "GstVideoRecorder: the pipeline of %1 is not rebuilt for %2 x %3")
                                  .arg(mCameraDevice)
                                  .arg(size.width())
                                  .arg(size.height());
        return false;
    }
    if (state == MediaRecorderState::Preview)
        Preview();
    return true;
}

void GstVideoRecorder::SetVideoWindow(QObject* window)
{
    ZVideoRecorder::SetVideoWindow(window);
    // Without a window there is nobody to show frames to, so the tap is switched off and frames
    // already queued are dropped.
    mPreviewTap->SetEnabled(window != nullptr);
    if (!window)
        DiscardPendingFrameEvents();
}

void GstVideoRecorder::SetVolume(int volume)
{
    // Values outside 0 to 100 are held to the nearer end: 130 becomes 100 and -5 becomes 0.
    ZVideoRecorder::SetVolume(qBound(0, volume, 100));
    SetRecordingVolume();
}

void GstVideoRecorder::SetMuted(bool muted)
{
    ZVideoRecorder::SetMuted(muted);
    SetRecordingVolume();
}

// Puts the current volume on the element named "volume" inside the recording branch; with no
// branch or no such element it does nothing. Muting sends the factor for 0 and leaves mVolume
// alone, so unmuting brings the old level back.
void GstVideoRecorder::SetRecordingVolume()
{
    GstElement* bin = mRecordingBranch ? mRecordingBranch->Bin() : nullptr;
    GstElement* volume = bin ? gst_bin_get_by_name(GST_BIN(bin), "volume") : nullptr;
    if (!volume)
        return;
    g_object_set(volume, "volume", GstCapsFormats::VolumeFactor(mMuted ? 0 : mVolume), nullptr);
    // The lookup by name returned a new reference, which has to be given back.
    gst_object_unref(volume);
}

void GstVideoRecorder::LoadSettings()
{
    ZVideoRecorder::LoadSettings();
    ZSettings settings;
    settings.beginGroup(VideoRecorderSettingsKeys::VideoRecorderGroup);
    // Kept for the stored files; preview and recording always share one pipeline here.
    mUseFastTransition = settings.ReadBool(
        VideoRecorderSettingsKeys::UseFastTransitionKey, AVDefaults::Instance()->mUseFastTransition);
    settings.endGroup();
}

void GstVideoRecorder::SaveSettings()
{
    ZVideoRecorder::SaveSettings();
    ZSettings settings;
    settings.beginGroup(VideoRecorderSettingsKeys::VideoRecorderGroup);
    settings.setValue(VideoRecorderSettingsKeys::VideoCompressionQualityKey, mCompressionQuality);
    settings.setValue(VideoRecorderSettingsKeys::UseFastTransitionKey,
        mUseFastTransition ? QStringLiteral("1") : QStringLiteral("0"));
    settings.endGroup();
    // Writes the values out now instead of leaving them to a later flush.
    settings.sync();
}

} // namespace OrvikVideo
