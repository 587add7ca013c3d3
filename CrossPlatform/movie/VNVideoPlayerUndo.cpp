// The movie display's operations that change runs, analyses, movies and synchronisation as undo
// steps, and the pictures those steps load.
#include "CrossPlatform/movie/AddVideoSensorCommand.h"
#include "CrossPlatform/movie/ChooseSensorCommand.h"
#include "CrossPlatform/movie/CreateAnalysisCommand.h"
#include "CrossPlatform/movie/CreateMementoCommand.h"
#include "CrossPlatform/movie/CreateRunCommand.h"
#include "CrossPlatform/movie/CreateVideoDataElementsCommand.h"
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/movie/SavePlayerPositionCommand.h"
#include "CrossPlatform/movie/SetPlaybackRunCommand.h"
#include "CrossPlatform/movie/SyncVideoCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/VideoMessageBoxes.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZSnapshot.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/player/IVideoPlayer.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsLayout>

#include <cmath>

namespace {
constexpr int NewCameraNameText = 10281;
constexpr int ChooseSensorText = 10323;
constexpr int AttachMovieText = 10236;
constexpr int ReplaceVideoText = 10329;
constexpr int NoPictureForAnalysisText = 10347;
constexpr int ReplayControlState = 3;
// As a run number, -2 asks for a new run: CreateNewAnalysis and AddMovieToRun swap it for the
// number MakeRun gives before any command sees it.
constexpr int NewRunChoice = -2;
// Offsets closer than this are the same.
constexpr double SyncOffsetTolerance = 2.220446049250313e-16;

ZData::IVideoFileDataSource* FileFaceOf(ZData::IVideoDataSource* source)
{
    // A null source gives null, as does a source without a file face, so callers need a single
    // test.
    return source ? source->AsVideoFileDataSource() : nullptr;
}

// The run the experiment replays becomes this one, as an undo step; nothing when it is already.
void PushPlaybackRun(int runNumber)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
    // Zero and negative numbers name no run, so a choice such as -2 that was not turned into a
    // real number leaves the playback run alone.
    if (!settings || runNumber <= 0)
        return;
    const ZNumberedObjectID run(runNumber, RunNamespaceName);
    const ZNumberedObjectID current = settings->GetPlaybackRun();
    if (current != run)
        ZUndoStack::PushOrRun(new SetPlaybackRunCommand(current, run));
}
} // namespace

void VNVideoPlayer::NotifyCommonAdapter(bool updateMeta)
{
    if (mCommonPropertyAdapter)
        mCommonPropertyAdapter->Refresh(updateMeta);
}

// Pushes the steps that give a run its video data elements. A display that already has a sensor
// needs only the last command; otherwise a camera is found or registered first, and added and
// chosen as the sensor. Each push is a separate step, so a caller that wants them undone together
// opens a macro around the call.
void VNVideoPlayer::CreateVideoDataElements(int runNumber)
{
    QString name = ZResourceManager::GetString(NewCameraNameText);
    // Read before the sensor commands are pushed, so the last command gets the source the display
    // had on entry.
    ZData::IVideoDataSource* source = mVideoDataSource;
    if (!mRecorderSensor) {
        QUuid camera;
        if (mRecorder) {
            camera = mRecorder->GetCameraID();
            name = mRecorder->GetCameraName();
        } else if (OrvikVideo::ZAVDeviceEnumerator* devices = Enumerator()) {
            // An opened movie file is no camera: its source is named after the file.
            const QString movie
                = mPlayer ? QFileInfo(mPlayer->GetPlaybackSource()).completeBaseName() : QString();
            // Only the last suffix is dropped: walk.final.mp4 gives walk.final. Without a player
            // or a playback source the name is empty, and the default camera name stays.
            if (!movie.isEmpty())
                name = movie;
            camera = devices->AddUnconnectedDevice(OrvikVideo::DeviceType::Video, name, false);
            if (!movie.isEmpty())
                devices->KeepApart(camera);
        }
        if (camera.isNull())
            qWarning() << "VNVideoPlayer: no camera for the video data elements of run" << runNumber;
        // The sensor is added before it is chosen, as the second command refers to it by the same
        // camera id.
        ZUndoStack::PushOrRun(new AddVideoSensorCommand(camera));
        ZUndoStack::PushOrRun(
            new ChooseSensorCommand(this, camera, ZResourceManager::GetString(ChooseSensorText).arg(name)));
    }
    ZUndoStack::PushOrRun(new CreateVideoDataElementsCommand(
        this, runNumber, source, name, QStringLiteral("Create Video Data Elements")));
}

