/*
 * Redo switches the display to the data source by one of several routes, depending on whether the
 * source has a sensor, the sensor a camera and the display a recorder. It then shows the file set,
 * unless the recorder is in preview or recording, and refreshes the page. Undo first brings the
 * presence of a recorder in line with the memento taken at construction and only then restores the
 * memento.
 */
#include "CrossPlatform/movie/ReplaceSensorVideoCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MRecorderMemento.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/player/IVideoPlayer.h"

ReplaceSensorVideoCommand::ReplaceSensorVideoCommand(VNVideoPlayer* display,
    ZData::IVideoDataSource* videoDataSource, const QUuid& fileSetID, const QString& text)
    : mDisplay(display)
    , mDataSource(videoDataSource)
    , mFileSetID(fileSetID)
{
    setText(text);
    if (display) {
        mMemento.reset(display->CreateMemento());
        mOldFileName = display->PlaybackFileName();
    }
}

ReplaceSensorVideoCommand::~ReplaceSensorVideoCommand() = default;

void ReplaceSensorVideoCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    const QString context = QStringLiteral("void __cdecl ReplaceSensorVideoCommand::redo(void)");
    if (!mDataSource) {
        display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
        display->RequestRebuild(context);
        return;
    }
    // Must be read before the mode is left below, because it decides whether analysis is entered
    // again at the end.
    const bool wasAnalysing = display->IsInAnalysisMode();
    display->ExitSyncMode();
    display->ExitAnalysisMode();
    Korvel::IVideoSensor* sensor = mDataSource->GetVideoSensor();
    if (sensor) {
        const QUuid camera = sensor->GetCameraID();
        const QUuid microphone = sensor->GetMicrophoneID();
        const QUuid compressor = sensor->GetVCompressionID();
        // A display that has a recorder, or a sensor without a camera, takes over the sensor's own
        // recorder. Only a display without a recorder opens the sensor's camera by its identities.
        if (display->GetRecorder() || camera.isNull()) {
            // A source that is already shown is left as it is, so the player is not cleared and
            // the recorder not set again.
            if (display->GetVideoDataSource() != mDataSource) {
                if (display->GetPlayer())
                    display->GetPlayer()->clear();
                display->SetRecorder(
                    sensor->GetRecorder(), camera, microphone, compressor, sensor, mDataSource);
            }
        } else {
            display->OpenCamera(camera, microphone, compressor, true);
        }
    } else if (display->GetPlayer()) {
        display->SetVideoDataSource(mDataSource);
    }
    OrvikVideo::IVideoRecorder* recorder = display->GetRecorder();
    // The value -1 stands for no recorder, in which case the file set is shown too.
    const int state = recorder ? recorder->GetState() : -1;
    if (state != OrvikVideo::MediaRecorderState::Preview
        && state != OrvikVideo::MediaRecorderState::Recording)
        display->ShowFileSet(mFileSetID);
    display->UpdateCurrentPage();
    // Analysis returns only if it was on before and the display finds an overlay for the new file
    // set.
    if (wasAnalysing && display->FindAnalysisOverlay(mFileSetID))
        display->EnterAnalysisMode();
    if (display->GetVideoDataSource())
        display->UpdateAvailableFileSets();
    if (mOldFileName.isEmpty())
        display->RequestRebuild(context);
}

void ReplaceSensorVideoCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    // Activity is stopped and the recorder's video widget detached before the recorder may change;
    // the widget is attached again once everything is restored.
    display->StopActivity();
    display->DetachRecorderVideoWidget();
    const OrvikVideo::MRecorderMemento* settings = mMemento ? mMemento->mRecorderState.get() : nullptr;
    // At most one of these two steps runs: a recorder is let go if the memento has no recorder
    // settings, or the remembered camera is opened if the display has none. If both or neither
    // exist, nothing is changed here.
    if (display->GetRecorder() && !settings)
        display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    if (!display->GetRecorder() && settings)
        display->OpenCamera(settings->mCameraID, settings->mMicrophoneID, settings->mVCompressionID, true);
    if (mMemento) {
        // The memento comes before the file set, since the display has to be back on its earlier
        // source when the set is shown.
        display->RestoreMemento(mMemento.get());
        // The source and file set from before, for a display without a recorder.
        if (!display->GetRecorder() && display->GetVideoDataSource() != mMemento->mVideoDataSource)
            display->SetVideoDataSource(mMemento->mVideoDataSource);
        display->ShowFileSet(mMemento->mCurrentFileSetID);
    }
    display->AttachRecorderVideoWidget();
    display->UpdateCurrentPage();
    if (display->GetVideoDataSource())
        display->UpdateAvailableFileSets();
    // With an earlier movie file a property update is enough; without one the display is asked to
    // rebuild.
    if (!mOldFileName.isEmpty())
        emit display->UpdateProperties(true);
    else
        display->RequestRebuild(QStringLiteral("void __cdecl ReplaceSensorVideoCommand::undo(void)"));
}
