// The movie display's answers to the user: playback, the player's reports, recording, analysis,
// synchronisation, its dialogs and the panel's housekeeping.
#include "CrossPlatform/movie/CreateAnalysisCommand.h"
#include "CrossPlatform/movie/ExitAnalysisCommand.h"
#include "CrossPlatform/movie/ExitRecordingCommand.h"
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/movie/RecordVideoCommand.h"
#include "CrossPlatform/movie/RedoAnalysisCommand.h"
#include "CrossPlatform/movie/ReplaceMutingCommand.h"
#include "CrossPlatform/movie/ReplaceVolumeCommand.h"
#include "CrossPlatform/movie/SavePlayerPositionCommand.h"
#include "CrossPlatform/movie/SetPlaybackRunCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IVideoAnalysisAdvisee.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IWorkbookItemContent.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZTimeSource.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/VideoMessageBoxes.h"
#include "video/services/ZSnapshot.h"
#include "video/services/player/IVideoPlayer.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QTimer>

#include <cmath>

using namespace OrvikVideo;

namespace {

constexpr int SlotsRecordVideoText = 10318;
constexpr int SlotsDoneRecordingText = 10229;
constexpr int SlotsReplaceVideoMacroText = 10329;
constexpr int SlotsAnalyseImageText = 12720;
constexpr int SlotsNoPictureText = 10347;
constexpr int SlotsNoRunsToSyncText = 10353;
constexpr int SlotsSyncVideoMacroText = 10328;
constexpr int SlotsSyncPromptText = 12970;
constexpr int SlotsSyncPromptHelpText = 12971;
constexpr int SlotsSyncPromptAcceptText = 5016;
constexpr int SlotsSyncPromptHelpButtonText = 5025;
// Compared with the state of the experiment control in the two slots that finish synchronising.
// The offset is computed and applied in this state alone; in any other state they leave sync mode
// without touching it.
constexpr int SlotsReplayControlState = 3;
// The position slider is told at most this often while the movie plays.
constexpr int SlotsSliderUpdateMs = 100;
constexpr qint64 SlotsNanosecondsPerMs = 1000000;

// True when a source is set and the player is in one of its three usable states. A null player, an
// empty source, an error state or a movie still loading all give false, so callers need no null
// check of their own.
bool SlotsHasMovieLoaded(IVideoPlayer* player)
{
    if (!player || player->GetPlaybackSource().isEmpty())
        return false;
    const IVideoPlayer::VPlayerState state = player->GetState();
    return state == IVideoPlayer::Playing || state == IVideoPlayer::Paused || state == IVideoPlayer::Stopped;
}

// A player that is still opening or clearing its movie will report again.
bool SlotsIsSettling(IVideoPlayer* player)
{
    // Empty counts as settling because the source is already set. An Empty player without a source
    // returns false here and in SlotsHasMovieLoaded too, so it is neither loaded nor about to be.
    if (!player || player->GetPlaybackSource().isEmpty())
        return false;
    const IVideoPlayer::VPlayerState state = player->GetState();
    return state == IVideoPlayer::Loading || state == IVideoPlayer::Empty || state == IVideoPlayer::Clearing;
}

// Compares the text of the paths after separators, "." and doubled slashes are evened out: on
// Windows "C:\clips\.\a.mp4" and "C:/clips/a.mp4" match. Upper and lower case count as different,
// and the disk is not consulted.
bool SlotsSamePath(const QString& first, const QString& second)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(first))
        == QDir::cleanPath(QDir::fromNativeSeparators(second));
}

// Null when the repository has no run control, so callers test the result before use.
ZData::IDataReplayControl* SlotsReplayControlOf()
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    return runControl ? runControl->GetDataReplayControl() : nullptr;
}

int SlotsControllerState()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Without an experiment control the state reads as 0, which differs from
    // SlotsReplayControlState, so no sync offset is applied then.
    return control ? control->GetState() : 0;
}

} // namespace

void VNVideoPlayer::ConnectPlayerReports()
{
    if (!mPlayer)
        return;
    // Qt::UniqueConnection lets this be called again for the same player. Without it a second call
    // would deliver each report twice, and SlotPlayerStateChanged would run its rebuilds and error
    // boxes twice over.
    connect(mPlayer, &IVideoPlayer::StateChanged, this, &VNVideoPlayer::SlotPlayerStateChanged,
        Qt::UniqueConnection);
    connect(mPlayer, &IVideoPlayer::PositionChanged, this, &VNVideoPlayer::SlotPositionChanged,
        Qt::UniqueConnection);
    connect(mPlayer, &IVideoPlayer::TotalTimeChanged, this, &VNVideoPlayer::SlotTotalTimeChanged,
        Qt::UniqueConnection);
    connect(mPlayer, &IVideoPlayer::hasVideoChanged, this, &VNVideoPlayer::SlotHasVideoChanged,
        Qt::UniqueConnection);
}

