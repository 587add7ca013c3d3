// The movie display's entries in the property panel and the floating tool bar: their values, what
// writing them does, and the metadata that says how each is shown.
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/movie/ReplaceSensorVideoCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/player/IVideoPlayer.h"

#include <QApplication>
#include <QDebug>
#include <QLocale>
#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

using namespace OrvikVideo;

namespace {

constexpr double FrameRateTolerance = 2.220446049250313e-16;
// These two limits serve both the range offered in the panel and the check in
// SetPlaybackFrameRateProperty, so that the panel cannot offer a value the setter refuses.
constexpr double LowestFrameRate = 3.17e-08;
constexpr double HighestFrameRate = 100000;
// Decimal places passed with the ranges of the synchronisation times; the frame rate has its own
// count.
constexpr int TimePrecision = 3;
constexpr int FrameRatePrecision = 7;
constexpr int DefaultFacing = 0;
constexpr int PanelFacing = 1;
constexpr int ToolBarFacing = 2;
constexpr int MenuFacing = 4;
constexpr int PanelMenuFacing = 5;
// Group given to the playback entries while the display has a usable run source; -1 stands for no
// group.
constexpr int VideoSourceGroup = 2;
// Compared with the recorder's mode in FileSetTitle to choose between the monitoring and the
// recording title.
constexpr int RecordingKindMonitor = 1;
constexpr int RecordingKindRecord = 2;

// Categories.
constexpr int DataCategoryText = 11019;
constexpr int PlaybackCategoryText = 11020;
constexpr int RecordingCategoryText = 11021;
constexpr int ImageCategoryText = 11022;
constexpr int SyncCategoryText = 12853;

constexpr int FasterRateText = 12975;
constexpr int SlowerRateText = 12976;
constexpr int ReplaceRunVideoText = 10325;
constexpr int MonitoringText = 10044;
constexpr int RecordingText = 10042;
constexpr int NoDataText = 10081;
constexpr int LoggedDataText = 10041;
constexpr int GoToStartText = 10106;
constexpr int GoToEndText = 10111;
constexpr int PreviousFrameText = 10256;
constexpr int NextFrameText = 10257;

// Controller states in which a snapshot measurement cannot preview.
constexpr int WaitingForStartState = 1;
constexpr int RecordingState = 2;
constexpr int MonitoringState = 4;

QString Text(int id)
{
    return ZResourceManager::GetString(id);
}

// Null when there is no run control or it has no replay control, so callers test the result before
// use.
ZData::IDataReplayControl* Replay()
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    return runControl ? runControl->GetDataReplayControl() : nullptr;
}

// Previewing counts as busy as well as recording; callers use it to hold back a change of run.
bool IsBusy(int recorderState)
{
    return recorderState == MediaRecorderState::Preview || recorderState == MediaRecorderState::Recording;
}

// The record's name, tips and icon; a tip of 0 is left unset.
void Describe(ZPropertyMetaData& data, int name, int toolTip, int whatsThis, const char* icon)
{
    data.SetDisplayName(Text(name));
    if (toolTip)
        data.SetToolTip(Text(toolTip));
    if (whatsThis)
        data.SetWhatsThis(Text(whatsThis));
    if (icon)
        data.SetIcon(QString::fromLatin1(icon));
}

// A category that a dialog showing the entry on its own leaves unset.
void SetCategoryUnless(ZPropertyMetaData& data, int category, bool dialogOpen)
{
    if (!dialogOpen)
        data.SetCategory(Text(category));
}

} // namespace

// The conditions that the panel and tool bar entries share, worked out in one go for each metadata
// request. Entries that depend on the same condition thus cannot disagree within a request. The
// defaults describe a display with nothing in it.
struct VNVideoPlayer::PanelState
{
    bool movieReady = false;
    bool recording = false;
    // The recorder's own camera is listed with status 0.
    bool cameraPresent = false;
    // Not the opposite of cameraPresent: it looks at the sensor's camera, while cameraPresent
    // looks at the recorder's. With neither sensor nor recorder both are false.
    bool cameraGone = false;
    bool hasFileSets = false;
    // A replay is attached and the source knows the run whose movie is shown.
    bool syncKnown = false;
    // Playback entries for a movie or the movies of runs; movieControls covers a movie or a plain
    // camera instead. The two overlap in video mode only.
    bool playControls = false;
    bool movieControls = false;
    bool playerShown = false;
    bool stepEnabled = false;
    // Stepping while synchronising, which also needs a movie whose offset may be edited.
    bool syncStep = false;
    bool syncEditable = false;
    bool cameraLive = false;
    bool stillLive = false;
    // Wider than stillRecorder: image, camera and sensor camera modes with a recorder, not image
    // mode alone.
    bool recorderModes = false;
    bool stillRecorder = false;
    bool cameraReady = false;
    bool previewAllowed = false;
    bool snapshotMeasurement = false;
    bool imageAvailable = false;
    bool movieSavable = false;
    int groupId = -1;
};