// Builds the data elements for a run and starts its analysis. The caller's runNumber is replaced
// when it is -2, so afterwards it holds the new run's number, or a value of 0 or less when none
// could be made.
void VNVideoPlayer::CreateNewAnalysis(int& runNumber)
{
    // The run and the position are read here, never from a pushed command, which the push may have
    // deleted already (recording off).
    if (runNumber == NewRunChoice) {
        runNumber = CreateRunCommand::MakeRun();
        if (runNumber <= 0)
            return;
        ZUndoStack::PushOrRun(new CreateRunCommand(this, runNumber));
    }
    // Taken before the data elements are built and put back after them, so the analysis starts at
    // the picture the user was looking at; 0 without a player.
    const double position = mPlayer ? double(mPlayer->GetCurrentTime()) : 0.0;
    ZUndoStack::PushOrRun(new SavePlayerPositionCommand(this, position));
    // The earlier value is put back rather than false, so a call made while the flag is already
    // set does not clear it for the outer one.
    const bool wasBuilding = mBuildingDataElements;
    mBuildingDataElements = true;
    CreateVideoDataElements(runNumber);
    mBuildingDataElements = wasBuilding;
    // Tested again after the push, since choosing the sensor is one of the steps just run. Without
    // a sensor there is nothing to analyse, and the macro already open on the stack ends here.
    if (mRecorderSensor) {
        SetToolMode();
        // The run is switched before the position goes back: during replay RestorePlayerPosition
        // files the position under the settings' current playback run.
        PushPlaybackRun(runNumber);
        RestorePlayerPosition(position);
        ZUndoStack::PushOrRun(new CreateAnalysisCommand(this, runNumber));
    } else if (ZUndoStack* stack = ZUndoStack::Instance()) {
        stack->EndMacro();
    }
}

