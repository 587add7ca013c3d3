#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/video/ZFrameRate.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/player/FilteredImageRequestEventArgs.h"
#include "video/services/player/IVideoPlayer.h"

#include <QElapsedTimer>
#include <QGraphicsWidget>
#include <QMap>
#include <QPointer>
#include <QUuid>

#include <map>
#include <memory>
#include <vector>

class IVideoAnalysisAdvisee;
class IVideoDisplayAdapter;
class QImage;
class IWorkbookItemContent;
class QFocusEvent;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;
class QGraphicsSceneResizeEvent;
class QTimer;
class ZDataToken;
class ZFloatingPromptGraphicsItem;
class ZTimer;
class RecordingClock;
class ZTimerElapsedEventArgs;
class QUndoCommand;
class SyncVideoCommand;
class IVideoOverlay;
class VideoOverlayFrameEventArgs;
class VideoPlayerMemento;
class ZVideoOverlayPropertyAdapter;
class ZStackedLayout;
class ZTextElement;
class ZTimer;
class ZTimerElapsedEventArgs;
namespace ExperimentControls {
class IExperimentControl;
class IExperimentSettings;
class PlaybackEventArgs;
class ZExperimentControlEventArgs;
class ZExperimentSettingsEventArgs;
class ZRunEventArgs;
} // namespace ExperimentControls
namespace Korvel {
class IKorvel;
class IVideoSensor;
class VideoSensorConnectionEventArgs;
class VideoSensorEventArgs;
class VideoSensorRemovedEventArgs;
} // namespace Korvel
namespace OrvikVideo {
class IAVDeviceEnumerator;
class IVideoRecorder;
class ZAVDeviceAddRemoveEventArgs;
class ZAVDeviceEnumerator;
class ZAVRecorderConnectionEventArgs;
class ZSnapshot;
class ZVideoServices;
class ZVideoWidget;
} // namespace OrvikVideo
namespace ZData {
class DataCollectionEventArgs;
class IDataInfo;
class IRepository;
class IVideoDataSource;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetNameChangedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceEventArgs;
class ZDataSourceUndeletedEventArgs;
} // namespace ZData