// Order matters here, because later values are built from earlier ones: movieReady, recording,
// cameraPresent and hasFileSets feed the groups below, and syncEditable must be set before
// syncStep.
VNVideoPlayer::PanelState VNVideoPlayer::ReadPanelState() const
{
    PanelState state;
    const int mode = mDisplayMode;
    // Tells whether the display mode is one of those listed.
    const auto modeIs = [mode](std::initializer_list<int> modes) {
        return std::find(modes.begin(), modes.end(), mode) != modes.end();
    };
    // A player without a source is not ready, whatever state it reports. With one, it must be
    // playing, paused or stopped.
    if (mPlayer && !mPlayer->GetPlaybackSource().isEmpty()) {
        const IVideoPlayer::VPlayerState playerState = mPlayer->GetState();
        state.movieReady = playerState == IVideoPlayer::Playing || playerState == IVideoPlayer::Paused
            || playerState == IVideoPlayer::Stopped;
    }
    // -1 stands for having no recorder.
    const int recorderState = mRecorder ? mRecorder->GetState() : -1;
    state.recording = recorderState == MediaRecorderState::Recording;
    if (mRecorder) {
        ZAVDeviceEnumerator* enumerator = Enumerator();
        // The null id is tested before the enumerator is asked, so a recorder without a chosen
        // camera counts as having none present.
        const QUuid camera = mRecorder->GetCameraID();
        state.cameraPresent
            = enumerator && !camera.isNull() && enumerator->GetDeviceStatus(camera, DeviceType::Video) == 0;
    }
    state.cameraGone = mRecorderSensor && IsCameraReportedDisconnected(mRecorderSensor->GetCameraID());
    state.hasFileSets = mPlayer && mVideoDataSource && PlaybackFileSetCount() > 0;
    if (const ZData::IDataReplayControl* replay = Replay(); replay && replay->IsReplayAttached() && mPlayer) {
        ZData::IVideoFileDataSource* files
            = mVideoDataSource ? mVideoDataSource->AsVideoFileDataSource() : nullptr;
        // A movie opened from a plain file has no run id to look up, so a null id leaves syncKnown
        // false.
        const QUuid shown = mPlayer->GetFileSetID();
        state.syncKnown = files && !shown.isNull() && files->GetFileSet(shown);
    }
    // Switched off during an analysis and in the offset dialog. GetMetaData turns the tool bar
    // entries on again for an analysis by its own test.
    state.playControls = modeIs({ DisplayModeVideo, DisplayModeSensorCamera, DisplayModeRecordedRuns })
        && !mInAnalysisMode && !mInSyncOffsetDialog && state.movieReady;
    state.movieControls
        = modeIs({ DisplayModeVideo, DisplayModeCamera }) && !mInAnalysisMode && state.movieReady;
    state.playerShown
        = modeIs({ DisplayModeVideo, DisplayModeCamera, DisplayModeSensorCamera, DisplayModeRecordedRuns })
        && mPlayer && !mInSyncOffsetDialog;
    // In camera mode stepping stops while a recording is made, unless the display is in
    // synchronising mode. Each case needs a movie that is ready.
    state.stepEnabled = state.movieReady
        && (mode == DisplayModeVideo || (mode == DisplayModeCamera && !state.recording) || mInSyncMode);
    // A plain movie can always be shifted against the data; the modes that show runs need at least
    // one file set.
    state.syncEditable = mode == DisplayModeVideo
        || (modeIs({ DisplayModeSensorCamera, DisplayModeRecordedRuns }) && state.hasFileSets);
    state.syncStep = mInSyncMode && state.syncEditable;
    state.cameraLive = mode == DisplayModeCamera && mRecorder && !mInAnalysisMode;
    state.stillLive = mode == DisplayModeImage && mRecorder && !mInAnalysisMode;
    state.recorderModes
        = modeIs({ DisplayModeImage, DisplayModeCamera, DisplayModeSensorCamera }) && mRecorder;
    state.stillRecorder = mode == DisplayModeImage && mRecorder;
    state.cameraReady = mode == DisplayModeCamera && state.cameraPresent;
    state.snapshotMeasurement = mode == DisplayModeSnapshotSource && state.cameraPresent;
    // Camera modes need a present camera that is not recording. A snapshot measurement instead
    // depends on the experiment's state. In other modes the value stays false.
    if (modeIs({ DisplayModeCamera, DisplayModeSensorCamera }))
        state.previewAllowed = state.cameraPresent && !state.recording;
    else if (state.snapshotMeasurement) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        // Without an experiment control the state is taken as 0, which is none of the three
        // blocking states, so the preview is allowed.
        const int controlState = control ? control->GetState() : 0;
        state.previewAllowed = controlState != WaitingForStartState && controlState != RecordingState
            && controlState != MonitoringState;
    }
    state.imageAvailable = state.movieReady || mRecorder || mode == DisplayModeImage;
    // A known playback file is enough on its own, so the movie can be saved even when its controls
    // are hidden, as during an analysis.
    state.movieSavable = state.movieControls || state.playControls || !PlaybackFileName().isEmpty();
    // A disconnected recorder camera withdraws the group only when there are no file sets left to
    // show either.
    if (mVideoDataSource && (!RecorderCameraDisconnected() || PlaybackFileSetCount() > 0))
        state.groupId = VideoSourceGroup;
    return state;
}

