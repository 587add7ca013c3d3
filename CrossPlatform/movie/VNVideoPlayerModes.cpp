/*
 * Moves a movie display between its modes: playback, analysis with an overlay on the picture,
 * synchronisation of movie time with data time, and camera capture. CreatePlayer builds the player
 * and wires its commands; later methods mostly return early while mPlayer is null. Overlays are
 * stored per video id, and CurrentVideoId with CurrentPageIndex decides which overlay and which
 * picture a call works on. Analysis and sync mode exclude each other, so entering one first leaves
 * the other. ShowFileSet changes the movie shown, and FollowPlaybackRun and ChooseAvailableFileSet
 * go through it. Frame requests from an overlay come back through OnOverlayFrame, which moves the
 * data replay if one is attached and the player otherwise.
 */
#include "CrossPlatform/movie/ChooseVideoRunDialog.h"
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/movie/SetToolModeCommand.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/ZStagingCopy.h"
#include "CrossPlatform/movie/ZVideoOverlayPropertyAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/backends/ZMediaSupportProbe.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/VideoMessageBoxes.h"
#include "video/services/ZSnapshot.h"
#include "video/services/ZVideoServices.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/player/IVideoPlayer.h"
#include "video/services/player/VideoPlayerFactory.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsLinearLayout>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace OrvikVideo;

namespace {

// The constants ending in Text are string ids for ZResourceManager::GetString. PlayerFailureText
// and MediaPackagesMissingText are filled in with QString::arg, so their strings need a place
// marker; without one the detail is dropped from the message.
constexpr int NewMovieText = 10330;
constexpr int NoPictureToAnalyseText = 10347;
constexpr int SingleFrameMovieText = 10348;
constexpr int AttachVideoTitleText = 10332;
constexpr int AttachVideoPromptText = 10243;
constexpr int AnalysisRunTitleText = 10333;
constexpr int AnalysisRunPromptText = 10334;
constexpr int PlayerFailureText = 10357;
constexpr int NoPlaybackBackEndText = 10374;
constexpr int PlaybackBackEndText = 10376;
constexpr int AnalysisBackEnd = 1;
constexpr int NoCameraText = 10378;
constexpr int MediaPackagesMissingText = 10379;
constexpr int PlaybackToolMode = 1;
constexpr int SetToolModeText = 12231;
// The controller's state while a recorded run plays back.
constexpr int PlaybackControlState = 3;
constexpr qreal PlayerPageSpacing = 2;
// Both tolerances are used by ComputeSyncOffset and are in seconds, the unit of the movie and data
// times it compares.
constexpr double ReplayEndTolerance = 0.1;
constexpr double ReplayStartTolerance = 2.220446049250313e-16;

// The error texts of the player's error kinds 0 to 14; kind 15 has a fixed text. Kind 13 is what the
// back ends give for a file they cannot open as a movie.
constexpr int PlayerErrorTexts[] = { 10358, 10359, 10360, 10361, 10362, 10363, 10364, 10365, 10370, 10371,
    10366, 10367, 10368, 10369, 10372 };

// Null when the repository has no run control or the run control has no replay control. Callers
// test the result each time rather than keep it.
ZData::IDataReplayControl* ReplayControl()
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    return runControl ? runControl->GetDataReplayControl() : nullptr;
}

ZData::IVideoFileDataSource* FilesOf(ZData::IVideoDataSource* source)
{
    return source ? source->AsVideoFileDataSource() : nullptr;
}

// Preview counts as busy as well as recording, so the file set list already follows the recorder's
// run before any frame is recorded.
bool RecorderIsBusy(const IVideoRecorder* recorder)
{
    if (!recorder)
        return false;
    const int state = recorder->GetState();
    return state == MediaRecorderState::Preview || state == MediaRecorderState::Recording;
}

} // namespace

QString VNVideoPlayer::ClassName()
{
    return QStringLiteral("VNVideoPlayer");
}

// ChooseVideoRunDialog::NewRun stands for a run that does not exist yet, so it is answered before
// the control is asked for a name. Without a control the name of any other run is empty.
QString VNVideoPlayer::RunNameText(int runNumber)
{
    if (runNumber == ChooseVideoRunDialog::NewRun)
        return ZResourceManager::GetString(NewMovieText);
    ZExperimentControl* control = ZExperimentControl::Instance();
    return control ? control->GetRunNameByNumber(runNumber) : QString();
}

// Takes an error kind from 0 to 15. Kind 8, for example, picks the ninth entry, 10370. Any other
// kind leaves the error empty, and the message then has nothing in the place of its detail.
QString VNVideoPlayer::PlayerStateMessage(int errorKind)
{
    const int backEndText = GetVideoPlayerKind() == 0 ? NoPlaybackBackEndText : PlaybackBackEndText;
    QString error;
    constexpr int kinds = int(sizeof(PlayerErrorTexts) / sizeof(PlayerErrorTexts[0]));
    // The table length is also the number of the kind with the fixed text: 15 entries cover 0 to
    // 14, and 15 falls to the next branch. Adding an entry to the table therefore moves the fixed
    // text to kind 16.
    if (errorKind >= 0 && errorKind < kinds)
        error = ZResourceManager::GetString(PlayerErrorTexts[errorKind]);
    else if (errorKind == kinds)
        error = QStringLiteral("Unable to play DRM (Digital Rights Management) protected media file");
    // The back end is for the log; a teacher's message says what is wrong with the movie.
    qWarning().noquote() << "VNVideoPlayer : playback failed in" << ZResourceManager::GetString(backEndText)
                         << ":" << error;
    return ZResourceManager::GetString(PlayerFailureText).arg(error);
}