// Attaches a movie to a run the user picks, with all steps in one macro so that a single undo
// takes them back. It owns extra from the call on: deleted when the choice is cancelled, otherwise
// handed to the undo stack. The result tells whether the movie got a run.
bool VNVideoPlayer::AddMovieToRun(
    const QString& fileName, ZData::IVideoDataSource* source, QUndoCommand* extra, bool sync)
{
    // Read on entry, so the analysis step near the end follows the mode the display had before the
    // steps below ran.
    const bool wasAnalysing = mInAnalysisMode;
    const int chosen = ChooseRunForVideo(QFileInfo(fileName).fileName(), source);
    // 0 and -1 both mean that no run was chosen. This is settled before the macro begins, so a
    // cancelled choice leaves no entry on the undo stack. A choice of 5 goes on with run 5, and -2
    // with a new run.
    if (chosen == 0 || chosen == -1) {
        delete extra;
        if (mCommonPropertyAdapter)
            mCommonPropertyAdapter->OnRunChoiceCancelled();
        return false;
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(ZResourceManager::GetString(AttachMovieText).arg(RunNameText(chosen)));
    // The memento goes first: undo works backwards through a macro, so it is undone last, after
    // the other steps are gone.
    ZUndoStack::PushOrRun(new CreateMementoCommand(this));
    if (extra)
        ZUndoStack::PushOrRun(extra);
    SetToolMode();
    int runNumber = chosen;
    if (chosen == NewRunChoice) {
        runNumber = CreateRunCommand::MakeRun();
        if (runNumber > 0)
            ZUndoStack::PushOrRun(new CreateRunCommand(this, runNumber));
    }
    // When no new run could be made the steps here are skipped, but the macro below is still ended
    // and the result is false.
    if (runNumber > 0) {
        PushPlaybackRun(runNumber);
        // Building the data elements can move the player, so its time is kept across that call.
        const OrvikVideo::MovieTimeValue time = mPlayer ? mPlayer->GetCurrentTime() : 0;
        CreateVideoDataElements(runNumber);
        if (mPlayer)
            mPlayer->SlotSetCurrentTime(time);
        if (sync)
            PushSyncCommand();
        // An analysis needs both a picture widget and an owner for its overlay. Without them the
        // user is told, yet the movie stays attached to the run and the result is still true.
        if (wasAnalysing) {
            if (CurrentContentWidget() && CurrentOverlayOwner())
                ZUndoStack::PushOrRun(new CreateAnalysisCommand(this, runNumber));
            else
                ShowVideoErrorBox(ZResourceManager::GetString(NoPictureForAnalysisText));
        }
    }
    if (stack)
        stack->EndMacro();
    return runNumber > 0;
}

QString VNVideoPlayer::RecordedFileName(OrvikVideo::IVideoRecorder& recorder)
{
    return recorder.IsAutoNumberEnabled() ? recorder.GetNumberedFileName() : recorder.GetCaptureFileName();
}

// Takes the recording at once, without asking whether the recorder is still writing;
// FinishRecordingOnceWritten is the one that waits.
void VNVideoPlayer::FinishRecording()
{
    if (mRecorder)
        TakeRecording(RecordedFileName(*mRecorder));
}

void VNVideoPlayer::FinishRecordingOnceWritten()
{
    if (!mRecorder || !mInteractive)
        return;
    // The name is fixed now and kept for the signal, so a later change of the recorder's numbering
    // does not alter which file is taken.
    const QString fileName = RecordedFileName(*mRecorder);
    // An earlier wait is dropped first, so at most one recording is pending.
    disconnect(mEndingConnection);
    mEndingRecording.clear();
    if (!mRecorder->IsEndingCaptureFile()) {
        TakeRecording(fileName);
        return;
    }
    // A movie read before its file ends has no index yet: it is shown once the recorder has written it.
    mEndingRecording = fileName;
    mEndingConnection = connect(mRecorder, &OrvikVideo::IVideoRecorder::CaptureFileEnded, this, [this] {
        // The connection serves one signal only; a later capture makes its own.
        disconnect(mEndingConnection);
        const QString ended = mEndingRecording;
        mEndingRecording.clear();
        // The display may have been removed or made non-interactive during the wait, so this is
        // tested again.
        if (mRemoved || !mInteractive)
            return;
        TakeRecording(ended);
        // As a take finished at once: its movie is shown.
        const bool recorderLive
            = mRecorder && mRecorder->GetState() == OrvikVideo::MediaRecorderState::Preview;
        if (!recorderLive && !AnalysisToolsShown() && mPlayer && !mPlayer->GetPlaybackSource().isEmpty())
            ShowPage(mPlayerPageIndex, true);
    });
}

// Shows a finished recording by one of two ways: with a sensor and a data source, as the newest
// file set of that source; otherwise by loading the file into the player. In the first case
// fileName serves only the undo text.
void VNVideoPlayer::TakeRecording(const QString& fileName)
{
    // Set before anything is loaded, because the player may report during the load itself.
    if (mDisplayType == VideoAnalysisDisplay)
        mAnalyzeAfterLoading = true;
    if (mRecorderSensor && mVideoDataSource) {
        auto* files = dynamic_cast<ZVideoDataSource*>(mVideoDataSource);
        // A source of another type, or one without a latest run, gives a null id, and the current
        // page is refreshed instead.
        const QUuid newest = files ? files->GetLatestRunId() : QUuid();
        if (!newest.isNull())
            ShowFileSet(newest);
        else
            UpdateCurrentPage();
        UpdateAvailableFileSets();
    } else {
        SlotPlaybackFileChanged(fileName);
    }
    // Closed once the analysis of the recording has started, or the movie failed.
    if (mDisplayType == VideoAnalysisDisplay) {
        if (ZUndoStack* stack = ZUndoStack::Instance())
            stack->BeginMacro(
                ZResourceManager::GetString(ReplaceVideoText).arg(QFileInfo(fileName).fileName()));
        emit DeferredUpdateRequested();
    }
    emit UpdateProperties(true);
}

// Pushes a step that starts from the file set's present offset. ApplySyncOffset then feeds later
// offsets into it through mPendingSyncCommand. Without a file set for the current video nothing is
// pushed.
void VNVideoPlayer::PushSyncCommand()
{
    const QUuid id = CurrentVideoId();
    ZData::IVideoFileDataSource* files = FileFaceOf(mVideoDataSource);
    ZFileSet* set = files && !id.isNull() ? files->GetFileSet(id) : nullptr;
    if (!set)
        return;
    auto* command = new SyncVideoCommand(this, set->GetSyncOffset());
    // Held before the push: the command clears it when it goes, also inside the push.
    mPendingSyncCommand = command;
    ZUndoStack::PushOrRun(command);
}

void VNVideoPlayer::ApplySyncOffset(double offset)
{
    if (!mPlayer || !mVideoDataSource)
        return;
    // The pending command hears of the offset before the comparison below, so it is told even when
    // the file set already has that value.
    if (mPendingSyncCommand)
        mPendingSyncCommand->Update(offset);
    ZData::IVideoFileDataSource* files = FileFaceOf(mVideoDataSource);
    ZFileSet* set = files ? files->GetFileSet(mPlayer->GetFileSetID()) : nullptr;
    // The limit is absolute. From 2.0 upwards neighbouring doubles lie at least 4.4e-16 apart,
    // more than the limit, so there only equal offsets count as the same.
    if (!set || std::fabs(set->GetSyncOffset() - offset) <= SyncOffsetTolerance)
        return;
    // Stored first, so that the refreshes and property signals that follow find the new offset in
    // the file set.
    set->SetSyncOffset(offset);
    mPlayer->OnReplayTimeOffsetChanged(offset);
    RefreshCurrentOverlay();
    ReadSyncValues();
    emit UpdateProperty(this, "SyncOffsetProperty", true);
    emit UpdateProperty(this, "SyncDataTimeProperty", true);
    emit UpdateProperty(this, "SyncMovieTimeProperty", true);
    NotifyPropertyAdapters();
    qDebug().noquote() << "VNVideoPlayer:: Setting Data/Movie Sync Offset " << offset;
}

void VNVideoPlayer::RestorePlayerPosition(double time)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // During replay the experiment control receives the position, the settings keep it for the
    // playback run, and the player is not set directly from here.
    if (control && control->GetState() == ReplayControlState) {
        control->SetPlaybackPosition(time);
        if (ExperimentControls::IExperimentSettings* settings = control->GetActiveSettings())
            settings->SetPlaybackPosition(settings->GetPlaybackRun().GetNumber(), time);
        return;
    }
    if (mPlayer)
        mPlayer->SlotSetCurrentTime(OrvikVideo::MovieTimeValue(time));
}