// Builds the record for one entry, found by its name, and returns it as XML. Names, tips, facing
// and enabled state depend on the moment of the call, so a record is out of date once the
// display's state changes. An unknown name falls through to a record that holds only the name.
QString VNVideoPlayer::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    const PanelState state = ReadPanelState();
    const bool mirrored = QApplication::layoutDirection() == Qt::RightToLeft;
    // An analysis steps through its movie frame by frame, forwards and back, and plays it.
    const bool analysing = mInAnalysisMode && state.movieReady && CurrentPageIndex() == mPlayerPageIndex;
    // One answer for all playback entries, so the steps, the slider and the play button are
    // enabled and disabled together.
    const bool stepping = state.stepEnabled || state.syncStep || analysing;
    const int playFacing
        = state.movieControls || state.playControls || analysing ? ToolBarFacing : DefaultFacing;
    // The tool bar's analysis grouping shows only the entries of no group beside the analysis's own.
    const int playGroup = analysing ? -1 : state.groupId;
    const int playerFacing = state.playerShown ? PanelFacing : DefaultFacing;
    const QString& name = propertyName;

    // The four frame steps swap their ends on a right-to-left layout.
    struct Step
    {
        // Must match the property's name exactly, since the loop below finds the row by it.
        const char* mName;
        int mText;
        int mMirroredText;
        const char* mIcon;
        const char* mMirroredIcon;
    };
    // Built once and kept for later calls. It holds text ids and not texts, so the language is
    // applied anew on each request.
    static const Step steps[] = {
        { "FirstFrameProperty", GoToStartText, GoToEndText, "control_JumpToBeginning.ico",
            "control_JumpToEnd.ico" },
        { "PreviousFrameProperty", PreviousFrameText, NextFrameText, "control_PreviousFrame.ico",
            "control_NextFrame.ico" },
        { "NextFrameProperty", NextFrameText, PreviousFrameText, "control_NextFrame.ico",
            "control_PreviousFrame.ico" },
        { "LastFrameProperty", GoToEndText, GoToStartText, "control_JumpToEnd.ico",
            "control_JumpToBeginning.ico" },
    };
    for (const Step& step : steps) {
        if (name != QLatin1String(step.mName))
            continue;
        // Mirroring swaps only the text and icon. On a right-to-left layout FirstFrameProperty
        // reads as going to the end, yet it keeps its name and the action bound to that name.
        const int text = mirrored ? step.mMirroredText : step.mText;
        Describe(data, text, text, text, mirrored ? step.mMirroredIcon : step.mIcon);
        data.SetFacing(playFacing);
        data.SetCategory(Text(PlaybackCategoryText));
        data.SetCheckable(false);
        data.SetPropertyGroupID(playGroup);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(stepping);
        return data.ToXml();
    }

    if (name == QLatin1String("TimeSlider")) {
        Describe(data, 10300, 10301, 10302, "video_Slider.ico");
        data.SetFacing(playFacing);
        data.SetCategory(Text(PlaybackCategoryText));
        data.SetUserControlledUndoCommand(true);
        data.SetPropertyGroupID(playGroup);
        data.SetSliderValuesAreTime(true);
        data.SetShowSliderValue(true);
        data.SetMaxWidgetWidth(400);
        data.SetMinWidgetWidth(150);
        // The digits 2 and 1 are the codes Qt's SIGNAL and SLOT macros put in front of a
        // signature. Written as strings, these pairs are not checked when compiling: a renamed
        // slot or changed argument shows up only when the connection is made.
        data.AddSignalSlotPair(
            QStringLiteral("2sliderPressed()"), QStringLiteral("1PositionSliderPressed()"));
        data.AddSignalSlotPair(
            QStringLiteral("2sliderReleased()"), QStringLiteral("1PositionSliderReleased()"));
        data.AddSignalSlotPair(
            QStringLiteral("2sliderMoved(int)"), QStringLiteral("1PositionSliderMoved(int)"));
        data.SetEnabled(stepping);
    } else if (name == QLatin1String("RecordProperty")) {
        Describe(data, 10226, 10227, 10228, "control_Record.ico");
        // Appears only for a live camera outside an analysis, and is usable only while that camera
        // is present.
        data.SetFacing(state.cameraLive ? ToolBarFacing : DefaultFacing);
        data.SetCategory(Text(RecordingCategoryText));
        data.SetCheckable(true);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(state.cameraReady && !state.syncStep);
    } else if (name == QLatin1String("PreviewProperty")) {
        Describe(data, 10248, 10249, 10250, "control_Monitor.ico");
        // The entry is offered in four situations, but not while the sensor's camera is reported
        // as disconnected.
        const bool live
            = state.cameraLive || state.stillLive || state.recorderModes || state.snapshotMeasurement;
        data.SetFacing(live && !state.cameraGone ? ToolBarFacing : DefaultFacing);
        data.SetCategory(Text(RecordingCategoryText));
        data.SetCheckable(true);
        data.SetUserControlledUndoCommand(true);
        // In image mode having a recorder is enough; the other modes go by previewAllowed.
        data.SetEnabled(state.previewAllowed || state.stillRecorder);
    } else if (name == QLatin1String("SnapshotProperty")) {
        Describe(data, 10297, 10298, 10299, "movie_snapshot.ico");
        data.SetFacing(state.stillLive ? ToolBarFacing : DefaultFacing);
        data.SetCategory(Text(RecordingCategoryText));
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(state.stillRecorder);
    } else if (name == QLatin1String("PlayerDialogProperty")
        || name == QLatin1String("RecorderDialogProperty")) {
        // The two dialogs share this branch and differ in title, icon and what enables them: a
        // ready movie for one, a recorder for the other.
        const bool player = name == QLatin1String("PlayerDialogProperty");
        const QString title = player ? QStringLiteral("Movie Playback Properties")
                                     : QStringLiteral("Movie Recording Properties");
        data.SetDisplayName(title);
        data.SetToolTip(title);
        data.SetIcon(player ? QStringLiteral("control_Play.ico") : QStringLiteral("control_Record.ico"));
        data.SetFacing(DefaultFacing);
        data.SetCategory(Text(RecordingCategoryText));
        data.SetUserControlledUndoCommand(false);
        data.SetEnabled(player ? state.movieReady : !mRecorder.isNull());
    } else if (name == QLatin1String("SyncOffsetDialogProperty")) {
        data.SetDisplayName(Text(12852));
        // The menu offers the dialog only for a display tied to a sensor, since facing needs
        // mRecorderSensor as well.
        data.SetFacing(state.playControls && mRecorderSensor ? MenuFacing : DefaultFacing);
        data.SetCategory(Text(PlaybackCategoryText));
        data.SetUserControlledUndoCommand(false);
        data.SetEnabled(state.playControls);
    } else if (name == QLatin1String("PlayProperty")) {
        // The tool tip changes while the movie plays, so the record has to be requested again when
        // playback starts or stops.
        const bool playing = mPlayer && mPlayer->GetState() == IVideoPlayer::Playing;
        Describe(data, 10251, playing ? 12730 : 10252, 10253, "control_Play.ico");
        data.SetFacing(playFacing);
        data.SetCategory(Text(PlaybackCategoryText));
        data.SetCheckable(true);
        data.SetPropertyGroupID(playGroup);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(stepping);
    } else if (name == QLatin1String("DoneRecordingProperty")) {
        Describe(data, 10229, 10230, 10231, "file_Exit.ico");
        data.SetFacing(state.cameraLive || state.stillLive ? ToolBarFacing : DefaultFacing);
        data.SetCategory(Text(RecordingCategoryText));
        data.SetCheckable(true);
        data.SetEnabled(state.cameraReady || state.stillRecorder);
    } else if (name == QLatin1String("SyncDataTimeProperty") || name == QLatin1String("SyncMovieTimeProperty")
        || name == QLatin1String("SyncOffsetProperty")) {
        if (name == QLatin1String("SyncDataTimeProperty"))
            Describe(data, 12854, 12855, 12855, nullptr);
        else if (name == QLatin1String("SyncMovieTimeProperty"))
            Describe(data, 12856, 12857, 12857, nullptr);
        else
            Describe(data, 12858, 12858, 12859, nullptr);
        // The offset dialog shows these three entries even when no replay is attached; the panel
        // needs a known run.
        data.SetFacing(
            (state.playControls && state.syncKnown) || mInSyncOffsetDialog ? PanelFacing : DefaultFacing);
        SetCategoryUnless(data, SyncCategoryText, mInSyncOffsetDialog);
        double start = 0;
        double end = 0;
        SyncDataTimeRange(start, end);
        // Compared directly with the data times below, so it has to be in their unit. It is 0
        // without a player.
        const double length = mPlayer ? mPlayer->GetDuration() : 0.0;
        if (name == QLatin1String("SyncDataTimeProperty")) {
            data.SetDoubleRange(start, end, TimePrecision, 0);
            data.SetEnabled(state.syncEditable);
        } else {
            // The movie time runs over the movie's length. The offset may push the movie fully
            // before or after the data: for data from 0 to 10 and a movie of length 4 it runs from
            // -4 to 14. Without a player neither range is set.
            if (mPlayer && name == QLatin1String("SyncMovieTimeProperty"))
                data.SetDoubleRange(0, length, TimePrecision, 0);
            else if (mPlayer)
                data.SetDoubleRange(start - length, end + length, TimePrecision, 0);
            // Shown for reading: they follow the data time.
            data.SetEnabled(false);
        }
    } else if (name == QLatin1String("AvailableFileSets")) {
        // The entry's name is itself a status line: it shows the run on display or what the
        // recorder is doing.
        data.SetDisplayName(FileSetTitle());
        data.SetToolTip(Text(10294));
        data.SetIcon(QStringLiteral("tool_ExperimentData.ico"));
        data.SetFacing(mVideoDataSource ? ToolBarFacing : DefaultFacing);
        data.SetCategory(Text(DataCategoryText));
        data.SetCheckable(true);
        data.SetShowDisplayName(true);
        data.SetUserControlledUndoCommand(true);
        // Choosing another run is blocked while the camera previews or records, and as long as an
        // analysis overlay exists, because the choice would exchange the movie beneath it.
        const bool recorderBusy = mRecorder && IsBusy(mRecorder->GetState());
        data.SetEnabled(state.hasFileSets && !recorderBusy && mAnalysisOverlays.empty());
    } else if (name == QLatin1String("CopyImageProperty") || name == QLatin1String("SaveImageAsProperty")) {
        if (name == QLatin1String("CopyImageProperty"))
            Describe(data, 10291, 10292, 10293, "edit_Copy.ico");
        else
            Describe(data, 10288, 10289, 10290, "file_SaveExperiment.ico");
        data.SetFacing(MenuFacing);
        data.SetCategory(Text(ImageCategoryText));
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(state.imageAvailable);
    } else if (name == QLatin1String("SaveMovieAsProperty")) {
        Describe(data, 10285, 10286, 10287, "file_SaveExperiment.ico");
        // The same condition hides the entry and disables it, unlike the picture entries, which
        // stay in the menu and are only disabled.
        data.SetFacing(state.movieSavable ? MenuFacing : DefaultFacing);
        data.SetCategory(Text(ImageCategoryText));
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(state.movieSavable);
    } else if (name == QLatin1String("PlaybackVolumeProperty")) {
        Describe(data, 10261, 10262, 10263, "control_VolumeNormal.ico");
        data.SetFacing(playerFacing);
        SetCategoryUnless(data, PlaybackCategoryText, mInPlayerDialog);
        data.SetUserControlledUndoCommand(true);
        data.SetShowSliderValue(true);
        data.SetEnabled(mPlayer != nullptr);
    } else if (name == QLatin1String("PlaybackMuteProperty")) {
        // The icon follows the current muting, so it shows the state and not what a click would
        // do.
        Describe(
            data, 10258, 10259, 10260, GetPlaybackMuteProperty() ? "control_SpeakerMute.png" : "speaker.png");
        data.SetFacing(state.playerShown ? PanelMenuFacing : DefaultFacing);
        SetCategoryUnless(data, PlaybackCategoryText, mInPlayerDialog);
        data.SetUserControlledUndoCommand(true);
        data.SetEnabled(mPlayer != nullptr);
    } else if (name == QLatin1String("PlaybackRateProperty")
        || name == QLatin1String("PlaybackFrameRateProperty")) {
        const bool rate = name == QLatin1String("PlaybackRateProperty");
        Describe(data, rate ? 10305 : 12725, 0, rate ? 11751 : 12726, nullptr);
        data.SetFacing(playerFacing);
        SetCategoryUnless(data, PlaybackCategoryText, mInPlayerDialog);
        data.SetCheckable(false);
        // Only the frame rate is a free number and needs limits; the playback rate is a list that
        // brings its own entries.
        if (!rate)
            data.SetDoubleRange(LowestFrameRate, HighestFrameRate, FrameRatePrecision, 0);
        data.SetEnabled(mPlayer != nullptr);
    } else if (name == QLatin1String("PlayOnPageActivated")) {
        Describe(data, 10245, 10246, 10246, nullptr);
        data.SetFacing(playerFacing);
        SetCategoryUnless(data, PlaybackCategoryText, mInPlayerDialog);
        data.SetCheckable(false);
        data.SetEnabled(true);
    }
    return data.ToXml();
}