QString VNVideoPlayer::PlaybackFileName() const
{
    return mPlayer ? mPlayer->GetPlaybackSource() : QString();
}

bool VNVideoPlayer::HasRecordedRuns() const
{
    return mPlayer && PlaybackFileSetCount() > 0;
}

// Can be called again once a player exists: creation is skipped, and the source, connections and
// layout are renewed. On failure mPlayer stays null and nothing is connected.
void VNVideoPlayer::CreatePlayer(QGraphicsItem* parent)
{
    if (!mPlayer) {
        // Support is checked before the factory is called, so missing packages give the user a
        // message naming them and bring back the options page, not just an empty player page.
        if (!ZMediaSupportProbe::IsSupported()) {
            qWarning() << "Movie display: the media packages are missing, unable to play video";
            ShowVideoErrorBox(ZResourceManager::GetString(MediaPackagesMissingText)
                                  .arg(ZMediaSupportProbe::MissingPackages()));
            ShowPage(mOptionsPageIndex, false);
            return;
        }
        // Qt keeps override cursors on a stack, so this call needs its restore on every path; it
        // stands before the null check below for that reason.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        int kind = GetVideoPlayerKind();
        mPlayer = CreateVideoPlayer(parent, kind, mDisplayType == VideoAnalysisDisplay ? AnalysisBackEnd : 0);
        QApplication::restoreOverrideCursor();
        if (!mPlayer) {
            qWarning() << "Unable to create Player!!";
            return;
        }
        // Set only for a player made here, which tells it apart from one that was already in
        // mPlayer.
        mOwnsPlayer = true;
    }
    // AddHandler has no counterpart of Qt::UniqueConnection in this call, so the flag keeps a
    // repeated CreatePlayer from adding the handler again, which would filter each picture twice.
    if (!mFilteredImageSubscribed) {
        mPlayer->FilteredImageRequest.AddHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnFilteredImageRequest));
        mFilteredImageSubscribed = true;
    }
    if (mVideoDataSource)
        mPlayer->SetVideoDataSource(mVideoDataSource);
    mPlayerPage->setObjectName(QStringLiteral("Video_Player_Widget"));
    ConnectPlayerReports();
    // The unique connections keep a repeated CreatePlayer from doubling a command. Two links to
    // SlotPlayClicked would start the movie and pause it again on one click.
    connect(this, &VNVideoPlayer::PlayCommandTriggered, this, &VNVideoPlayer::SlotPlayClicked,
        Qt::UniqueConnection);
    // The stepping commands follow the reading direction.
    const bool mirrored = QApplication::layoutDirection() == Qt::RightToLeft;
    // With a right-to-left layout the four stepping signals are swapped in pairs:
    // PreviousFrameTriggered steps to the next frame and FirstFrameTriggered goes to the last one.
    // The slots themselves keep their plain meaning.
    connect(this, &VNVideoPlayer::PreviousFrameTriggered, this,
        mirrored ? &VNVideoPlayer::SlotNextFrameClicked : &VNVideoPlayer::SlotPreviousFrameClicked,
        Qt::UniqueConnection);
    connect(this, &VNVideoPlayer::FirstFrameTriggered, this,
        mirrored ? &VNVideoPlayer::SlotLastFrameClicked : &VNVideoPlayer::SlotFirstFrameClicked,
        Qt::UniqueConnection);
    connect(this, &VNVideoPlayer::NextFrameTriggered, this,
        mirrored ? &VNVideoPlayer::SlotPreviousFrameClicked : &VNVideoPlayer::SlotNextFrameClicked,
        Qt::UniqueConnection);
    connect(this, &VNVideoPlayer::LastFrameTriggered, this,
        mirrored ? &VNVideoPlayer::SlotFirstFrameClicked : &VNVideoPlayer::SlotLastFrameClicked,
        Qt::UniqueConnection);
    LayoutPlayerWidget();
}

// Puts the player's present widget into the page as its only item. It is run after creation and
// after each change of back end, because the widget is asked for anew each time.
void VNVideoPlayer::LayoutPlayerWidget()
{
    if (!mPlayer || !mPlayerPage)
        return;
    auto* layout = dynamic_cast<QGraphicsLinearLayout*>(mPlayerPage->layout());
    // Also reached when the page has a layout of another kind; setLayout then replaces it and the
    // page owns the new one.
    if (!layout) {
        layout = new QGraphicsLinearLayout(Qt::Vertical);
        mPlayerPage->setLayout(layout);
    }
    layout->setSpacing(PlayerPageSpacing);
    layout->setContentsMargins(0, 0, 0, 0);
    QGraphicsWidget* widget = mPlayer->AsGraphicsWidget();
    if (!widget)
        return;
    // Goes from the last item down, since removing an item shifts those after it. removeAt takes
    // an item out of the layout without destroying it, so the player's widget can be added again
    // right after.
    for (int index = layout->count() - 1; index >= 0; --index)
        layout->removeAt(index);
    layout->addItem(widget);
    layout->invalidate();
}