void VNVideoPlayer::DisconnectPlayerReports()
{
    if (!mPlayer)
        return;
    // These four mirror ConnectPlayerReports; a report added there has to be taken off here as
    // well, or a player that was let go would still drive this panel.
    disconnect(mPlayer, &IVideoPlayer::StateChanged, this, &VNVideoPlayer::SlotPlayerStateChanged);
    disconnect(mPlayer, &IVideoPlayer::PositionChanged, this, &VNVideoPlayer::SlotPositionChanged);
    disconnect(mPlayer, &IVideoPlayer::TotalTimeChanged, this, &VNVideoPlayer::SlotTotalTimeChanged);
    disconnect(mPlayer, &IVideoPlayer::hasVideoChanged, this, &VNVideoPlayer::SlotHasVideoChanged);
    disconnect(this, &VNVideoPlayer::PlayCommandTriggered, this, &VNVideoPlayer::SlotPlayClicked);
    // From the line above on, the sender is the panel itself and not the player. A null slot
    // removes every connection from that signal to this panel, whichever method it led to.
    disconnect(this, &VNVideoPlayer::PreviousFrameTriggered, this, nullptr);
    disconnect(this, &VNVideoPlayer::FirstFrameTriggered, this, nullptr);
    disconnect(this, &VNVideoPlayer::NextFrameTriggered, this, nullptr);
    disconnect(this, &VNVideoPlayer::LastFrameTriggered, this, nullptr);
}

void VNVideoPlayer::SetInteractive(bool interactive)
{
    if (interactive != mInteractive)
        mInteractive = interactive;
}

void VNVideoPlayer::RefreshProperties()
{
    RefreshProperties(true);
}

void VNVideoPlayer::RefreshProperties(bool updateMeta)
{
    emit UpdateProperties(updateMeta);
}

void VNVideoPlayer::UpdateHostEmptyState()
{
    // Without a player the host is told "not empty", since the first operand is already false.
    // With one, the content counts as empty until a movie is loaded, so a movie still opening
    // leaves the host empty.
    if (mContentHost)
        mContentHost->SetContentEmpty(mPlayer && !SlotsHasMovieLoaded(mPlayer));
}

// Playback.

void VNVideoPlayer::SlotPauseClicked()
{
    if (!mPlayer)
        return;
    ShowPage(mPlayerPageIndex, true);
    if (mPlayer->GetState() == IVideoPlayer::Playing)
        mPlayer->pause();
}

void VNVideoPlayer::SlotPlayerClicked()
{
    if (!mPlayer)
        return;
    ShowPage(mPlayerPageIndex, true);
    // A player bound to a run's movie follows the replay.
    const bool follows = mPlayer->GetVideoDataSource() != nullptr;
    // A click toggles between playing and paused for a free movie. When the movie follows the
    // replay the click just brings up the page, because playing or pausing here would pull the
    // picture away from the data.
    switch (mPlayer->GetState()) {
    case IVideoPlayer::Playing:
        if (!follows)
            mPlayer->pause();
        break;
    case IVideoPlayer::Paused:
    case IVideoPlayer::Stopped:
        if (!follows)
            mPlayer->play();
        break;
    // After a fatal error there is nothing to play, so the click goes to the save-as slot instead.
    case IVideoPlayer::FatalError:
        SlotSaveMovieAsClicked();
        break;
    // Loading, Clearing, Empty and the minor error ignore the click apart from the page having
    // come up.
    default:
        break;
    }
}

void VNVideoPlayer::PositionSliderPressed()
{
    // The flag is set just when dragging interrupted a playing movie, so a movie that was already
    // paused stays paused when the slider is let go.
    if (mPlayer && mPlayer->GetState() == IVideoPlayer::Playing) {
        SlotPauseClicked();
        mResumeAfterSlider = true;
    }
}

void VNVideoPlayer::PositionSliderReleased()
{
    // Pairs with PositionSliderPressed. The flag is cleared after resuming, so a later press and
    // release on a resting movie does not start it.
    if (!mResumeAfterSlider)
        return;
    SlotPlayClicked();
    mResumeAfterSlider = false;
}

void VNVideoPlayer::PositionSliderMoved(int)
{
    qDebug() << "VNVideoPlayer::PositionSliderMoved";
}

void VNVideoPlayer::SlotChangeVolume(int volume)
{
    // The comparison keeps a volume that is already set from adding an undo step that changes
    // nothing. SlotChangeMuting does the same for muting.
    if (mPlayer && volume != mPlayer->GetVolume())
        ZUndoStack::PushOrRun(new ReplaceVolumeCommand(this, mPlayer, volume));
}