// A busy recorder takes precedence over the run on display, because the title then tells what the
// camera is doing.
QString VNVideoPlayer::FileSetTitle() const
{
    if (!mPlayer || !mVideoDataSource)
        return QString();
    if (mRecorder && IsBusy(mRecorder->GetState())) {
        const int kind = mRecorder->GetMode();
        if (kind == RecordingKindMonitor)
            return Text(MonitoringText);
        // A recorder mode that is neither of the two known kinds gives an empty title.
        return kind == RecordingKindRecord ? Text(RecordingText) : QString();
    }
    const QUuid shown = mPlayer->GetFileSetID();
    // Without a shown run the text depends on whether the source has file sets at all.
    if (shown.isNull())
        return Text(PlaybackFileSetCount() > 0 ? NoDataText : LoggedDataText);
    ZData::IVideoFileDataSource* files = mVideoDataSource->AsVideoFileDataSource();
    ZFileSet* set = files ? files->GetFileSet(shown) : nullptr;
    // The shown id can be one the source does not know; the title is then empty.
    if (!set)
        return QString();
    return RunNameText(int(set->GetDataGroupNumber()));
}

bool VNVideoPlayer::GetRecordProperty() const
{
    return mRecorder && mRecorder->GetState() == MediaRecorderState::Recording;
}