// The movie display of a workbook page: a movie file in a player, a live camera through a shared
// recorder, the recorded runs of a video sensor, or a still image, one page at a time (options,
// player, recorder, snapshot, loading). The video and image analysis displays derive from it and
// override its virtual operations. It holds one use of its recorder, counted by the video services,
// and registers the camera it uses under its host id so that other displays see it. Main thread only.
class VNVideoPlayer : public QGraphicsWidget,
                      public IEmbeddableContent,
                      public ZFloatingPromptOwner,
                      public ZEventHandlerHost
{
    Q_OBJECT
    // The entries of the property panel and the floating tool bar, in the order they are listed. A
    // command entry is triggered through its notify signal.
    Q_PROPERTY(ZCommand RecorderDialogProperty READ GetCommand NOTIFY RecorderDialogTriggered)
    Q_PROPERTY(ZCommand PlayerDialogProperty READ GetCommand NOTIFY PlayerDialogTriggered)
    Q_PROPERTY(bool RecordProperty READ GetRecordProperty NOTIFY RecordCommandTriggered)
    Q_PROPERTY(bool PreviewProperty READ GetPreviewProperty NOTIFY PreviewCommandTriggered)
    Q_PROPERTY(ZCommand SnapshotProperty READ GetCommand NOTIFY SnapshotCommandTriggered)
    Q_PROPERTY(ZCommand FirstFrameProperty READ GetCommand NOTIFY FirstFrameTriggered)
    Q_PROPERTY(ZCommand PreviousFrameProperty READ GetCommand NOTIFY PreviousFrameTriggered)
    Q_PROPERTY(bool PlayProperty READ GetPlayProperty NOTIFY PlayCommandTriggered)
    Q_PROPERTY(ZCommand NextFrameProperty READ GetCommand NOTIFY NextFrameTriggered)
    Q_PROPERTY(ZCommand LastFrameProperty READ GetCommand NOTIFY LastFrameTriggered)
    Q_PROPERTY(ZListType PlaybackRateProperty READ GetPlaybackRateProperty WRITE SetPlaybackRateProperty
            NOTIFY NotifyPlaybackRateChanged)
    Q_PROPERTY(ZDoubleType PlaybackFrameRateProperty READ GetPlaybackFrameRateProperty WRITE
            SetPlaybackFrameRateProperty NOTIFY NotifyPlaybackFrameRateChanged)
    Q_PROPERTY(ZIntRangeButtonType TimeSlider READ GetTimeSlider WRITE SetTimeSlider)
    Q_PROPERTY(ZCommand DoneRecordingProperty READ GetCommand NOTIFY DoneRecordingTriggered)
    Q_PROPERTY(ZDoubleType SyncDataTimeProperty READ GetSyncDataTimeProperty WRITE SetSyncDataTimeProperty)
    Q_PROPERTY(ZDoubleType SyncMovieTimeProperty READ GetSyncMovieTimeProperty WRITE SetSyncMovieTimeProperty)
    Q_PROPERTY(ZDoubleType SyncOffsetProperty READ GetSyncOffsetProperty WRITE SetSyncOffsetProperty)
    Q_PROPERTY(
        ZListType AvailableFileSets READ GetAvailableFileSetsProperty WRITE SetAvailableFileSetsProperty)
    Q_PROPERTY(ZCommand SyncOffsetDialogProperty READ GetCommand NOTIFY SyncOffsetDialogTriggered)
    Q_PROPERTY(ZCommand CopyImageProperty READ GetCommand NOTIFY CopyImageTriggered)
    Q_PROPERTY(ZCommand SaveImageAsProperty READ GetCommand NOTIFY SaveImageAsTriggered)
    Q_PROPERTY(ZCommand SaveMovieAsProperty READ GetCommand NOTIFY SaveMovieAsTriggered)
    Q_PROPERTY(ZIntRangeSliderType PlaybackVolumeProperty READ GetPlaybackVolumeProperty WRITE
            SetPlaybackVolumeProperty)
    Q_PROPERTY(bool PlaybackMuteProperty READ GetPlaybackMuteProperty WRITE SetPlaybackMuteProperty)
    Q_PROPERTY(bool PlayOnPageActivated READ GetPlayOnPageActivated WRITE SetPlayOnPageActivated NOTIFY
            NotifyPlayOnActivateChanged)

public:
    enum DisplayType {
        MovieDisplay = 0,
        VideoAnalysisDisplay = 1,
        ImageAnalysisDisplay = 2,
        OlderImageDisplay = 3
    };
    enum DisplayMode {
        DisplayModeNone = 0,
        DisplayModeVideo = 1,
        DisplayModeImage = 2,
        DisplayModeCamera = 3,
        DisplayModeSensorCamera = 4,
        DisplayModeRecordedRuns = 5,
        DisplayModeSnapshotSource = 6
    };
    // The quick start whose display shows its loading page while the movie comes.
    static constexpr int LoadingEntryButtonID = 12;

    VNVideoPlayer(QGraphicsItem* parent, int displayType);
    ~VNVideoPlayer() override;
    // The creator of the class-name factory: a movie display without parent.
    static QObject* Create();

    // The camera-use registry shared by every movie display: host id to camera id. Registering
    // replaces the host's entry; unregistering removes it only when it names that camera. A null host
    // or camera changes nothing.
    static void RegisterCameraUse(const QUuid& hostID, const QUuid& cameraID);
    static void UnregisterCameraUse(const QUuid& hostID, const QUuid& cameraID);
    static QMap<QUuid, QUuid> CameraUses();

    int GetDisplayType() const { return mDisplayType; }
    int GetDisplayMode() const { return mDisplayMode; }
    int CurrentPageIndex() const;
    QUuid GetHostID() const { return mHostID; }
    // The page hands the display its host id when it places it; null while it is removed.
    void SetHostID(const QUuid& hostID);
    OrvikVideo::IVideoRecorder* GetRecorder() const;
    OrvikVideo::IVideoPlayer* GetPlayer() const { return mPlayer; }
    Korvel::IVideoSensor* GetRecorderSensor() const { return mRecorderSensor; }
    ZData::IVideoDataSource* GetVideoDataSource() const { return mVideoDataSource; }
    OrvikVideo::ZVideoWidget* GetRecorderVideoWidget() const { return mRecorderVideoWidget; }
    QGraphicsWidget* GetPage(int index) const;
    QUuid GetCurrentFileSetID() const { return mCurrentFileSetID; }
    const std::map<QUuid, IVideoOverlay*>& AnalysisOverlays() const { return mAnalysisOverlays; }
    const std::map<QUuid, IVideoOverlay*>& DormantOverlays() const { return mDormantOverlays; }

    // Binds a recorder (with its sensor and data source when given), giving back the one before; the
    // same recorder again changes nothing.
    void SetRecorder(OrvikVideo::IVideoRecorder* recorder, const QUuid& cameraID, const QUuid& microphoneID,
        const QUuid& compressionID, Korvel::IVideoSensor* sensor, ZData::IVideoDataSource* dataSource);
    void SetRecorderSensor(Korvel::IVideoSensor* sensor);
    void SetVideoDataSource(ZData::IVideoDataSource* source);
    // The mode as the bound player, recorder, data source and image make it; stored when it differs.
    int UpdateDisplayMode();
    // The page that the bound player, recorder, data source and image call for.
    void UpdateCurrentPage();
    // -1, an index past the last page and the current page change nothing; page 0 sets mode 0.
    void ShowPage(int index, bool stopFirst);
    void StopActivity();
    // The hub's video sensor of the camera, from its removed sensors while the camera is reported
    // disconnected; none when no sensor has the id.
    Korvel::IVideoSensor* FindVideoSensor(const QUuid& cameraID) const;
    void SelectFileSet(const QUuid& fileSetID);
    // Moves a set-aside overlay back among the active ones; nothing for an id not set aside.
    void RestoreAnalysis(const QUuid& fileSetID);
    // Takes the overlay of the id off the display: kept dormant (state 3) with keep, else destroyed.
    void SetAnalysisAside(const QUuid& fileSetID, bool keep);
    // True when a data source and a recorder exist and the enumerator reports the camera disconnected.
    bool IsSensorCameraDisconnected() const;
    // The player page, the movie from its start, playing; nothing without a player.
    void PlayFromStart();
    // The volume property takes the player's volume; both sound properties are announced.
    void UpdateVolumeProperty();

    // The element and factory name of the display.
    static QString ClassName();
    // The run's name; the new-run text for ChooseVideoRunDialog::NewRun.
    static QString RunNameText(int runNumber);
    // The text of a failed player state: the player kind's text and the error kind's.
    static QString PlayerStateMessage(int errorKind);
    QString PlaybackFileName() const;
    // A player and a video source holding at least one movie.
    bool HasRecordedRuns() const;
    // Read by the common property adapter, which works out the display's state from them.
    bool HasSnapshotViewer() const { return mSnapshotViewer != nullptr; }
    bool HoldsStillImage() const { return mSnapshotImage != nullptr; }

    // Makes the player once, from the factory, as a child of the parent, and wires it to the display.
    void CreatePlayer(QGraphicsItem* parent);
    void SwitchPlayerBackEnd(int backEnd);
    // The frame-exact back end for the video analysis display, the playback one for the others.
    void ChoosePlayerBackEnd();

    // The overlay of a movie or image, replacing one the id has; none without id, parent or owner.
    IVideoOverlay* CreateAnalysisOverlay(const QUuid& videoID, QGraphicsObject* parent,
        OrvikVideo::IVideoOverlayOwner* owner, IVideoOverlay* source, bool withDefaults);
    IVideoOverlay* FindAnalysisOverlay(const QUuid& videoID) const;
    IVideoOverlay* FindDormantOverlay(const QUuid& videoID) const;
    // The shown file set in image mode, else the player's; null for a plain file.
    QUuid CurrentVideoId() const;
    OrvikVideo::IVideoOverlayOwner* CurrentOverlayOwner() const;
    QGraphicsWidget* CurrentContentWidget() const;

    // Analysis and synchronisation exclude each other; leaving analysis keeps the wish to re-enter it.
    void EnterAnalysisMode();
    void ExitAnalysisMode();
    void HideCurrentOverlay();
    void EnterSyncMode();
    void ExitSyncMode();
    bool IsInAnalysisMode() const { return mInAnalysisMode; }
    bool IsInSyncMode() const { return mInSyncMode; }
    bool WillReenterAnalysis() const { return mReenterAnalysis; }
    // The replay range, or the largest float range while either end is unset.
    void SyncDataTimeRange(double& start, double& end) const;
    void ClearFileSetList();
    void ReadSyncValues();
    void RequestRebuild(const QString& context);
    void RefreshCurrentOverlay();

    // Makes the experiment follow the movie (tool mode 1), as an undo step unless one is running.
    void SetToolMode();
    // Shows the movie of the experiment's playback run while the experiment plays back.
    void FollowPlaybackRun();
    // Gives the display a recorder for the camera (the sensor's own with fromSensor); an error box
    // and mode 0 when there is none.
    void OpenCamera(
        const QUuid& cameraID, const QUuid& microphoneID, const QUuid& compressionID, bool fromSensor);
    // Takes the recorder off the display, and the still image's viewer.
    void DropRecorder();
    void DeleteSnapshotViewer();

    // The movie time minus the replay time: the offset of the movie against the run's data.
    double ComputeSyncOffset();
    // Run choices: a run number, 0 none, -1 cancelled, -2 a new run.
    int ChooseRunForAnalysis(OrvikVideo::IVideoOverlayOwner* source);
    int ChooseRunForVideo(const QString& name, ZData::IVideoDataSource* source);
    // Files a movie or image into the staging folder's sub-folder of the kind; target is the filed
    // path. False only when a needed copy failed.
    bool CopyToStagingFolder(int kind, const QString& source, QString& target);

    const QStringList& AvailableFileSets() const { return mAvailableFileSets; }
    // The entry of the shown file set in AvailableFileSets, -1 for none.
    int CurrentFileSetIndex() const { return mCurrentFileSetIndex; }
    // The file set of an entry; null for an index out of the list.
    QUuid FileSetIdOfEntry(int index) const;
    // Shows the file set of an entry; an index out of the list changes nothing.
    void ChooseAvailableFileSet(int index);

    // Undo steps of runs, analyses and movies; each pushes its commands on the main undo stack.
    // A display without a video sensor first gets one (add and choose); then the run's file set.
    void CreateVideoDataElements(int runNumber);
    // Run -2 makes a new run and gives its number back; the caller opens the macro, and it is closed
    // here only for a display without a video sensor.
    void CreateNewAnalysis(int& runNumber);
    // Files a movie under a chosen run as one macro, the extra command first; false when the user
    // cancelled, the extra command then destroyed.
    bool AddMovieToRun(
        const QString& fileName, ZData::IVideoDataSource* source, QUndoCommand* extra, bool sync);
    // Takes the finished recording into the display; nothing without a recorder.
    void FinishRecording();
    // The take that just stopped: taken once its file is complete.
    void FinishRecordingOnceWritten();
    // Opens one synchronisation step over the shown file set; nothing without one.
    void PushSyncCommand();
    // The sync step open while synchronising, else none.
    SyncVideoCommand* PendingSyncCommand() const { return mPendingSyncCommand; }
    void ApplySyncOffset(double offset);
    // The replay time while the experiment replays, else the player's position.
    void RestorePlayerPosition(double time);
    // Opens the macro of a new movie (the caller closes it) and pushes the command when given.
    void ReplaceMovie(const QString& fileName, QUndoCommand* command);
    // Only on the player or recorder page: the still image becomes the current picture.
    void TakeSnapshotFromCurrentPage();
    void SlotSnapshotViewerClicked();
    // The recorder page, the current activity stopped first, previewing; nothing without a recorder.
    void ShowRecorderPreview();
    // The picture of the current page: the player's frame, the camera's image or the still image;
    // an empty image on the other pages.
    QImage CurrentPicture() const;
    // Files the movie into the experiment's videos folder and plays it; an empty name clears.
    void SlotPlaybackFileChanged(const QString& fileName);
    // Files the picture into the experiment's images folder and shows it; false when that failed.
    bool LoadSnapshotFile(const QString& fileName);
    // A black still image when there is none, shown.
    void ShowBlankSnapshot();
    // The common settings object publishes its values again (with their metadata when asked).
    void NotifyCommonAdapter(bool updateMeta);

    // The panel's values. Writes without the player or source they act on change nothing.
    ZCommand GetCommand() const { return ZCommand(); }
    bool GetRecordProperty() const;
    bool GetPreviewProperty() const;
    bool GetPlayProperty() const;
    // The rate list, fastest first; reading also renews the map from entry to rate exponent.
    ZListType GetPlaybackRateProperty();
    // An entry the map does not hold, -1 among them, changes nothing.
    void SetPlaybackRateProperty(const ZListType& rate);
    ZDoubleType GetPlaybackFrameRateProperty() const;
    void SetPlaybackFrameRateProperty(const ZDoubleType& rate);
    ZIntRangeButtonType GetTimeSlider() const;
    void SetTimeSlider(const ZIntRangeButtonType& slider);
    ZDoubleType GetSyncDataTimeProperty() const { return ZDoubleType(mSyncDataTime); }
    ZDoubleType GetSyncMovieTimeProperty() const { return ZDoubleType(mSyncMovieTime); }
    ZDoubleType GetSyncOffsetProperty() const { return ZDoubleType(mSyncOffset); }
    // The synchronisation values take only a new value inside the data-time range widened by the
    // movie's length on both sides.
    void SetSyncDataTimeProperty(const ZDoubleType& time);
    void SetSyncMovieTimeProperty(const ZDoubleType& time);
    void SetSyncOffsetProperty(const ZDoubleType& offset);
    ZListType GetAvailableFileSetsProperty() const;
    // Another run's movie, as an undo step.
    void SetAvailableFileSetsProperty(const ZListType& fileSets);
    ZIntRangeSliderType GetPlaybackVolumeProperty() const;
    void SetPlaybackVolumeProperty(const ZIntRangeSliderType& volume);
    bool GetPlaybackMuteProperty() const;
    void SetPlaybackMuteProperty(bool muted);
    bool GetPlayOnPageActivated() const { return mPlayOnActivate; }
    void SetPlayOnPageActivated(bool play);
    // The rate list for exponents from highest down to lowest, the current one chosen (-1 when none
    // is), and the exponent of each entry.
    static ZListType MakePlaybackRateList(int lowest, int highest, int current, QList<double>& exponents);
    // The title of the file-set entry: the shown run, or what the recorder or the source offers.
    QString FileSetTitle() const;
    // What the user does on the display: helpers of the slots below, reached by the commands and pages.
    // The collection handlers and the taking of a finished recording act only while interactive.
    void SetInteractive(bool interactive);
    bool IsInteractive() const { return mInteractive; }
    void RefreshProperties(bool updateMeta);
    // The host shows the display as empty exactly while a player exists that has no movie loaded.
    void UpdateHostEmptyState();
    // The overlay takes the owner's current frame; nothing without either.
    void SetOverlayPicture(IVideoOverlay* overlay, OrvikVideo::IVideoOverlayOwner* owner);
    // Places the current overlay over the picture as it is drawn; hidden while the picture has no size.
    void FitOverlayToPicture();
    // The experiment replays this run, as an undo step; nothing when it does already.
    void SelectPlaybackRun(int runNumber);
    // The synchronisation prompt, made on first use.
    void SetSyncPromptVisible();
    ZFloatingPromptGraphicsItem* GetSyncPrompt() const { return mSyncPrompt; }
    // True, after telling the user, when the system lacks the media features to play or record.
    bool CheckMediaFeaturesMissing();
    // A camera for this display, or null; the chooser runs when more than one is free.
    QUuid PickCameraForDisplay();
    // A camera for a video sensor, or null; newSensor says whether the hub needs a new sensor for it.
    QUuid PickCameraForSensor(bool& newSensor);
    QUuid ChooseCameraDevice(bool forSensor);

    // What a drop may bring. A movie: the first local file of the drop (or, without URLs, the name
    // of the older file-name formats) has a movie suffix, in any case; never a folder or a name with
    // control characters.
    static bool AcceptsMovieMime(const QMimeData* mime);
    // The local file names of the drop's URLs, appended; false when none was.
    static bool DropFileNames(const QMimeData* mime, QStringList& names);
    // A token of one of the experiment's video sources whose camera shows in no other display; the
    // file set is the token's or, when it names none, that of the newest run. False refuses the drop.
    bool AcceptsDataTokenDrop(
        const QMimeData* mime, ZDataToken& token, QUuid& fileSetID, ZData::IVideoDataSource*& source) const;
    // A movie file chosen in the open-file dialog; empty when cancelled.
    static QString ChooseMovieFile();

    // The page's notifications: shown, left, taken off with its display, and put back.
    void OnPageActivated();
    void OnPageDeactivated();
    void OnRemovedFromPage();
    void OnRestoredToPage(const QUuid& hostID);
    bool IsRemoved() const { return mRemoved; }
    bool IsPageActive() const { return mPageActive; }

    // Virtual operations, in slot order; the analysis displays override them.
    Q_INVOKABLE virtual QString GetMetaData(QString propertyName);
    virtual void OnPreviewEnded();
    virtual VideoPlayerMemento* CreateMemento();
    virtual void RestoreMemento(VideoPlayerMemento* memento);
    virtual void ConfigureOverlay(IVideoOverlay* overlay, OrvikVideo::IVideoOverlayOwner* owner);
    virtual void SetDisplayMode(int mode);
    virtual void ShowAnalysisTools(bool show, bool update);
    virtual void HideAnalysisTools();
    virtual void BuildOptionsPage(QGraphicsWidget* page);
    virtual void BuildSnapshotPage(QGraphicsWidget* page);
    virtual void ResumePreview();
    virtual bool AnalysisToolsShown();

    // IEmbeddableContent
    // Appends the display's element to the parent; throws FileSaveOpenException when the still
    // image cannot be written, so that the experiment file is not replaced by one without it.
    void Save(QDomElement& parent) override;
    // Reads the display's element (or the element holding it) into this display.
    void Load(QDomElement& element) override;
    void SetCurveFitEditor(QObject*) override { }
    // Reports false when nothing was pushed.
    bool ApplyDroppedData(const QMimeData* data) override;
    // The page tells its items again when one of them goes: only a change of activation counts.
    void PageShown() override;
    void PageHidden(bool pageAfterCurrent) override;
    void OnPageRemoved() override { OnRemovedFromPage(); }
    void OnPageInserted() override;
    void SetRespondToNewDataSets(bool) override { }
    void SetPartsFlag(bool) override { }
    void OnItemRemoved() override { OnRemovedFromPage(); }
    // The item is placed again (after its removal was undone): the display comes back.
    void SetPageId(const QUuid&) override;
    void OnCreatedByUser(const QUuid&) override { }
    void RefreshProperties() override;
    void ConnectToDataToken(const ZDataToken& token) override;
    void SetLocked(bool) override { }
    void GetPropertyObjects(QList<QPair<QObject*, bool>>& objects) override;
    void SetItemContent(IWorkbookItemContent* item) override { mContentHost = item; }
    void SetVideoAnalysisAdvisee(IVideoAnalysisAdvisee* advisee) override { mAnalysisObserver = advisee; }
    void SetReducedMode(bool) override { }
    void SetDataSource(const QString&) override { }
    void SetIndependentSource(const QString&) override { }
    void BeginPrint() override { }
    void EndPrint() override { }
    void ApplyAppearance() override { UpdateAppearance(); }
    void HoverLeft() override { }
    // In analysis mode the press that selects the display marks no point; it readies the overlay for
    // the next press.
    bool TakesSelectingPress() override;

    // ZFloatingPromptOwner
    void PromptHoverEntered() override { }
    void PromptHoverLeft() override { }

signals:
    void RebuildBrowser();
    void RebuildRequest();
    void DeferredUpdateRequested();
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);
    void SwitchGrouping(int group);
    void UpdateProperties(bool value) override;
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void FirstFrameTriggered();
    void PreviousFrameTriggered();
    void PlayCommandTriggered();
    void NextFrameTriggered();
    void LastFrameTriggered();
    void CopyImageTriggered();
    void SaveImageAsTriggered();
    void SaveMovieAsTriggered();
    void NotifyPlaybackRateChanged(double playbackRate);
    void NotifyPlaybackFrameRateChanged(double playbackFrameRate);
    void NotifyPlayOnActivateChanged(bool playOnActivate);
    void RecordCommandTriggered();
    void PreviewCommandTriggered();
    void SnapshotCommandTriggered();
    void DoneRecordingTriggered();
    void PlayerDialogTriggered();
    void RecorderDialogTriggered();
    void SyncOffsetDialogTriggered();