void VNVideoPlayer::SlotChangeMuting(bool muting)
{
    if (mPlayer && muting != mPlayer->IsMuted())
        ZUndoStack::PushOrRun(new ReplaceMutingCommand(this, mPlayer, muting));
}

// The player's reports.

void VNVideoPlayer::SlotPlayerStateChanged(IVideoPlayer::VPlayerState state)
{
    // The steps below depend on their order: the state's own branch may clear mPendingMovie, the
    // "passing" test then reads it, and the deferred update and the end of a back end switch
    // follow from that result.
    if (!mPlayer)
        return;
    // The player's page comes up without stopping first: stopping would end what it reports.
    switch (state) {
    case IVideoPlayer::Playing:
        ShowPage(mPlayerPageIndex, false);
        if (mContentHost)
            mContentHost->SetContentEmpty(false);
        break;
    case IVideoPlayer::MinorError:
    case IVideoPlayer::FatalError: {
        ShowPage(mPlayerPageIndex, false);
        const int errorKind = mPlayer->GetErrorCode();
        // The movie just given failed: told once, by SlotDeferredUpdate.
        const bool givenMovieFailed = state == IVideoPlayer::FatalError && !mPendingMovie.isEmpty();
        // mPendingMovie is cleared here so that the failure counts as a settled state further
        // down. Were it left set, "passing" would stay true, no deferred update would be requested
        // and the user would never hear of the failure.
        if (givenMovieFailed) {
            mOpenFailureUnreported = true;
            mPendingMovie.clear();
        }
        // A code of 0 carries no message, so neither a box nor an error text is set. With a code,
        // the player gets the text in every case, while the box is held back for minor errors,
        // during a back end switch and for the movie just given.
        if (errorKind != 0) {
            const QString message = PlayerStateMessage(errorKind);
            if (state == IVideoPlayer::FatalError && !mSwitchingBackEnd && !givenMovieFailed)
                ShowVideoErrorBox(message);
            mPlayer->SetErrorArgument(message);
        }
        break;
    }
    default:
        UpdateHostEmptyState();
        // The pending movie is done with once the player has loaded that very path. A late report
        // about the movie before it has another source and leaves mPendingMovie set.
        if (!mPendingMovie.isEmpty() && SlotsHasMovieLoaded(mPlayer)
            && SlotsSamePath(mPlayer->GetPlaybackSource(), mPendingMovie))
            mPendingMovie.clear();
        // Leaving Loading is the moment a movie has become available or has been given up; the
        // source tells the two apart. The toolbar is rebuilt in both cases, as SlotRebuildRequest
        // refuses to do so during Loading.
        if (mPlayer->GetPreviousState() == IVideoPlayer::Loading) {
            if (!mPlayer->GetPlaybackSource().isEmpty()) {
                // A mode already chosen, such as the snapshot image, is kept.
                if (mDisplayMode == DisplayModeNone)
                    mDisplayMode = DisplayModeVideo;
                ShowPage(mPlayerPageIndex, false);
            }
            RequestRebuild(QStringLiteral("Slot Player State Changed"));
            if (mVideoDataSource) {
                SetToolMode();
                ZData::IDataReplayControl* replay = SlotsReplayControlOf();
                // The data source is handed over again once the player is at rest with a replay
                // attached, so that the newly loaded movie takes up its place in the replay.
                if (replay && replay->IsReplayAttached()
                    && (state == IVideoPlayer::Paused || state == IVideoPlayer::Stopped))
                    mPlayer->ApplyDataSource(mVideoDataSource);
            }
        }
        break;
    }
    // While a movie is being switched to, the passing states of the old one do not count.
    const bool passing = state == IVideoPlayer::Loading || state == IVideoPlayer::Clearing
        || (state == IVideoPlayer::Empty && !mPlayer->GetPlaybackSource().isEmpty())
        || !mPendingMovie.isEmpty();
    if (!passing) {
        // Also after a failure: the macro of an opened movie is closed there.
        if (mAnalyzeAfterLoading || mOpenFailureUnreported)
            emit DeferredUpdateRequested();
        // Reset at the first settled state, and after the error branch above, so a fatal error
        // that ends the switch is still kept from raising a box.
        if (mSwitchingBackEnd) {
            mSwitchingBackEnd = false;
            RequestRebuild(QStringLiteral("VNVideoPlayer::SlotPlayerStateChanged"));
        }
    }
    RefreshProperties(true);
}