bool VNVideoPlayer::GetPreviewProperty() const
{
    return mRecorder && mRecorder->GetState() == MediaRecorderState::Preview;
}

bool VNVideoPlayer::GetPlayProperty() const
{
    return mPlayer && mPlayer->GetState() == IVideoPlayer::Playing;
}

// Lists the rates as powers of two, fastest first, and fills exponents in step with them. For
// lowest -2, highest 1 and current 0 the numbers are 2, 1, 2 and 4, the last two in the slower
// text; exponents holds 1, 0, -1, -2 and the chosen index is 1.
ZListType VNVideoPlayer::MakePlaybackRateList(int lowest, int highest, int current, QList<double>& exponents)
{
    exponents.clear();
    QString slower = Text(SlowerRateText);
    const QChar zero = QLocale().zeroDigit();
    // Writes the 1 in the slower text with the locale's own digit, which follows its zero in
    // Unicode. This must come before arg() puts the number in, or a 1 within 16 would be changed
    // too.
    if (zero != QLatin1Char('0'))
        slower.replace(QLatin1Char('1'), QChar(zero.unicode() + 1));
    const QString faster = Text(FasterRateText);
    ZListType list;
    for (int exponent = highest; exponent >= lowest; --exponent) {
        const QString number = QString::number(1LL << std::abs(exponent));
        // Before the append the list's size is the index of the entry about to be added. A current
        // rate outside the range leaves the index unset.
        if (exponent == current)
            list.SetIndex(exponents.size());
        list.Append((exponent < 0 ? slower : faster).arg(number));
        exponents.append(exponent);
    }
    return list;
}