protected slots:
    void SlotRebuildRequest();
    void SlotRecorderVideoParametersChanged();
    void SlotDeferredUpdate();
    void UpdateAppearance();
    void SlotOpenFileDialog();
    void SlotCopyImageClicked();
    void SlotSaveImageAsClicked();
    void SlotSaveMovieAsClicked();
    void SlotPreviewClicked();
    void SlotRecordClicked();
    void SlotSnapshotClicked();
    void SlotPlayerDialogClicked();
    void SlotRecorderDialogClicked();
    void SlotSyncOffsetDialogClicked();
    void SlotDoneRecordingClicked();
    void SlotRecorderStateChanged(OrvikVideo::MediaRecorderState::Enum newRecorderState);
    void SlotRecorderFrameSizeChanged(QSize size);
    void SlotRecorderFrameRateChanged(OrvikVideo::ZFrameRate rate);
    void SlotCameraChanged(const QUuid& newID);
    void SlotMicrophoneChanged(const QUuid&) { }
    void SlotVCompressionChanged(const QUuid& newID);
    void SlotChooseCamera();
    void SlotChooseVideoSensor();
    void SlotPlayClicked();
    void SlotFirstFrameClicked();
    void SlotPreviousFrameClicked();
    void SlotNextFrameClicked();
    void SlotLastFrameClicked();
    // The user's actions on the movie, the camera, the analysis and the synchronisation.
    void SlotPauseClicked();
    // A click on the picture: play or pause, unless the player follows a replay.
    void SlotPlayerClicked();
    void PositionSliderPressed();
    void PositionSliderReleased();
    void PositionSliderMoved(int value);
    void SlotChangeVolume(int volume);
    void SlotChangeMuting(bool muting);
    void SlotChangeFullScreen(bool) { }
    void SlotPlayerStateChanged(OrvikVideo::IVideoPlayer::VPlayerState state);
    void SlotHasVideoChanged(bool hasVideo);
    void SlotTotalTimeChanged(OrvikVideo::MovieTimeValue total);
    void SlotPositionChanged(OrvikVideo::MovieTimeValue time);
    void SlotRecordPauseClicked();
    void SlotRecordStopClicked();
    void SlotOpenImageDialog();
    void SlotOpenAnalyzeImage();
    void SlotCaptureAnalyzeImage();
    void SlotChooseSnapshotMeasurement();
    void SlotChooseSnapshot();
    void SlotAnalyzeVideoTriggered();
    void SlotSyncVideoClicked();
    void SlotDoneSyncVideoClicked();
    void SlotDataSyncFloatingPromptAccepted();
    // Steps the player frame by frame at its frame rate, for diagnosing playback; again stops it.
    void SlotDebug();
    void SlotTimer();

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    // The player's reports reach the display's slots; made once per player.
    void ConnectPlayerReports();
    void DisconnectPlayerReports();

    void ConnectRecorder();
    void DisconnectRecorder();
    void AttachRecorderVideoWidget();
    void DetachRecorderVideoWidget();
    void UpdateRecorderPropertyAdapter();
    void NotifyPropertyAdapters();
    void UpdateToolTip();
    void BuildLoadingPage(QGraphicsWidget* page);
    // The empty page names the saved movie that was not found above its choices; none for empty.
    void ShowMissingMovie(const QString& name);
    // The empty page with its choices, naming the saved picture that cannot be read.
    void ShowMissingPicture(const QString& name);
    // The note above the empty page's choices; an empty one removes it.
    void ShowMissingNote(const QString& note);
    // Refreshes the file sets the display offers and the entry of the one shown.
    void UpdateAvailableFileSets();
    // Shows a file set of the data source in the player.
    void ShowFileSet(const QUuid& fileSetID);
    void OnFilteredImageRequest(
        OrvikVideo::IVideoPlayer& player, OrvikVideo::FilteredImageRequestEventArgs& arguments);
    void OnOverlayFrame(VideoOverlayFrameEventArgs& arguments);
    void OnSliderTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    // Lays the player's widget into the player page.
    void LayoutPlayerWidget();
    // The overlay's panel object, from the video analysis services; every caller tests for none.
    ZVideoOverlayPropertyAdapter* MakeOverlayPropertyAdapter(IVideoOverlay* overlay);
    bool RecorderCameraDisconnected() const;
    // Deletes the recorder settings object, detached from its recorder.
    void DeleteRecorderPropertyAdapter();
    int PlaybackFileSetCount() const;
    // The uses of the recorder the video services count, this display's among them; 0 without one.
    int RecorderUseCount() const;
    // Writes the overlays into the display's element: one straight in, more as a list by id.
    void SaveAnalysisOverlays(QDomElement& element);
    // Reads the overlays of the display's element; gives back how many were read.
    int LoadAnalysisOverlays(const QDomElement& element);
    void RestoreRecorderState(VideoPlayerMemento* memento);

    static OrvikVideo::ZVideoServices* Services();
    static OrvikVideo::ZAVDeviceEnumerator* Enumerator();
    // Whether the enumerator reports the camera as gone or only named (never a camera it does not list).
    static bool IsCameraReportedDisconnected(const QUuid& cameraID);

    // Event handlers of the data, experiment, device and recorder events.
    void OnDataSourceUndeleted(
        ZData::IRepository& repository, ZData::ZDataSourceUndeletedEventArgs& arguments);
    void OnExperimentControlEvent(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& arguments);
    void OnPlaybackEvent(ExperimentControls::IExperimentControl&, ExperimentControls::PlaybackEventArgs&) { }
    void OnExperimentRunEvent(
        ExperimentControls::IExperimentControl& control, ExperimentControls::ZRunEventArgs& arguments);
    void OnExperimentControlEventIgnored(
        ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs&)
    {
    }
    void OnSettingsRunEvent(ExperimentControls::IExperimentSettings&, ExperimentControls::ZRunEventArgs&) { }
    void OnExperimentSettingsChanged(ExperimentControls::IExperimentSettings& settings,
        ExperimentControls::ZExperimentSettingsEventArgs& arguments);
    void OnAVDeviceAddRemove(
        OrvikVideo::IAVDeviceEnumerator& enumerator, OrvikVideo::ZAVDeviceAddRemoveEventArgs& arguments);
    void OnVideoSensorEvent(Korvel::IKorvel&, Korvel::VideoSensorEventArgs&) { }
    void OnVideoSensorRemoved(Korvel::IKorvel& hub, Korvel::VideoSensorRemovedEventArgs& arguments);
    void OnVideoSensorAdded(Korvel::IKorvel& hub, Korvel::VideoSensorEventArgs& arguments);
    void OnVideoSensorConnection(Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs&) { }
    void OnRecorderConnectionChanged(
        OrvikVideo::IVideoRecorder& recorder, OrvikVideo::ZAVRecorderConnectionEventArgs& arguments);
    void OnRecorderConnectionUpdated(
        OrvikVideo::IVideoRecorder& recorder, OrvikVideo::ZAVRecorderConnectionEventArgs& arguments);
    void OnDataSourceEvent(ZData::IRepository&, ZData::ZDataSourceEventArgs&) { }
    void OnDataSourceDeleted(ZData::IRepository& repository, ZData::ZDataSourceDeletedEventArgs& arguments);
    void OnDataCollectionStarted(ZData::IRepository& repository, ZData::DataCollectionEventArgs& arguments);
    void OnDataCollectionStopped(ZData::IRepository& repository, ZData::DataCollectionEventArgs& arguments);
    void OnFileSetAdded(ZData::IVideoDataSource& source, ZData::ZDataSetAddedEventArgs& arguments);
    void OnFileSetRemoved(ZData::IVideoDataSource& source, ZData::ZDataSetDeletedEventArgs& arguments);
    void OnFileSetRecovered(ZData::IVideoDataSource& source, ZData::ZDataSetUndeletedEventArgs& arguments);
    void OnFileSetRenamed(ZData::IDataInfo& set, ZData::ZDataSetNameChangedEventArgs& arguments);

    int mDisplayType;
    int mDisplayMode = DisplayModeNone;
    OrvikVideo::IVideoPlayer* mPlayer = nullptr;
    // Guarded: the video services delete a recorder with its last use.
    QPointer<OrvikVideo::IVideoRecorder> mRecorder;
    // The recorder whose use this display holds, if any.
    QPointer<OrvikVideo::IVideoRecorder> mHeldRecorder;
    Korvel::IVideoSensor* mRecorderSensor = nullptr;
    ZData::IVideoDataSource* mVideoDataSource = nullptr;
    bool mRemoved = false;
    bool mPageActive = false;
    QUuid mHostID;
    bool mInSyncMode = false;
    bool mInAnalysisMode = false;
    bool mReenterAnalysis = false;
    bool mPlayOnActivate = false;
    int mEntryButtonID = 0;
    bool mRecorderSignalsConnected = false;
    bool mRecordCommandsConnected = false;
    std::map<QUuid, VideoPlayerMemento*> mMementos;
    VideoPlayerMemento* mRemovalMemento = nullptr;
    VideoPlayerMemento* mDeactivationMemento = nullptr;
    // Neither map owns its overlays.
    std::map<QUuid, IVideoOverlay*> mAnalysisOverlays;
    std::map<QUuid, IVideoOverlay*> mDormantOverlays;
    std::vector<QUuid> mAnalysedFileSets;
    QUuid mCurrentFileSetID;
    QGraphicsWidget* mSnapshotViewer = nullptr;
    OrvikVideo::ZSnapshot* mSnapshotImage = nullptr;
    OrvikVideo::ZVideoWidget* mRecorderVideoWidget = nullptr;
    std::unique_ptr<IVideoDisplayAdapter> mCommonPropertyAdapter;
    std::unique_ptr<IVideoDisplayAdapter> mRecorderPropertyAdapter;
    // The overlay's panel object, bound to the current overlay while in analysis mode; owned.
    ZVideoOverlayPropertyAdapter* mOverlayPropertyAdapter = nullptr;

    ZStackedLayout* mPageLayout = nullptr;
    QGraphicsWidget* mOptionsPage = nullptr;
    QGraphicsWidget* mPlayerPage = nullptr;
    QGraphicsWidget* mRecorderPage = nullptr;
    QGraphicsWidget* mSnapshotPage = nullptr;
    QGraphicsWidget* mLoadingPage = nullptr;
    int mOptionsPageIndex = 0;
    int mPlayerPageIndex = 1;
    int mRecorderPageIndex = 2;
    int mSnapshotPageIndex = 3;
    int mLoadingPageIndex = 4;
    int mPageCount = 5;
    int mPreviousPageIndex = -1;

    // The values behind the panel's properties.
    int mTimeSliderMinimum = 0;
    int mTimeSliderMaximum = 100;
    int mTimeSliderValue = 0;
    double mTotalTimeMs = 0;
    double mSyncDataTime = 0;
    double mSyncMovieTime = 0;
    double mSyncOffset = 0;
    QStringList mAvailableFileSets;
    // The file set of each entry of mAvailableFileSets.
    QList<QUuid> mAvailableFileSetIDs;
    int mCurrentFileSetIndex = -1;
    bool mBuildingDataElements = false;
    bool mAnalyzeAfterLoading = false;
    bool mFilteredImageSubscribed = false;
    // Whether this display made its player and so gives it back.
    bool mOwnsPlayer = false;
    int mVolumeMinimum = 0;
    int mVolumeMaximum = 100;
    int mVolumeValue = 100;
    QList<double> mPlaybackRates;
    // The property dialogs of the player and of the synchronisation offset are open.
    bool mInPlayerDialog = false;
    bool mInSyncOffsetDialog = false;
    // The saved movie that was not found, kept in the file until another is chosen.
    QString mMissingMovieName;
    ZTextElement* mMissingMovieLabel = nullptr;

    // The user's actions on the display.
    IWorkbookItemContent* mContentHost = nullptr;
    IVideoAnalysisAdvisee* mAnalysisObserver = nullptr;
    bool mInteractive = true;
    bool mResumeAfterSlider = false;
    bool mPlayerPressed = false;
    bool mSwitchingBackEnd = false;
    // A failure of the movie switched to that the player's box did not tell; SlotDeferredUpdate does.
    bool mOpenFailureUnreported = false;
    // The movie given to the player and not yet opened or failed; empty when none is on its way.
    QString mPendingMovie;
    // A child item, made on first use.
    ZFloatingPromptGraphicsItem* mSyncPrompt = nullptr;
    // The position slider is told at most every SliderUpdateMs; the last position follows by the timer.
    std::unique_ptr<ZTimer> mSliderTimer;
    // The elapsed time of the display's own take, while it records.
    std::unique_ptr<RecordingClock> mRecordingClock;
    qint64 mLastSliderUpdateNs = -1;
    bool mSliderUpdateDue = false;
    // The stepping timer of SlotDebug and its counters.
    QTimer* mDebugTimer = nullptr;
    QElapsedTimer mDebugCounter;
    bool mDebugCounterValid = false;
    qint64 mDebugLastCounterNs = 0;
    double mDebugElapsedSeconds = 0;
    qint64 mDebugElapsedMs = 0;
    double mDebugStepSeconds = 0;