// Does nothing when the back end is already in use, so callers such as EnterAnalysisMode can ask
// for theirs without checking.
void VNVideoPlayer::SwitchPlayerBackEnd(int backEnd)
{
    if (!mPlayer || mPlayer->GetPlayerChoice() == backEnd)
        return;
    mPlayerPage->update();
    mPlayer->SetPlayerChoice(backEnd);
    LayoutPlayerWidget();
}

// Picks the back end by display type: 1 for video analysis, 0 for the movie and the two image
// displays, 2 for any other type.
void VNVideoPlayer::ChoosePlayerBackEnd()
{
    if (!mPlayer)
        return;
    int backEnd = 2;
    if (mDisplayType == VideoAnalysisDisplay)
        backEnd = AnalysisBackEnd;
    else if (mDisplayType == MovieDisplay || mDisplayType == ImageAnalysisDisplay
        || mDisplayType == OlderImageDisplay)
        backEnd = 0;
    SwitchPlayerBackEnd(backEnd);
}

void VNVideoPlayer::SlotPlayClicked()
{
    if (!mPlayer)
        return;
    // Only a playing movie is paused; from any other state, stopped or paused, the command starts
    // playback.
    if (mPlayer->GetState() == IVideoPlayer::Playing)
        mPlayer->pause();
    else
        mPlayer->play();
}

void VNVideoPlayer::SlotFirstFrameClicked()
{
    if (mPlayer)
        mPlayer->SlotFirstFrame();
}

void VNVideoPlayer::SlotPreviousFrameClicked()
{
    if (mPlayer)
        mPlayer->SlotPreviousFrame();
}

void VNVideoPlayer::SlotNextFrameClicked()
{
    if (mPlayer)
        mPlayer->SlotNextFrame();
}

void VNVideoPlayer::SlotLastFrameClicked()
{
    if (mPlayer)
        mPlayer->SlotLastFrame();
}

// Makes the overlay for a video and files it under the video's id, replacing any earlier one. It
// starts as a copy of source, with default tools, or, with neither a source nor withDefaults, as
// constructed. Returns null for a null id, parent or owner.
IVideoOverlay* VNVideoPlayer::CreateAnalysisOverlay(const QUuid& videoID, QGraphicsObject* parent,
    IVideoOverlayOwner* owner, IVideoOverlay* source, bool withDefaults)
{
    if (videoID.isNull() || !parent || !owner)
        return nullptr;
    // There is one overlay per video id. The old one leaves the map before it is deleted, so no
    // lookup can find a dangling pointer. If it is also the source it must stay alive, because
    // CopyFrom reads it below, and it is not deleted here.
    if (const auto existing = mAnalysisOverlays.find(videoID); existing != mAnalysisOverlays.end()) {
        IVideoOverlay* old = existing->second;
        mAnalysisOverlays.erase(existing);
        if (old != source)
            delete old;
    }
    auto* overlay = new ZVideoOverlay(parent);
    overlay->SetOwner(owner);
    // Default tools are placed on the picture's frame: it has to be known first.
    overlay->SetVideoInfo(owner->GetVideoInfo());
    auto* sourceOverlay = dynamic_cast<ZVideoOverlay*>(source);
    if (sourceOverlay) {
        // Tools placed on a picture of another size would sit in the wrong places.
        if (sourceOverlay->GetVideoInfo().mFrameSize == owner->GetVideoInfo().mFrameSize)
            overlay->CopyFrom(sourceOverlay);
        else
            overlay->SetInitialPosition();
    } else if (source || withDefaults) {
        // Also reached for a source that is not a ZVideoOverlay: it cannot be copied, so default
        // tools are placed even if withDefaults is false.
        overlay->SetInitialPosition();
    }
    overlay->FrameRequested.AddHandler(ZOneArgDelegate(this, &VNVideoPlayer::OnOverlayFrame));
    mAnalysisOverlays[videoID] = overlay;
    // The id list holds each video once, so replacing an overlay does not add its id a second
    // time.
    if (std::find(mAnalysedFileSets.begin(), mAnalysedFileSets.end(), videoID) == mAnalysedFileSets.end())
        mAnalysedFileSets.push_back(videoID);
    // The overlay takes mouse buttons only while the display has the focus; otherwise clicks pass
    // through it to the items below.
    overlay->setAcceptedMouseButtons(hasFocus() ? Qt::LeftButton | Qt::RightButton : Qt::NoButton);
    return overlay;
}

IVideoOverlay* VNVideoPlayer::FindAnalysisOverlay(const QUuid& videoID) const
{
    const auto entry = mAnalysisOverlays.find(videoID);
    return entry == mAnalysisOverlays.end() ? nullptr : entry->second;
}

IVideoOverlay* VNVideoPlayer::FindDormantOverlay(const QUuid& videoID) const
{
    const auto entry = mDormantOverlays.find(videoID);
    return entry == mDormantOverlays.end() ? nullptr : entry->second;
}