// Reading this property also refills mPlaybackRates, which the setter uses to turn a list index
// back into an exponent. Without a player that list is emptied, so a stale index cannot match.
ZListType VNVideoPlayer::GetPlaybackRateProperty()
{
    if (!mPlayer) {
        mPlaybackRates.clear();
        return ZListType();
    }
    int lowest = 0;
    int highest = 0;
    ZExperimentControl* control = ZExperimentControl::Instance();
    // The experiment control's range takes precedence; the player's own is used only when there is
    // no control.
    if (control)
        control->GetPlaybackSpeedRange(lowest, highest);
    else
        mPlayer->GetRateExponentRange(lowest, highest);
    ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
    // A display tied to a sensor shares the experiment's speed; others show their player's own.
    const int current
        = mRecorderSensor && settings ? settings->GetPlaybackSpeed() : mPlayer->GetPlaybackRateExponent();
    return MakePlaybackRateList(lowest, highest, current, mPlaybackRates);
}

void VNVideoPlayer::SetPlaybackRateProperty(const ZListType& rate)
{
    // The index refers to the list last given out by GetPlaybackRateProperty, so an index outside
    // it is ignored.
    const int index = rate.GetIndex();
    if (!mPlayer || index < 0 || index >= mPlaybackRates.size())
        return;
    const int exponent = int(mPlaybackRates.at(index));
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
    // Has to make the same choice as the getter, or the value written would not be the one read
    // back.
    if (mRecorderSensor && settings)
        settings->SetPlaybackSpeed(exponent);
    else
        mPlayer->SetRateExponent(exponent);
}