private:
    void SubscribeEvents();
    void UnsubscribeEvents();
    void SubscribeDataSource(ZData::IVideoDataSource* source);
    void UnsubscribeDataSource(ZData::IVideoDataSource* source);
    void ResetPropertyValues();
    // The display holds at most one use of one recorder; taking another gives the first back.
    void RetainRecorderUse(OrvikVideo::IVideoRecorder* recorder);
    void ReleaseRecorderUse();
    // No other user counts on the bound recorder.
    bool HoldsLastRecorderUse() const;
    // The still image's file name in the images folder, written only when the picture changed.
    QString WriteSnapshotFile();
    void LoadSavedSnapshot(const QString& storedName);
    void LoadRecorderElement(const QDomElement& element, Korvel::IVideoSensor* sensor);
    void TakeRecording(const QString& fileName);
    // The file the recorder writes or wrote last: with automatic numbering its numbered name.
    static QString RecordedFileName(OrvikVideo::IVideoRecorder& recorder);
    // The file of the take waited for, and the wait on its recorder; it outlives the recorder's
    // binding, so that a take finished while its file ends is still shown.
    QString mEndingRecording;
    QMetaObject::Connection mEndingConnection;
    // The picture last written or read and its file, so that an unchanged one is not written again.
    QString mSavedSnapshotName;
    qint64 mSavedSnapshotKey = 0;

    // The conditions the panel's metadata follows, read once per request.
    struct PanelState;
    PanelState ReadPanelState() const;
    // A slot that the display's controls provide, called by name; false, with a log line, when the
    // display has none.
    bool InvokeOwnSlot(const char* slot, QGenericArgument argument = QGenericArgument());
    // Rebuilds asked for in one turn of the event loop are carried out once.
    bool mRebuildPending = false;

    // The undo commands work on the display's own state.
    friend class CreateAnalysisCommand;
    friend class CreateVideoDataElementsCommand;
    friend class SyncVideoCommand;
    friend class SnapshotCommand;
    friend class RecordVideoCommand;
    friend class ExitRecordingCommand;
    friend class ChooseSensorCommand;
    friend class ChooseCameraCommand;
    friend class RecorderDeviceCommand;
    friend class ReplaceVideoCommand;
    friend class ReplaceSensorVideoCommand;
    friend class ReplaceVideoImageCommand;
    friend class ReplaceVideoSnapshotMeasurementCommand;
    // Cleared by the sync command when it goes and by leaving sync mode.
    SyncVideoCommand* mPendingSyncCommand = nullptr;

    // The controller, settings, enumerator and hub subscribed to; each may go before the display.
    ExperimentControls::IExperimentControl* mSubscribedControl = nullptr;
    ExperimentControls::IExperimentSettings* mSubscribedSettings = nullptr;
    ZData::IRepository* mSubscribedRepository = nullptr;
    OrvikVideo::ZAVDeviceEnumerator* mSubscribedEnumerator = nullptr;
    Korvel::IKorvel* mSubscribedHub = nullptr;
    // The repository the data source's subscriptions were made on.
    ZData::IRepository* mSourceRepository = nullptr;

    // Still pictures, snapshot cameras and entry buttons for the image analysis display
    // (VNVideoPlayerEntry.cpp).