// The key under which overlays are looked up. In image mode it is the file set id kept by the
// display; in the other modes it is the player's, so it changes as soon as the player is given
// another file set.
QUuid VNVideoPlayer::CurrentVideoId() const
{
    if (mDisplayMode == DisplayModeImage)
        return mCurrentFileSetID;
    return mPlayer ? mPlayer->GetFileSetID() : QUuid();
}

// The owner depends on the page in front, not on the display mode. It is null on any page other
// than the player and snapshot pages, and also if the page's own object has not been made.
IVideoOverlayOwner* VNVideoPlayer::CurrentOverlayOwner() const
{
    const int page = CurrentPageIndex();
    if (page == mPlayerPageIndex)
        return mPlayer;
    if (page == mSnapshotPageIndex)
        return mSnapshotImage;
    return nullptr;
}

QGraphicsWidget* VNVideoPlayer::CurrentContentWidget() const
{
    const int page = CurrentPageIndex();
    if (page == mPlayerPageIndex)
        return mPlayer ? mPlayer->AsGraphicsWidget() : nullptr;
    if (page == mSnapshotPageIndex)
        return mSnapshotViewer;
    return nullptr;
}

// Needs an overlay already filed for the current video and does nothing more without one. Sync
// mode is left in any case, even when analysis is then not entered.
void VNVideoPlayer::EnterAnalysisMode()
{
    ExitSyncMode();
    IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId());
    if (!overlay || mInAnalysisMode)
        return;
    SwitchPlayerBackEnd(AnalysisBackEnd);
    mInAnalysisMode = true;
    mReenterAnalysis = true;
    // One adapter serves all overlays: it is made on the first entry and afterwards only pointed
    // at the overlay in use.
    if (!mOverlayPropertyAdapter)
        mOverlayPropertyAdapter = MakeOverlayPropertyAdapter(overlay);
    if (mOverlayPropertyAdapter)
        mOverlayPropertyAdapter->SetVideoOverlay(overlay);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    // An overlay made over a movie already shown and at rest has had no frame and no place from it.
    SetOverlayPicture(overlay, CurrentOverlayOwner());
    FitOverlayToPicture();
    RequestRebuild(QStringLiteral("void __cdecl VNVideoPlayer::EnterAnalysisMode(void)"));
}

// The adapter comes back without an overlay; the caller sets it with SetVideoOverlay.
ZVideoOverlayPropertyAdapter* VNVideoPlayer::MakeOverlayPropertyAdapter(IVideoOverlay*)
{
    return VNVideoAnalysisApplicationServices::Instance()->CreateOverlayPropertyAdapter();
}

void VNVideoPlayer::ExitAnalysisMode()
{
    IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId());
    if (!mInAnalysisMode || !overlay)
        return;
    mInAnalysisMode = false;
    // Inactive ends the interaction only; HideCurrentOverlay is the one that goes on to Off.
    overlay->SetOverlayState(OverlayState::Inactive);
    // The adapter outlives the mode, while overlays can be deleted by CreateAnalysisOverlay, so it
    // must not go on pointing at one.
    if (mOverlayPropertyAdapter)
        mOverlayPropertyAdapter->SetVideoOverlay(nullptr);
    RequestRebuild(QStringLiteral("void __cdecl VNVideoPlayer::ExitAnalysisMode(void)"));
}

void VNVideoPlayer::HideCurrentOverlay()
{
    IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId());
    if (!overlay)
        return;
    // Has to come before the state is set to Off. ExitAnalysisMode sets Inactive, so in the other
    // order the overlay would end up Inactive.
    ExitAnalysisMode();
    overlay->SetOverlayState(OverlayState::Off);
}

void VNVideoPlayer::EnterSyncMode()
{
    ExitAnalysisMode();
    mInSyncMode = true;
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->SetMovieTimeSync(true);
    if (mPlayer) {
        mPlayer->SetSyncMode(true);
        // Takes the data source away from the player only. mVideoDataSource keeps it, and
        // ExitSyncMode hands it back from there.
        mPlayer->ApplyDataSource(nullptr);
    }
    RequestRebuild(QStringLiteral("void __cdecl VNVideoPlayer::EnterSyncMode(void)"));
    SetSyncPromptVisible();
}

void VNVideoPlayer::ExitSyncMode()
{
    // Lets EnterAnalysisMode call this without knowing the mode; outside sync mode no signals are
    // sent and the source is not applied again.
    if (!mInSyncMode)
        return;
    if (ZExperimentControl* control = ZExperimentControl::Instance())
        control->SetMovieTimeSync(false);
    mInSyncMode = false;
    mPendingSyncCommand = nullptr;
    if (mSyncPrompt && mSyncPrompt->isVisible())
        mSyncPrompt->AnimateOut();
    if (mPlayer) {
        mPlayer->SetSyncMode(false);
        if (mVideoDataSource)
            mPlayer->ApplyDataSource(mVideoDataSource);
    }
    emit UpdateProperties(true);
    emit SwitchGrouping(-1);
}