void VNVideoPlayer::SlotHasVideoChanged(bool hasVideo)
{
    // The loss of the video does not ask for a rebuild here.
    if (hasVideo)
        RequestRebuild(QStringLiteral("VNVideoPlayer::SlotHasVideoChanged"));
}

void VNVideoPlayer::SlotTotalTimeChanged(MovieTimeValue total)
{
    if (!mPlayer)
        return;
    // Kept in milliseconds as a double; SlotTimer compares it with the stepped time to find the
    // end of the movie.
    mTotalTimeMs = double(total);
    RefreshCurrentOverlay();
    IVideoOverlayOwner* owner = CurrentOverlayOwner();
    if (IVideoOverlay* overlay = FindAnalysisOverlay(mCurrentFileSetID); overlay && owner) {
        // The picture goes in before the fit, because the overlay is fitted to the picture it
        // holds.
        SetOverlayPicture(overlay, owner);
        FitOverlayToPicture();
    }
    // Value and maximum are both stored before the signal, so whoever rebuilds the slider finds a
    // matching pair. The control is reinitialised rather than updated because its range has
    // changed.
    mTimeSliderValue = int(mPlayer->GetCurrentTime());
    mTimeSliderMaximum = int(total);
    emit ReinitializePropertyUI(this, "TimeSlider", false);
}

void VNVideoPlayer::SlotPositionChanged(MovieTimeValue time)
{
    // The slider works in whole units of the player's time, so a report that rounds to the value
    // already shown is not passed on. The overlay below gets its picture regardless.
    if (int(time) != mTimeSliderValue) {
        mTimeSliderValue = int(time);
        // The metadata does not change while the movie plays; the slider is told about ten times a
        // second, the last position by the timer.
        const qint64 now = ZTimeSource::NowNs();
        const qint64 sinceLast = (now - mLastSliderUpdateNs) / SlotsNanosecondsPerMs;
        // A negative stamp means the slider has not been told yet, so the first position goes out
        // at once. Example with positions 40 ms apart after an update at 0: the one at 40 starts
        // the timer for 60 ms, the one at 80 just stores its value, and the timer sends that value
        // at about 100.
        if (mLastSliderUpdateNs < 0 || sinceLast >= SlotsSliderUpdateMs) {
            mLastSliderUpdateNs = now;
            // Clearing the flag turns a timer that is still running into a no-op, as OnSliderTimer
            // returns when nothing is due.
            mSliderUpdateDue = false;
            emit UpdateProperty(this, "TimeSlider", false);
        } else if (!mSliderUpdateDue) {
            mSliderUpdateDue = true;
            if (!mSliderTimer) {
                mSliderTimer = std::make_unique<ZTimer>(ZTimer::SingleShot);
                mSliderTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnSliderTimer));
            }
            // In this branch sinceLast is below 100, so the wait brings the update to the end of
            // the 100 ms window: 30 ms gone gives a 70 ms timer.
            mSliderTimer->SetInterval(int(SlotsSliderUpdateMs - sinceLast));
            mSliderTimer->Start();
        }
    }
    IVideoOverlayOwner* owner = CurrentOverlayOwner();
    if (IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId()); overlay && owner)
        SetOverlayPicture(overlay, owner);
}

void VNVideoPlayer::OnSliderTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    // A direct update may have overtaken the timer. Otherwise the value sent is the latest in
    // mTimeSliderValue, not the one that started the timer, so the slider ends on the true last
    // position.
    if (!mSliderUpdateDue)
        return;
    mSliderUpdateDue = false;
    mLastSliderUpdateNs = ZTimeSource::NowNs();
    emit UpdateProperty(this, "TimeSlider", false);
}

void VNVideoPlayer::SetOverlayPicture(IVideoOverlay* overlay, IVideoOverlayOwner* owner)
{
    if (!overlay || !owner)
        return;
    // The frame is fetched once and serves both the overlay and the test below. That test wants a
    // picture that came from the player itself, so the player is cast to the owner type before the
    // pointers are compared.
    const OverlayFrame frame = owner->GetCurrentFrame();
    overlay->SetCurrentFrame(frame);
    // The player's start message reads "No video": over a frame being analysed it only hides the
    // picture. Pausing a player at rest ends it.
    if (mInAnalysisMode && mPlayer && owner == static_cast<IVideoOverlayOwner*>(mPlayer)
        && !frame.mPixmap.isNull() && mPlayer->GetState() == IVideoPlayer::Stopped)
        mPlayer->pause();
}

// Recording.

void VNVideoPlayer::SlotPreviewClicked()
{
    if (!mRecorder)
        return;
    // A second click during a preview ends it. The page is part of the test: a recorder previewing
    // behind another page is brought to the front instead of being paused.
    if (CurrentPageIndex() == mRecorderPageIndex && mRecorder->GetState() == MediaRecorderState::Preview) {
        mRecorder->Pause();
        OnPreviewEnded();
        return;
    }
    if (CurrentPageIndex() != mRecorderPageIndex)
        ShowPage(mRecorderPageIndex, true);
    mRecorder->Preview();
}