public:
    // The longest side of a picture file that is decoded; larger ones are refused before decoding.
    static constexpr int MaxPictureSide = 8192;
    // Decodes a picture file; false, with a log line, for a missing, truncated, huge or non-picture file.
    static bool DecodePictureFile(const QString& path, QImage& picture);
    // An older page's image element makes the image analysis display type 3.
    void SetDisplayType(int displayType) { mDisplayType = displayType; }
    QUuid GetRunID() const { return mRunID; }
    void SetRunID(const QUuid& runID) { mRunID = runID; }
    Korvel::IVideoSensor* GetSnapshotSensor() const { return mSnapshotSensor; }
    // Keeps a use of the new sensor's recorder unless the sensor manages it, and gives back the old one.
    void SetSnapshotSensor(Korvel::IVideoSensor* sensor);
    QGraphicsWidget* GetStartContainer() const { return mOptionsPage; }
    QGraphicsWidget* GetPictureContainer() const { return mSnapshotPage; }
    int GetPicturePageIndex() const { return mSnapshotPageIndex; }
    int GetCameraPageIndex() const { return mRecorderPageIndex; }
    // The clock of the display's own take; null before its first take.
    const RecordingClock* GetRecordingClock() const { return mRecordingClock.get(); }
    OrvikVideo::ZSnapshot* GetSnapshotImage() const { return mSnapshotImage; }
    // Entry buttons in centred horizontal rows, spacing 5.
    void LayOutEntryButtons(QGraphicsWidget* container, const QList<QGraphicsLayoutItem*>& buttons);
    // Prompt buttons in a centred column, spacing 5, as the movie display lays out its own.
    void LayOutPromptButtons(QGraphicsWidget* optionsWidget, const QList<QGraphicsLayoutItem*>& buttons);
    // A black picture (made when there is none) in the snapshot viewer.
    void ClearSnapshotPicture();
    // The picture of a name stored relative to the staging folder becomes the snapshot picture; a
    // refused, missing or unreadable file leaves none and answers false. Nothing is copied: the
    // display's save writes the decoded picture.
    bool LoadStagedPicture(const QString& storedName);
    // Back to the camera page with the preview running; nothing without a recorder or camera page.
    void ResumeCameraPreview();
    // The snapshot picture into the snapshot viewer, when that is an image label.
    void PresentSnapshotPicture();

protected:
    QUuid mRunID;
    Korvel::IVideoSensor* mSnapshotSensor = nullptr;
    // The recorder whose use is held for the snapshot sensor, if any.
    QPointer<OrvikVideo::IVideoRecorder> mSnapshotSensorRecorder;
    // Playing on activation waits while the application is busy, trying again at each expiry.
    void OnReplayRetryElapsed(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    // Once the player has lost its file set: forgotten while the sensor's recorder or the camera
    // can still give it back, else the player is cleared.
    void ReleasePlayerFileSet();
    std::unique_ptr<ZTimer> mReplayRetryTimer;
    // The host id the display had when it was taken off its page, given back when it returns there.
    QUuid mHostIDBeforeRemoval;
};