// Gives the range of data times that can be synchronised. Without an attached replay it is the
// whole range of a float, which in effect sets no limit.
void VNVideoPlayer::SyncDataTimeRange(double& start, double& end) const
{
    start = -double(std::numeric_limits<float>::max());
    end = double(std::numeric_limits<float>::max());
    const ZData::IDataReplayControl* replay = ReplayControl();
    if (!replay || !replay->IsReplayAttached())
        return;
    ZDataValue first;
    ZDataValue last;
    replay->GetReplayRange(first, last);
    // Both ends must be set and finite before either is used, so the caller never gets one real
    // limit paired with a placeholder.
    if (first.IsSet() && last.IsSet() && std::isfinite(first.GetValue()) && std::isfinite(last.GetValue())) {
        start = first.GetValue();
        end = last.GetValue();
    }
}

// The names and ids are parallel lists and must be cleared together; index -1 means that no entry
// is current.
void VNVideoPlayer::ClearFileSetList()
{
    mAvailableFileSets.clear();
    mAvailableFileSetIDs.clear();
    mCurrentFileSetIndex = -1;
}

// Takes the data time, movie time and offset at one moment. If there is no replay, or the source
// does not hold the player's file set, all three keep their earlier values.
void VNVideoPlayer::ReadSyncValues()
{
    const ZData::IDataReplayControl* replay = ReplayControl();
    if (!mPlayer || !replay || !replay->IsReplayAttached())
        return;
    const QUuid fileSetID = mPlayer->GetFileSetID();
    ZData::IVideoFileDataSource* files = FilesOf(mVideoDataSource);
    if (fileSetID.isNull() || !files || !files->GetFileSet(fileSetID))
        return;
    mSyncDataTime = replay->GetReplayTime();
    // The player counts in milliseconds, the replay in seconds: a position of 2500 becomes 2.5.
    mSyncMovieTime = mPlayer->GetCurrentTime() / 1000.0;
    mSyncOffset = mPlayer->GetSyncOffset(fileSetID);
}

void VNVideoPlayer::RequestRebuild(const QString& context)
{
    // Changes made while the data elements are being built ask for no rebuild, which would
    // otherwise start the building over again.
    if (mBuildingDataElements)
        return;
    // Counts requests from all displays, including those merged into a pending rebuild, so the
    // logged number can run ahead of the rebuilds done.
    static quint64 rebuilds = 0;
    ++rebuilds;
    qInfo().noquote() << "Request Rebuild Browser " << rebuilds << context;
    // One full rebuild per turn of the event loop: the requests of one action come in a burst. The
    // flag is cleared just before the queued rebuild runs, so a later change gets one of its own.
    if (mRebuildPending)
        return;
    mRebuildPending = true;
    // Posted before the signal is sent, because Qt delivers events of equal priority in the order
    // of posting. The other way round, a change made during a queued rebuild would still find the
    // flag set and be lost. With this as context, the call is dropped if the display is destroyed
    // first.
    QMetaObject::invokeMethod(
        this, [this] { mRebuildPending = false; }, Qt::QueuedConnection);
    emit RebuildRequest();
}

void VNVideoPlayer::RefreshCurrentOverlay()
{
    IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId());
    IVideoOverlayOwner* owner = CurrentOverlayOwner();
    if (overlay && owner)
        overlay->SetVideoInfo(owner->GetVideoInfo());
}

// The offset is movie time plus the stored offset minus data time. With the movie at 4000 ms, a
// stored offset of 1.5 and a data time of 2, the total is 5.5 and the result 3.5. Without a player
// or an attached replay the stored offset is returned, or 0 without a player.
double VNVideoPlayer::ComputeSyncOffset()
{
    const double fileSetOffset = mPlayer ? mPlayer->GetSyncOffset(mPlayer->GetFileSetID()) : 0.0;
    const ZData::IDataReplayControl* replay = ReplayControl();
    if (!mPlayer || !replay || !replay->IsReplayAttached())
        return fileSetOffset;
    const double total = mPlayer->GetCurrentTime() / 1000.0 + fileSetOffset;
    double dataTime = replay->GetReplayTime();
    ZDataValue start = ZDataValue::MakeSet(0);
    ZDataValue end = ZDataValue::MakeSet(0);
    replay->GetReplayRange(start, end);
    // An unset end becomes NaN. Every comparison with NaN is false, so the negated test below then
    // holds and a total of 0 gives a data time of 0.
    const double rangeEnd = end.IsSet() ? end.GetValue() : std::numeric_limits<double>::quiet_NaN();
    // At a total of 0 the data time counts as 0 unless the replay range also ends within 0.1 s of
    // 0. With a range ending at 10 the result is 0, whatever the replay time.
    if (total == 0.0 && !(std::fabs(total - rangeEnd) <= ReplayEndTolerance))
        dataTime = 0;
    else if (dataTime < -ReplayStartTolerance)
        dataTime = 0;
    // A NaN replay time passes the comparison above unnoticed, so it needs a test of its own;
    // otherwise the offset would be NaN too.
    if (std::isnan(dataTime))
        dataTime = 0;
    return total - dataTime;
}