// Opens a macro and leaves it open, so that the analysis steps that follow the load join the
// replacement. The command passes to the undo stack; with null only the macro and the flag are
// set.
void VNVideoPlayer::ReplaceMovie(const QString& fileName, QUndoCommand* command)
{
    mAnalyzeAfterLoading = true;
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->BeginMacro(ZResourceManager::GetString(ReplaceVideoText).arg(fileName));
    if (command)
        ZUndoStack::PushOrRun(command);
}

// Copies the movie to the staging folder and plays the copy, not the file it was given. An empty
// name clears the player. When the copy fails the player keeps its former source.
void VNVideoPlayer::SlotPlaybackFileChanged(const QString& fileName)
{
    if (!mPlayer || !mPlayerPage->layout())
        CreatePlayer(mPlayerPage);
    if (!mPlayer) {
        update();
        qDebug() << "VNVideoPlayer::SlotPlaybackFileChanged err: no video player";
        return;
    }
    // Synchronisation and overlay belong to the movie being left, so both end before the source
    // changes.
    ExitSyncMode();
    HideCurrentOverlay();
    mSwitchingBackEnd = true;
    if (fileName.isEmpty()) {
        mPlayer->SlotSetPlaybackSource(QString());
    } else {
        // Override cursors stack up in Qt, so this one is popped right after the copy, whether or
        // not it succeeded.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString filed;
        const bool copied = CopyToStagingFolder(ContentVideos, fileName, filed);
        QApplication::restoreOverrideCursor();
        if (copied) {
            // Set before: the player may report at once, first of all about the movie it leaves.
            mPendingMovie = filed;
            mPlayer->SlotSetPlaybackSource(filed);
            // Still on its way only while the player opens this movie; otherwise it has reported.
            const bool same = QDir::cleanPath(QDir::fromNativeSeparators(mPlayer->GetPlaybackSource()))
                == QDir::cleanPath(QDir::fromNativeSeparators(filed));
            // Paths are compared in one spelling: on Windows C:\stage\a.avi and C:/stage//a.avi
            // count as the same.
            const OrvikVideo::IVideoPlayer::VPlayerState now = mPlayer->GetState();
            // Loading keeps the pending name. Empty or Clearing keeps it only when the player
            // already names this movie; in other cases it is cleared, so no later report is taken
            // for this load.
            if (now != OrvikVideo::IVideoPlayer::Loading
                && !(same
                    && (now == OrvikVideo::IVideoPlayer::Empty || now == OrvikVideo::IVideoPlayer::Clearing)))
                mPendingMovie.clear();
        }
    }
    if (!mPlayer->GetPlaybackSource().isEmpty()) {
        if (mDisplayMode == DisplayModeNone)
            mDisplayMode = DisplayModeVideo;
        ShowPage(mPlayerPageIndex, false);
    }
    UpdateToolTip();
    update();
}