ZDoubleType VNVideoPlayer::GetPlaybackFrameRateProperty() const
{
    return ZDoubleType(mPlayer ? mPlayer->GetPlaybackFrameRate().Value() : ZFrameRate::DefaultRate);
}

void VNVideoPlayer::SetPlaybackFrameRateProperty(const ZDoubleType& rate)
{
    if (!mPlayer)
        return;
    const double value = rate.mNumber;
    // A typed value that is no rate (NaN, infinite, negative, out of the offered range) is refused.
    const bool usable = std::isfinite(value) && value >= LowestFrameRate && value <= HighestFrameRate;
    // Becomes true only when the player was really given the rate, after which listeners are told.
    bool set = false;
    if (usable && CompareWithTolerance(value, 0.0, FrameRateTolerance) != 0
        && CompareWithTolerance(value, mPlayer->GetPlaybackFrameRate().Value(), FrameRateTolerance) != 0) {
        mPlayer->SetPlaybackFrameRateByUser(ZFrameRate(value));
        emit NotifyPlaybackFrameRateChanged(value);
        set = true;
    }
    // Covers a refused value and a player that settled on another rate. The panel is told to read
    // the property again, so it shows the rate in force and not the one typed.
    if (!set
        || CompareWithTolerance(mPlayer->GetPlaybackFrameRate().Value(), value, FrameRateTolerance) != 0) {
        emit UpdateProperty(this, "PlaybackFrameRateProperty", false);
        qWarning().noquote()
            << QStringLiteral("Failed to set Playback Frame Rate of %1").arg(value, 0, 'f', 6);
    }
}

ZIntRangeButtonType VNVideoPlayer::GetTimeSlider() const
{
    // Answers from the stored slider values without asking the player.
    return ZIntRangeButtonType(mTimeSliderMinimum, mTimeSliderMaximum, mTimeSliderValue);
}

void VNVideoPlayer::SetTimeSlider(const ZIntRangeButtonType& slider)
{
    if (!mPlayer)
        return;
    qDebug().noquote() << "--- MOVING TOOLBAR SLIDER! --- ";
    // The values are stored before the seek, so a getter called while the player moves already
    // sees the new position.
    mTimeSliderMinimum = slider.mMinimum;
    mTimeSliderMaximum = slider.mMaximum;
    mTimeSliderValue = slider.mValue;
    // The slider position is converted to the player's time before the seek.
    mPlayer->SlotSetCurrentTime(MovieTimeValue(slider.mValue));
}

namespace {

// A new value, not NaN, inside the offset range.
bool AcceptsSyncValue(double value, double stored, double start, double end, double length)
{
    // Writing back the stored value ends here, so a panel that returns what it was shown starts no
    // new change.
    if (!std::isfinite(value) || value == stored)
        return false;
    // The limits are inclusive. With data from 2 to 12 and a movie of length 5, -3 and 17 are
    // accepted and 17.5 is refused.
    return value >= start - length && value <= end + length;
}

} // namespace