void VNVideoPlayer::SlotRecordClicked()
{
    if (!mRecorder)
        return;
    const int before = mRecorder->GetState();
    // The button works as a toggle, but just while the recorder's page is in front; stopping adds
    // no undo command here.
    if (CurrentPageIndex() == mRecorderPageIndex && before == MediaRecorderState::Recording) {
        mRecorder->Stop();
        return;
    }
    if (CurrentPageIndex() != mRecorderPageIndex)
        ShowPage(mRecorderPageIndex, true);
    mRecorder->Record();
    // The name is read after Record has been called, so that it belongs to the recording just
    // started and not to an earlier one.
    const QString fileName = RecordedFileName(*mRecorder);
    ZUndoStack::PushOrRun(
        new RecordVideoCommand(this, fileName, ZResourceManager::GetString(SlotsRecordVideoText)));
}

void VNVideoPlayer::SlotRecordPauseClicked()
{
    if (mRecorder)
        mRecorder->Pause();
}

void VNVideoPlayer::SlotRecordStopClicked()
{
    if (mRecorder)
        mRecorder->Stop();
}

void VNVideoPlayer::SlotDoneRecordingClicked()
{
    if (!mRecorder)
        return;
    // In image mode, finishing without a picture takes the snapshot first, and in the other case a
    // running recording is stopped first, so the exit command runs after the recorder has been
    // asked for its result.
    if (mDisplayMode == DisplayModeImage && !mSnapshotImage)
        SlotSnapshotClicked();
    else if (mRecorder->GetState() == MediaRecorderState::Recording)
        mRecorder->Stop();
    ZUndoStack::PushOrRun(
        new ExitRecordingCommand(this, ZResourceManager::GetString(SlotsDoneRecordingText)));
}

// Analysis and synchronisation.

void VNVideoPlayer::SlotAnalyzeVideoTriggered()
{
    // Three ways on from here: leave a running analysis, return to one that exists for this video,
    // or create a new one. Clearing mReenterAnalysis makes leaving by hand final, so the analysis
    // is not entered again on its own.
    if (mInAnalysisMode) {
        mReenterAnalysis = false;
        ZUndoStack::PushOrRun(new ExitAnalysisCommand(this));
        return;
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    if (FindAnalysisOverlay(CurrentVideoId())) {
        auto* redo = new RedoAnalysisCommand(this);
        // The position is read before anything is pushed, since redoing the analysis may move the
        // player. Saving it and redoing share one macro and so undo as a single step.
        const double position = mPlayer ? double(mPlayer->GetCurrentTime()) : 0.0;
        auto* savePosition = new SavePlayerPositionCommand(this, position);
        if (stack)
            stack->BeginMacro(redo->text());
        ZUndoStack::PushOrRun(savePosition);
        ZUndoStack::PushOrRun(redo);
        SetToolMode();
        // The player goes back to where it was; the command is not touched, the push may have gone.
        RestorePlayerPosition(position);
        if (stack)
            stack->EndMacro();
        return;
    }
    IVideoOverlayOwner* owner = CurrentOverlayOwner();
    // Reached when no analysis exists yet: a new one needs both a widget showing content and an
    // owner that can supply a frame.
    if (!CurrentContentWidget() || !owner) {
        ShowVideoErrorBox(ZResourceManager::GetString(SlotsNoPictureText));
        return;
    }
    if (mDisplayMode == DisplayModeImage) {
        if (!mSnapshotImage)
            return;
        if (stack)
            stack->BeginMacro(ZResourceManager::GetString(SlotsAnalyseImageText));
        // A snapshot belongs to no run, so the run number passed is 0 and no choice of run is
        // offered.
        ZUndoStack::PushOrRun(new CreateAnalysisCommand(this, 0));
        if (stack)
            stack->EndMacro();
        return;
    }
    int run = ChooseRunForAnalysis(owner);
    // Both 0 and -1 mean that no run was settled on. The macro is opened after this test, so
    // giving up leaves no empty step on the undo stack.
    if (run == 0 || run == -1) {
        if (mCommonPropertyAdapter)
            mCommonPropertyAdapter->OnRunChoiceCancelled();
        return;
    }
    if (stack)
        stack->BeginMacro(ZResourceManager::GetString(SlotsReplaceVideoMacroText).arg(RunNameText(run)));
    // Notes whether the macro really opened. Together with the second IsInMacro test after the
    // call, it keeps EndMacro from being called on a macro that has already been closed.
    const bool macroOpen = stack && stack->IsInMacro();
    CreateNewAnalysis(run);
    // CreateNewAnalysis closes the macro itself for a display without a sensor.
    if (stack && macroOpen && stack->IsInMacro())
        stack->EndMacro();
}

void VNVideoPlayer::SelectPlaybackRun(int runNumber)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
    // Numbers of 0 and below name no run and are ignored, so SlotSyncVideoClicked can pass on the
    // player's number untested.
    if (!settings || runNumber <= 0)
        return;
    const ZNumberedObjectID run(runNumber, RunNamespaceName);
    const ZNumberedObjectID current = settings->GetPlaybackRun();
    // The command gets the old run as well as the new one, and nothing is pushed when they are
    // equal.
    if (current != run)
        ZUndoStack::PushOrRun(new SetPlaybackRunCommand(current, run));
}