// Returns the run the analysis belongs to, NewRun, 0 when there is nothing to analyse, or -1 when
// the user cancels the dialog. Callers have to tell 0 from -1.
int VNVideoPlayer::ChooseRunForAnalysis(IVideoOverlayOwner* source)
{
    if (!source)
        return 0;
    // Sends the analyse property back as false, so that the panel does not show analysis as chosen
    // after it was refused. Used for a single-frame movie and for a cancelled dialog.
    const auto refuseAnalysis = [this] {
        if (mCommonPropertyAdapter)
            emit UpdateProperty(mCommonPropertyAdapter->AsObject(), "AnalyzeVideoProperty", false);
    };
    if (source->GetVideoInfo().mNumberOfFrames <= 1) {
        // A single picture is normal in the two image displays, so they return 0 without a
        // message.
        if (mDisplayType != ImageAnalysisDisplay && mDisplayType != OlderImageDisplay) {
            refuseAnalysis();
            ShowVideoErrorBox(ZResourceManager::GetString(SingleFrameMovieText));
        }
        return 0;
    }
    const QString fileName = PlaybackFileName();
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control || control->GetRuns().isEmpty())
        return ChooseVideoRunDialog::NewRun;
    // With a data source bound, the picture already belongs to a run and the user is not asked.
    if (mVideoDataSource)
        return source->GetRunNumber();
    ChooseVideoRunDialog dialog(ZResourceManager::GetString(AnalysisRunTitleText),
        ZResourceManager::GetString(AnalysisRunPromptText), fileName, true, nullptr, nullptr);
    if (IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted)
        return dialog.ChosenRun();
    refuseAnalysis();
    return -1;
}

int VNVideoPlayer::ChooseRunForVideo(const QString& name, ZData::IVideoDataSource* source)
{
    const bool disconnected = IsSensorCameraDisconnected();
    ZExperimentControl* control = ZExperimentControl::Instance();
    // With one run, a bound source and a connected camera there is nothing to choose, and the run
    // of the picture in front is used. On a page without a picture this gives 0, the same as a
    // cancelled dialog.
    if (!disconnected && mVideoDataSource && control && control->GetRuns().size() == 1) {
        IVideoOverlayOwner* owner = CurrentOverlayOwner();
        return owner ? owner->GetRunNumber() : 0;
    }
    ChooseVideoRunDialog dialog(ZResourceManager::GetString(AttachVideoTitleText),
        ZResourceManager::GetString(AttachVideoPromptText), name, disconnected, source, nullptr);
    if (IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted)
        return dialog.ChosenRun();
    return 0;
}

// Files a movie in the content folder of its kind and gives the resulting path in target. An empty
// source, or one already at that path, succeeds without a copy. On failure target still holds the
// intended path, so it may be used only after true.
bool VNVideoPlayer::CopyToStagingFolder(int kind, const QString& source, QString& target)
{
    target = QDir::toNativeSeparators(GetContentFolder(kind).filePath(QFileInfo(source).fileName()));
    if (source.isEmpty() || target == QDir::toNativeSeparators(source))
        return true;
    QString filed;
    // While a long copy runs the display shows its loading page; events go on meanwhile.
    const QPointer<VNVideoPlayer> guard(this);
    const int pageBefore = CurrentPageIndex();
    bool showedLoading = false;
    // The lambda holds the guard by value and showedLoading by reference, so it may be called only
    // while this method is running. The flag switches the page on the first report alone.
    const auto progress = [guard, &showedLoading](qint64, qint64) {
        if (guard && !showedLoading) {
            showedLoading = true;
            guard->ShowPage(guard->mLoadingPageIndex, false);
        }
    };
    const bool filedOk = ZStagingCopy::File(source, target, filed, progress);
    // Events handled during the copy can delete the display. After that no member may be touched,
    // so this test comes before the page is restored and before any message.
    if (!guard)
        return false;
    if (showedLoading)
        ShowPage(pageBefore, false);
    if (!filedOk) {
        qWarning() << "Error: Unable to copy video to Experiment Staging Area";
        ShowVideoErrorBox(ZResourceManager::GetString(NoPictureToAnalyseText));
        return false;
    }
    // The path reported by the copy is used, not the one worked out at the start.
    target = QDir::toNativeSeparators(filed);
    return true;
}

// Rebuilds the list of movies on offer and marks the one shown. Without a player or data source
// the list is left empty, and the property panel is told in both cases.
void VNVideoPlayer::UpdateAvailableFileSets()
{
    ClearFileSetList();
    if (mPlayer && mVideoDataSource) {
        QList<ZData::IDataInfo*> sets;
        mVideoDataSource->GetAllDataSets(sets);
        ZExperimentControl* control = ZExperimentControl::Instance();
        const bool followsRecording = RecorderIsBusy(mRecorder);
        const QUuid shown = mPlayer->GetFileSetID();
        const ZNumberedObjectID noRun;
        for (ZData::IDataInfo* set : sets) {
            if (!set)
                continue;
            const ZNumberedObjectID run(int32_t(set->GetDataGroupNumber()), RunNamespaceName);
            // Sets of no run are not offered, so entries and sets are mapped through the id list.
            if (run.GetNumber() == noRun.GetNumber())
                continue;
            const QUuid id = set->GetID();
            // While the recorder is busy the entry of the current run is marked; otherwise it is
            // the file set the player shows.
            const bool current = followsRecording ? mPlayer->IsCurrentRunFileSet(id) : id == shown;
            // The size is read before the entry is added and so equals its index. For a set of no
            // run followed by A and B, with B shown, the list is A, B and the index 1.
            if (current)
                mCurrentFileSetIndex = mAvailableFileSets.size();
            mAvailableFileSets.append(control ? control->GetRunName(run) : set->GetName());
            mAvailableFileSetIDs.append(id);
        }
    }
    emit ReinitializePropertyUI(this, "AvailableFileSets", true);
    if (mCommonPropertyAdapter)
        emit ReinitializePropertyUI(mCommonPropertyAdapter->AsObject(), "AnalyzeVideoProperty", true);
}