void VNVideoPlayer::SetSyncDataTimeProperty(const ZDoubleType& time)
{
    if (!mPlayer || !mVideoDataSource)
        return;
    double start = 0;
    double end = 0;
    SyncDataTimeRange(start, end);
    if (!AcceptsSyncValue(time.mNumber, mSyncDataTime, start, end, mPlayer->GetDuration()))
        return;
    // The replay is moved when there is one; the offset is worked out even without it.
    if (ZData::IDataReplayControl* replay = Replay())
        replay->SetReplayTime(time.mNumber);
    mSyncDataTime = time.mNumber;
    // The player counts in milliseconds and the data in seconds. With the movie at 7500 and a data
    // time of 5, the offset is 7.5 - 5 = 2.5.
    ApplySyncOffset(double(mPlayer->GetCurrentTime()) / 1000.0 - time.mNumber);
}

void VNVideoPlayer::SetSyncMovieTimeProperty(const ZDoubleType& time)
{
    if (!mPlayer || !mVideoDataSource)
        return;
    double start = 0;
    double end = 0;
    SyncDataTimeRange(start, end);
    if (!AcceptsSyncValue(time.mNumber, mSyncMovieTime, start, end, mPlayer->GetDuration()))
        return;
    mSyncMovieTime = time.mNumber;
    // A new movie time does not change the offset; the one in force is applied again.
    ApplySyncOffset(mSyncOffset);
}

void VNVideoPlayer::SetSyncOffsetProperty(const ZDoubleType& offset)
{
    if (!mPlayer || !mVideoDataSource)
        return;
    double start = 0;
    double end = 0;
    SyncDataTimeRange(start, end);
    if (!AcceptsSyncValue(offset.mNumber, mSyncOffset, start, end, mPlayer->GetDuration()))
        return;
    mSyncOffset = offset.mNumber;
    ApplySyncOffset(offset.mNumber);
}

ZListType VNVideoPlayer::GetAvailableFileSetsProperty() const
{
    return ZListType(mCurrentFileSetIndex, mAvailableFileSets);
}

void VNVideoPlayer::SetAvailableFileSetsProperty(const ZListType& fileSets)
{
    const int index = fileSets.GetIndex();
    const QUuid id = FileSetIdOfEntry(index);
    // The null id must cover each index outside mAvailableFileSets, because at() below does not
    // allow one.
    if (id.isNull() || !mVideoDataSource)
        return;
    const QString text = Text(ReplaceRunVideoText).arg(mAvailableFileSets.at(index));
    // The choice goes through a command and sets no member here, so it can be undone.
    ZUndoStack::PushOrRun(new ReplaceSensorVideoCommand(this, mVideoDataSource, id, text));
}

ZIntRangeSliderType VNVideoPlayer::GetPlaybackVolumeProperty() const
{
    return ZIntRangeSliderType(mVolumeMinimum, mVolumeMaximum, mVolumeValue);
}

void VNVideoPlayer::SetPlaybackVolumeProperty(const ZIntRangeSliderType& volume)
{
    // Leaves mVolumeValue alone; changing the volume is the slot's work, and without a player
    // nothing happens.
    if (mPlayer)
        InvokeOwnSlot("SlotChangeVolume", Q_ARG(int, volume.mValue));
}

bool VNVideoPlayer::GetPlaybackMuteProperty() const
{
    return mPlayer && mPlayer->IsMuted();
}

void VNVideoPlayer::SetPlaybackMuteProperty(bool muted)
{
    if (mPlayer)
        InvokeOwnSlot("SlotChangeMuting", Q_ARG(bool, muted));
}

void VNVideoPlayer::SetPlayOnPageActivated(bool play)
{
    // Listeners are told only of a real change.
    if (play == mPlayOnActivate)
        return;
    mPlayOnActivate = play;
    emit NotifyPlayOnActivateChanged(play);
}

// Finds the slot by its bare name at run time, so a misspelt name or an argument of the wrong type
// compiles and shows up only as the warning below. The direct connection runs the slot before this
// returns, which SlotSnapshotClicked relies on to keep its undo macro whole.
bool VNVideoPlayer::InvokeOwnSlot(const char* slot, QGenericArgument argument)
{
    if (QMetaObject::invokeMethod(this, slot, Qt::DirectConnection, argument))
        return true;
    qWarning() << "VNVideoPlayer: the display has no" << slot;
    return false;
}