void VNVideoPlayer::SlotSyncVideoClicked()
{
    qDebug() << "VNVideoPlayer::SlotSyncVideoClicked";
    ZExperimentControl* control = ZExperimentControl::Instance();
    // The order of these tests matters: having no runs is reported first, then a click during
    // syncing ends it, then a movie not yet tied to a run is added to one. What remains is a movie
    // with a data source or a recorder, for which sync mode is started.
    if (!control || control->GetRunNumbers().isEmpty()) {
        ShowVideoErrorBox(ZResourceManager::GetString(SlotsNoRunsToSyncText));
        // The click has already changed the button's look, so the property is sent again to bring
        // it back in line with mInSyncMode.
        if (mCommonPropertyAdapter)
            emit UpdateProperty(mCommonPropertyAdapter->AsObject(), "SyncVideoProperty", false);
        return;
    }
    if (mInSyncMode) {
        SlotDoneSyncVideoClicked();
        return;
    }
    if (!mVideoDataSource && !mRecorder) {
        AddMovieToRun(PlaybackFileName(), nullptr, nullptr, true);
        return;
    }
    // The panel has a data source, but its camera is gone and the player's movie belongs to no
    // file set. The movie is added to a run under the existing source instead of being
    // synchronised.
    if (IsSensorCameraDisconnected() && mPlayer && mPlayer->GetFileSetID().isNull()) {
        AddMovieToRun(PlaybackFileName(), mVideoDataSource, nullptr, true);
        return;
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    // Entering sync mode and selecting the movie's run form one undo step.
    if (stack)
        stack->BeginMacro(ZResourceManager::GetString(SlotsSyncVideoMacroText));
    SetToolMode();
    PushSyncCommand();
    if (mPlayer)
        SelectPlaybackRun(mPlayer->GetRunNumber());
    if (stack)
        stack->EndMacro();
}

void VNVideoPlayer::SlotDoneSyncVideoClicked()
{
    if (!mVideoDataSource || !mPlayer)
        return;
    // The offset is computed before ExitSyncMode, while the movie and the replay still stand where
    // the user lined them up.
    if (SlotsControllerState() == SlotsReplayControlState && mInSyncMode)
        ApplySyncOffset(ComputeSyncOffset());
    ExitSyncMode();
}

void VNVideoPlayer::SlotDataSyncFloatingPromptAccepted()
{
    if (!mInSyncMode || !mVideoDataSource || !mPlayer)
        return;
    if (SlotsControllerState() == SlotsReplayControlState)
        ApplySyncOffset(ComputeSyncOffset());
    ExitSyncMode();
}

void VNVideoPlayer::SetSyncPromptVisible()
{
    // The prompt is built once and shown again on later calls. Its signal is connected inside this
    // block; connecting on every call would run the accept slot several times for one click. The
    // accept button's caption is also inserted into the prompt's text.
    if (!mSyncPrompt) {
        const QString accept = ZResourceManager::GetString(SlotsSyncPromptAcceptText);
        mSyncPrompt = new ZFloatingPromptGraphicsItem(this, this,
            ZResourceManager::GetString(SlotsSyncPromptText).arg(accept), accept, QString(),
            ZResourceManager::GetString(SlotsSyncPromptHelpButtonText),
            ZResourceManager::GetString(SlotsSyncPromptHelpText));
        mSyncPrompt->setObjectName(QStringLiteral("Movie Sync Prompt"));
        // Hidden first, so that showing it slides it in.
        mSyncPrompt->hide();
        mSyncPrompt->mAnimated = true;
        connect(mSyncPrompt, &ZFloatingPromptGraphicsItem::SignalAcceptClicked, this,
            &VNVideoPlayer::SlotDataSyncFloatingPromptAccepted);
    }
    mSyncPrompt->show();
}

// Dialogs.

void VNVideoPlayer::SlotPlayerDialogClicked()
{
    if (!mPlayer)
        return;
    // Set for the duration of the dialog, so other code of the panel can tell that it is open; it
    // has to be cleared after the call returns.
    mInPlayerDialog = true;
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowItemPropertyDialog(
            this, { qMakePair(static_cast<QObject*>(this), 1) }, boundingRect(), mHostID);
    mInPlayerDialog = false;
}

void VNVideoPlayer::SlotRecorderDialogClicked()
{
    if (!mRecorder || !mRecorderPropertyAdapter || !mRecorderVideoWidget)
        return;
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace)
        return;
    // The dialog runs modally; the adapter leaves its picture settings out while it is open.
    mRecorderPropertyAdapter->OnRecorderDialogOpen(true);
    workspace->ShowItemPropertyDialog(mRecorderVideoWidget, mRecorderPropertyAdapter->GetPropertyObjects(),
        mRecorderVideoWidget->boundingRect(), mHostID);
    // Tested again because events run while the dialog is open, and the adapter may have gone in
    // the meantime.
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->OnRecorderDialogOpen(false);
}