// An index outside the list, including -1 for no choice, gives a null id, which
// ChooseAvailableFileSet takes as nothing to do.
QUuid VNVideoPlayer::FileSetIdOfEntry(int index) const
{
    return index >= 0 && index < mAvailableFileSetIDs.size() ? mAvailableFileSetIDs.at(index) : QUuid();
}

void VNVideoPlayer::ChooseAvailableFileSet(int index)
{
    const QUuid id = FileSetIdOfEntry(index);
    if (id.isNull())
        return;
    ShowFileSet(id);
    mCurrentFileSetIndex = index;
}

// Without a player only the id is kept. With one, the old overlay is hidden, the player gets the
// new file set, and the overlay of the new movie is set to Inactive and fitted to the picture.
void VNVideoPlayer::ShowFileSet(const QUuid& fileSetID)
{
    if (!mPlayer) {
        mCurrentFileSetID = fileSetID;
        return;
    }
    // The movie is already on show, so its overlay and analysis mode are left alone and only the
    // data source is set again.
    if (!fileSetID.isNull() && mPlayer->GetFileSetID() == fileSetID) {
        mCurrentFileSetID = fileSetID;
        if (mVideoDataSource)
            mPlayer->SetVideoDataSource(mVideoDataSource);
        return;
    }
    // The movie left takes its overlay with it; the new one's waits, placed over the picture.
    HideCurrentOverlay();
    mCurrentFileSetID = fileSetID;
    if (mVideoDataSource)
        mPlayer->SetFileSetID(fileSetID);
    if (IVideoOverlay* overlay = FindAnalysisOverlay(CurrentVideoId()))
        overlay->SetOverlayState(OverlayState::Inactive);
    FitOverlayToPicture();
}

// Lets the overlay of the current video change the picture in place through the event arguments.
// Without an overlay the picture stays as it came.
void VNVideoPlayer::OnFilteredImageRequest(IVideoPlayer&, FilteredImageRequestEventArgs& arguments)
{
    const QUuid id = mDisplayMode == DisplayModeImage ? mCurrentFileSetID
                                                      : (mPlayer ? mPlayer->GetFileSetID() : QUuid());
    if (IVideoOverlay* overlay = FindAnalysisOverlay(id))
        overlay->FilterFrame(arguments.mPixmap);
}

// Moves to the frame an overlay asks for. An attached replay with an active range is moved and the
// player is left to follow; otherwise the player is moved directly. Requests during replay
// playback are ignored.
void VNVideoPlayer::OnOverlayFrame(VideoOverlayFrameEventArgs& arguments)
{
    ZData::IDataReplayControl* replay = ReplayControl();
    if (!mPlayer || (replay && replay->IsPlaying()))
        return;
    double start = 0.0;
    double end = 0.0;
    // Only the success of GetActiveRange counts here; the two limits are not used.
    if (replay && replay->IsReplayAttached() && replay->GetActiveRange(start, end)) {
        replay->SetReplayTime(arguments.mTime);
        return;
    }
    // Without a replay (a run that holds only a movie, or no playback) nothing would move the player:
    // it is moved as the replay would, to the frame of that data time. A synchronised movie starts
    // before data time 0 (at minus its offset); times before its first frame move nothing.
    const VideoInfo info = mPlayer->GetVideoInfo();
    // Half a frame of leeway takes up rounding at the first frame. At 25 frames per second it is
    // 0.02 s, so with a first frame at -1.5 s times down to -1.52 s are accepted. An unknown frame
    // rate gives no leeway.
    const double halfFrame = info.mFramesPerSecond > 0.0 ? 0.5 / info.mFramesPerSecond : 0.0;
    if (!mPlayer->IsReady() || !std::isfinite(arguments.mTime)
        || arguments.mTime < info.mStartFrameTime - halfFrame) {
        // The flag tells the sender of the request that the player was not moved.
        arguments.mRefused = true;
        return;
    }
    mPlayer->SetTimeFromData(arguments.mTime);
    // Nothing else keeps where such a movie stands: its run's playback position does, so that the
    // experiment opens again at this frame, with the points marked up to it in sight.
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr)
        settings->SetPlaybackPosition(mPlayer->GetRunNumber(), arguments.mTime);
}