// Shows a picture from the staging copy of the file. The picture shown before is replaced only
// once the new one has been read, so each false return leaves it in place.
bool VNVideoPlayer::LoadSnapshotFile(const QString& fileName)
{
    QString filed;
    if (fileName.isEmpty() || !CopyToStagingFolder(ContentImages, fileName, filed))
        return false;
    auto image = std::make_unique<OrvikVideo::ZSnapshot>();
    if (!image->load(filed)) {
        qWarning() << "VNVideoPlayer: the picture cannot be read" << filed;
        return false;
    }
    delete mSnapshotImage;
    mSnapshotImage = image.release();
    // Saved as the file it was chosen as, under its own name, rather than written again as a snapshot.
    mSavedSnapshotName = QFileInfo(filed).fileName();
    // The cache key changes when the image is altered, so the pair of name and key ties the saved
    // file to these exact pixels.
    mSavedSnapshotKey = mSnapshotImage->cacheKey();
    SlotSnapshotViewerClicked();
    return true;
}

// Puts up a black 640 by 480 picture only when there is none; an existing snapshot is shown as it
// is.
void VNVideoPlayer::ShowBlankSnapshot()
{
    if (!mSnapshotImage) {
        QImage black(640, 480, QImage::Format_RGB32);
        // A QImage made from a size has uninitialised pixels, so it must be filled.
        black.fill(Qt::black);
        mSnapshotImage = new OrvikVideo::ZSnapshot(black);
    }
    SlotSnapshotViewerClicked();
}