void VNVideoPlayer::SlotSyncOffsetDialogClicked()
{
    if (!mPlayer || !mVideoDataSource)
        return;
    const bool wasSyncing = mInSyncMode;
    ZUndoStack* stack = ZUndoStack::Instance();
    // When syncing is already under way, a macro is held open across the dialog so that changes
    // pushed from it join one undo step, and sync mode stays on afterwards. Otherwise the mode is
    // entered for the dialog and ended after it.
    if (wasSyncing) {
        if (stack)
            stack->BeginMacro(ZResourceManager::GetString(SlotsSyncVideoMacroText));
        PushSyncCommand();
    } else {
        SlotSyncVideoClicked();
    }
    // Read after sync mode has been dealt with and before the dialog opens, so the dialog starts
    // from current values.
    ReadSyncValues();
    mInSyncOffsetDialog = true;
    if (IWorkspace* workspace = GetCurrentWorkspace()) {
        QRectF area = mPlayerPage->mapRectToItem(this, mPlayerPage->rect());
        // Just the corner moves; the size stays that of the page. A page at scene position (30,
        // 50) gives an area starting at (-30, -50).
        area.moveTo(-mPlayerPage->scenePos());
        workspace->ShowItemPropertyDialog(this, { qMakePair(static_cast<QObject*>(this), 1) }, area, mHostID);
    }
    if (wasSyncing) {
        if (stack && stack->IsInMacro())
            stack->EndMacro();
    } else {
        // The same slot acts as a toggle: with sync mode on, this call goes to
        // SlotDoneSyncVideoClicked, which applies the offset in the replay state and leaves the
        // mode.
        SlotSyncVideoClicked();
    }
    mInSyncOffsetDialog = false;
}

// Panel housekeeping.

void VNVideoPlayer::SlotRebuildRequest()
{
    QElapsedTimer clock;
    clock.start();
    // A rebuild during loading would describe a movie that is not there yet. Skipping it loses
    // nothing, because SlotPlayerStateChanged asks for another when the player leaves Loading.
    if (CurrentPageIndex() == mPlayerPageIndex && mPlayer && mPlayer->GetState() == IVideoPlayer::Loading)
        return;
    emit RebuildBrowser();
    const qint64 rebuilt = clock.elapsed();
    QString grouping = QStringLiteral("Default");
    // Analysis takes precedence over syncing when both flags are set. With neither, no grouping
    // signal is sent and "Default" appears just in the log.
    if (mInAnalysisMode && FindAnalysisOverlay(CurrentVideoId())) {
        grouping = QStringLiteral("Analysis");
        emit SwitchGrouping(1);
    } else if (mInSyncMode) {
        grouping = QStringLiteral("Syncing");
        emit SwitchGrouping(2);
    }
    qDebug().noquote() << QStringLiteral("Rebuilt Toolbar Browser (%1ms), switchGrouping to %2 (%3ms)")
                              .arg(rebuilt)
                              .arg(grouping)
                              .arg(clock.elapsed() - rebuilt);
}