// Switches the active settings to the playback tool mode, as an undoable command where possible.
// Does nothing without settings or while no playback is available.
void VNVideoPlayer::SetToolMode()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
    if (!settings || !control->IsPlaybackAvailable())
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    // During an undo or redo the mode is set directly, since pushing a command then would change
    // the stack being worked through.
    if (!stack || stack->mUndoRedoInProgress) {
        settings->SetToolMode(PlaybackToolMode);
        return;
    }
    // The command gets the settings' id and both modes, old and new, so it has what it needs to go
    // back. The old mode has to be read before anything changes it.
    auto* command
        = new SetToolModeCommand(settings->GetSettingsId(), settings->GetToolMode(), PlaybackToolMode);
    command->setText(ZResourceManager::GetString(SetToolModeText));
    stack->Push(command);
}

// Keeps the player on the movie of the run being played back. It acts only in the playback state
// and with a source that holds files.
void VNVideoPlayer::FollowPlaybackRun()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZData::IVideoFileDataSource* files = FilesOf(mVideoDataSource);
    if (!mPlayer || !files || !control || control->GetState() != PlaybackControlState)
        return;
    ExperimentControls::IExperimentSettings* settings = control->GetActiveSettings();
    if (!settings)
        return;
    // A run's uid doubles as the id of its file set, which is why it can be passed to GetFileSet
    // and compared with the player's id.
    const QUuid runId = control->GetRunUid(settings->GetPlaybackRun());
    ZFileSet* set = runId.isNull() ? nullptr : files->GetFileSet(runId);
    if (!set) {
        // A run without a movie takes the source from the player, so the movie of another run does
        // not follow its data.
        mPlayer->ApplyDataSource(nullptr);
        return;
    }
    if (mPlayer->GetFileSetID() != runId) {
        ShowFileSet(runId);
        return;
    }
    // The right movie is already set, but an earlier run without one may have taken the source
    // away, so it is applied again.
    mPlayer->ApplyDataSource(mVideoDataSource);
}

// Finds a recorder for the camera, from the sensor or from the video services, and binds it with
// SetRecorder. If none is found, the user gets a message and the display mode becomes none.
void VNVideoPlayer::OpenCamera(
    const QUuid& cameraID, const QUuid& microphoneID, const QUuid& compressionID, bool fromSensor)
{
    if (cameraID.isNull()) {
        ShowVideoErrorBox(ZResourceManager::GetString(NoCameraText));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    IVideoRecorder* recorder = nullptr;
    Korvel::IVideoSensor* sensor = nullptr;
    ZData::IVideoDataSource* source = nullptr;
    bool extraUse = false;
    if (fromSensor) {
        sensor = FindVideoSensor(cameraID);
        recorder = sensor ? sensor->GetRecorder() : nullptr;
        if (sensor && ZDataRepository::Instance()) {
            QList<ZData::IDataSource*> sources;
            ZDataRepository::Instance()->ListDataSources(sources);
            for (ZData::IDataSource* candidate : qAsConst(sources)) {
                auto* video = dynamic_cast<ZData::IVideoDataSource*>(candidate);
                // The source has to match the display mode as well as the sensor: a snapshot
                // source in snapshot mode, a file source otherwise. The first match is taken, and
                // source stays null if there is none.
                const bool wanted = video
                    && (mDisplayMode == DisplayModeSnapshotSource
                            ? video->AsVideoSnapshotDataSource() != nullptr
                            : video->AsVideoFileDataSource() != nullptr);
                if (wanted && video->GetVideoSensor() == sensor) {
                    source = video;
                    break;
                }
            }
        }
        if (recorder && recorder == mRecorder) {
            SetRecorderSensor(sensor);
            SetVideoDataSource(source);
            UpdateRecorderPropertyAdapter();
            NotifyPropertyAdapters();
            emit UpdateProperties(true);
        }
    } else if (ZVideoServices* services = Services()) {
        recorder = services->FindVideoRecorder(cameraID);
        // A recorder already in use for this camera is shared and retained; a new one is made only
        // if none exists. Either way this method holds one use of its own, noted in extraUse.
        if (recorder)
            services->RetainVideoRecorder(recorder);
        else
            recorder = services->CreateVideoRecorder(nullptr);
        extraUse = recorder != nullptr;
        if (recorder)
            recorder->SetAutoNumberEnabled(true);
    }
    if (recorder) {
        SetRecorder(recorder, cameraID, microphoneID, compressionID, sensor, source);
        // The use is given back only after SetRecorder has run, so a shared recorder cannot lose
        // its last use while it is being bound.
        if (extraUse && Services())
            Services()->ReleaseVideoRecorder(recorder);
    }
    // Comes before the message box, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!recorder) {
        mRecorder = nullptr;
        ShowVideoErrorBox(ZResourceManager::GetString(NoCameraText));
        mDisplayMode = DisplayModeNone;
    }
}

void VNVideoPlayer::DropRecorder()
{
    // Unbinding gives back the camera's registration, the widget, the sensor, the source and the
    // display's use; a camera another display still shows keeps its devices.
    if (mRecorder)
        SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
}

// Clearing the pointer makes a second call harmless, as deleting null does nothing, and lets
// CurrentContentWidget return null on the snapshot page.
void VNVideoPlayer::DeleteSnapshotViewer()
{
    delete mSnapshotViewer;
    mSnapshotViewer = nullptr;
}