void VNVideoPlayer::SlotDeferredUpdate()
{
    UpdateHostEmptyState();
    // Without an analysis to start, all that is left is to report a failed opening. The flag is
    // cleared before the box is shown, so events handled while the box is open cannot raise it a
    // second time.
    if (!mAnalyzeAfterLoading) {
        // A dropped or chosen movie that cannot be played is never passed over in silence.
        if (mOpenFailureUnreported && mPendingMovie.isEmpty() && !SlotsIsSettling(mPlayer)) {
            mOpenFailureUnreported = false;
            if (mPlayer && !SlotsHasMovieLoaded(mPlayer))
                ShowVideoErrorBox(ZResourceManager::GetString(SlotsNoPictureText));
        }
        return;
    }
    // Still opening: the player reports again once it has settled.
    if (SlotsIsSettling(mPlayer) || !mPendingMovie.isEmpty())
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    if (SlotsHasMovieLoaded(mPlayer) || (mDisplayMode == DisplayModeImage && mSnapshotImage)) {
        // A macro may already be open from the command that brought in the movie; the analysis
        // then joins it, so movie and analysis undo together.
        if (stack && !stack->IsInMacro())
            stack->BeginMacro(ZResourceManager::GetString(SlotsReplaceVideoMacroText)
                                  .arg(QFileInfo(PlaybackFileName()).fileName()));
        if (mPlayer && SlotsHasMovieLoaded(mPlayer))
            ShowPage(mPlayerPageIndex, true);
        IVideoOverlayOwner* owner = CurrentOverlayOwner();
        if (CurrentContentWidget() && owner) {
            int run = ChooseRunForAnalysis(owner);
            // Declining to choose a run leaves the movie loaded without an analysis and the
            // observer untold, while the clean-up at the end still runs.
            if (run != 0 && run != -1) {
                CreateNewAnalysis(run);
                if (mAnalysisObserver)
                    mAnalysisObserver->OnVideoAnalysisCreated(this);
            }
        }
    } else {
        qWarning() << "VNVideoPlayer: the movie to analyse did not open" << PlaybackFileName();
        ShowVideoErrorBox(ZResourceManager::GetString(SlotsNoPictureText));
    }
    // The box above has already told of the failure; left set, the flag would bring a second one
    // at the next settled state.
    mOpenFailureUnreported = false;
    // Whatever came of it, later commands must not join the macro of the movie.
    if (stack && stack->IsInMacro())
        stack->EndMacro();
    mAnalyzeAfterLoading = false;
}

// Diagnostics.

void VNVideoPlayer::SlotDebug()
{
    if (!mDebugTimer) {
        mDebugTimer = new QTimer(this);
        mDebugTimer->setObjectName(QStringLiteral("Movie Stepping Timer"));
        connect(mDebugTimer, &QTimer::timeout, this, &VNVideoPlayer::SlotTimer);
        mDebugCounter.start();
        mDebugCounterValid = mDebugCounter.isValid();
    }
    if (!mDebugCounterValid || !mPlayer)
        return;
    // Each call toggles the stepping. Starting resets the summed time and takes the frame duration
    // from the current movie.
    if (!mDebugTimer->isActive()) {
        mDebugElapsedSeconds = 0;
        mDebugElapsedMs = 0;
        const qint64 frameMs = mPlayer->GetNativeTimePerFrame();
        mDebugStepSeconds = double(frameMs) / 1000.0;
        // At the frame step: a timer of 0 ms would keep the main thread spinning.
        mDebugTimer->setInterval(int(qBound<qint64>(1, frameMs, 1000)));
        mDebugTimer->start();
        mDebugLastCounterNs = mDebugCounter.nsecsElapsed();
    } else {
        mDebugTimer->stop();
        mPlayer->stop();
        mDebugElapsedSeconds = 0;
        mDebugElapsedMs = 0;
    }
}

void VNVideoPlayer::SlotTimer()
{
    if (!mDebugCounterValid || !mPlayer || !mDebugTimer)
        return;
    const qint64 now = mDebugCounter.nsecsElapsed();
    const double seconds = double(now - mDebugLastCounterNs) / 1e9;
    // A tick that comes too early changes nothing, and its time is kept because the stamp does not
    // move: at a 40 ms step, a tick after 39 ms waits, and the next one counts from the same
    // start.
    if (seconds > mDebugStepSeconds) {
        mDebugLastCounterNs = now;
        mDebugElapsedSeconds += seconds;
        mDebugElapsedMs = qint64(mDebugElapsedSeconds * 1000.0);
        mPlayer->SlotNextFrame();
        // The second number is the gap in milliseconds between the player's position and the clock
        // time summed here, which shows how far stepping by frames drifts from real time.
        qDebug() << "Time: " << mDebugElapsedSeconds
                 << std::fabs(double(mPlayer->GetCurrentTime()) - double(mDebugElapsedMs));
    }
    // The end is judged by the summed clock time, not the player's position: a movie of 2000 ms
    // stops at the first tick whose sum exceeds 2000.
    if (mTotalTimeMs < double(mDebugElapsedMs)) {
        mDebugTimer->stop();
        mDebugElapsedSeconds = 0;
        mDebugElapsedMs = 0;
        mPlayer->stop();
    }
}
