/*
 * Shows one of five pages in a stack (choices, movie, recorder, picture, loading) and picks it
 * from what the display holds: a recorder, a sensor's data source, a player or a picture. The
 * constructor builds the pages and the stack, then subscribes to the process-wide services, whose
 * events reach the handlers named in SubscribeEvents. UpdateCurrentPage makes the choice, and
 * ShowPage switches, stopping the running movie or preview first when asked. UpdateDisplayMode
 * derives the mode from the same members, and UpdateCurrentPage reads the stored mode, so the two
 * depend on each other. The destructor undoes it all in a fixed order: activity, subscriptions,
 * recorder, player, widgets.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/movie/IVideoDisplayAdapterFactory.h"
#include "CrossPlatform/movie/RecordingClock.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "CrossPlatform/movie/ZVideoOverlayPropertyAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/PlaybackEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentSettingsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZStackedLayout.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorRemovedEventArgs.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MRecorderMemento.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZSnapshot.h"
#include "video/services/ZVideoRecorder.h"
#include "video/services/ZVideoServices.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/player/VPlayerMemento.h"
#include "video/services/player/VideoPlayerFactory.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QDebug>
#include <QFileInfo>
#include <QGraphicsLinearLayout>
#include <QIcon>
#include <QTextOption>

using namespace OrvikVideo;

namespace {

constexpr int PlayerNameText = 10221;
constexpr int PlayerOpenMovieText = 10222;
constexpr int PlayerUseCameraText = 10223;
constexpr int PlayerSensorDataText = 10224;
constexpr int PlayerLoadingText = 13174;
constexpr int PlayerMovieNotFoundText = 61678;
constexpr int PlayerPictureNotReadText = 61951;
constexpr double PlayerOptionFontFactor = 1.5;
constexpr qreal PlayerPageMargin = 2;
constexpr qreal PlayerButtonSpacing = 5;
// The maximum width and height of a page and its row, large enough for them to grow with the
// display.
constexpr qreal PlayerLargeSize = 100000;

QFont PlayerOptionFont()
{
    // Without an appearance object the application's default font is used, unscaled.
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    return appearance ? appearance->ScaledFont(appearance->GetDefaultFont(), PlayerOptionFontFactor)
                      : QFont();
}

// The centred column of a page: the items between two stretches, the column between two more.
void LayOutPlayerPage(QGraphicsWidget* page, const QList<QGraphicsLayoutItem*>& items)
{
    auto* column = new QGraphicsLinearLayout(Qt::Vertical);
    column->setSpacing(PlayerButtonSpacing);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    column->addStretch();
    // The items come in list order, which is the order of the buttons from top to bottom.
    for (QGraphicsLayoutItem* item : items) {
        column->addItem(item);
        column->setAlignment(item, Qt::AlignVCenter);
    }
    column->addStretch();
    auto* row = new QGraphicsLinearLayout(Qt::Horizontal);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    row->setMinimumSize(0, 0);
    row->setMaximumSize(PlayerLargeSize, PlayerLargeSize);
    row->addStretch();
    row->addItem(column);
    row->setAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();
    page->setMaximumSize(PlayerLargeSize, PlayerLargeSize);
    // The page takes ownership of the row and, through it, of the column. setLayout deletes any
    // layout the page had before.
    page->setLayout(row);
}

} // namespace

VNVideoPlayer::VNVideoPlayer(QGraphicsItem* parent, int displayType)
    : QGraphicsWidget(parent)
    , mDisplayType(displayType)
{
    const QString name = ZResourceManager::GetString(PlayerNameText);
    setObjectName(name);
    // Only the plain movie display has a tool tip; other display types get just the object name.
    if (mDisplayType == MovieDisplay)
        setToolTip(name);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
    setFocusPolicy(Qt::ClickFocus);

    // The command signals lead to the display's own slots, so a menu or tool bar can trigger a
    // command by emitting the signal.
    connect(this, &VNVideoPlayer::SnapshotCommandTriggered, this, &VNVideoPlayer::SlotSnapshotClicked);
    connect(this, &VNVideoPlayer::PlayerDialogTriggered, this, &VNVideoPlayer::SlotPlayerDialogClicked);
    connect(this, &VNVideoPlayer::RecorderDialogTriggered, this, &VNVideoPlayer::SlotRecorderDialogClicked);
    connect(
        this, &VNVideoPlayer::SyncOffsetDialogTriggered, this, &VNVideoPlayer::SlotSyncOffsetDialogClicked);
    connect(this, &VNVideoPlayer::CopyImageTriggered, this, &VNVideoPlayer::SlotCopyImageClicked);
    connect(this, &VNVideoPlayer::SaveImageAsTriggered, this, &VNVideoPlayer::SlotSaveImageAsClicked);
    connect(this, &VNVideoPlayer::SaveMovieAsTriggered, this, &VNVideoPlayer::SlotSaveMovieAsClicked);
    // Queued, so the slot runs from the event loop after the code that asked has returned. A
    // direct call could rebuild the display underneath its own caller.
    connect(
        this, &VNVideoPlayer::RebuildRequest, this, &VNVideoPlayer::SlotRebuildRequest, Qt::QueuedConnection);
    connect(this, &VNVideoPlayer::DeferredUpdateRequested, this, &VNVideoPlayer::SlotDeferredUpdate,
        Qt::QueuedConnection);

    // The pages are child items of the display, so they are deleted with it even though the
    // destructor does not name them.
    const auto makePage = [this](const char* objectName) {
        auto* page = new QGraphicsWidget(this);
        page->setObjectName(QString::fromLatin1(objectName));
        page->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        return page;
    };
    mOptionsPage = makePage("Options Widget");
    mPlayerPage = makePage("Player Widget");
    mRecorderPage = makePage("Recorder Widget");
    mSnapshotPage = makePage("Snapshot Widget");
    mLoadingPage = makePage("Loading Widget");
    // Non-virtual on purpose: a subclass builds its own options page in its own constructor.
    if (mDisplayType == MovieDisplay)
        VNVideoPlayer::BuildOptionsPage(mOptionsPage);
    BuildLoadingPage(mLoadingPage);

    mPageLayout = new ZStackedLayout(this);
    mPageLayout->setContentsMargins(PlayerPageMargin, PlayerPageMargin, PlayerPageMargin, PlayerPageMargin);
    mPageLayout->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // GetPage lists the pages in this same order and is indexed by these numbers, so a page added
    // or moved here must be added or moved there too.
    mOptionsPageIndex = mPageLayout->addWidget(mOptionsPage);
    mPlayerPageIndex = mPageLayout->addWidget(mPlayerPage);
    mRecorderPageIndex = mPageLayout->addWidget(mRecorderPage);
    mSnapshotPageIndex = mPageLayout->addWidget(mSnapshotPage);
    mLoadingPageIndex = mPageLayout->addWidget(mLoadingPage);
    // The upper bound ShowPage checks against; pages added to the stack later would be refused.
    mPageCount = mPageLayout->count();
    setLayout(mPageLayout);
    if (mPageLayout->currentIndex() != mOptionsPageIndex)
        ShowPage(mOptionsPageIndex, true);
    update();

    // Done once the pages exist: a font change calls UpdateAppearance, which uses the options and
    // loading pages without a null check.
    SubscribeEvents();
    ResetPropertyValues();
}

VNVideoPlayer::~VNVideoPlayer()
{
    // Unbound while its overlay still lives.
    delete mOverlayPropertyAdapter;
    mOverlayPropertyAdapter = nullptr;
    // Runs while the player and the recorder are still held, since it asks both for their state
    // before stopping them.
    StopActivity();
    // From here on the services no longer call this display, so the members below can go without
    // an event finding them half gone.
    UnsubscribeEvents();
    SetVideoDataSource(nullptr);
    // The map owns its mementos; clearing it alone would only drop the pointers.
    for (auto& entry : mMementos)
        delete entry.second;
    mMementos.clear();
    // A use taken of a sensor's own recorder (as an opened experiment does) goes back with the rest.
    if (mRecorder)
        SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    ReleaseRecorderUse();
    // The handler is removed even from a player that is not owned, because that player lives on
    // and would otherwise call a destroyed display.
    if (mPlayer && mFilteredImageSubscribed)
        mPlayer->FilteredImageRequest.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnFilteredImageRequest));
    // A player that belongs to someone else is only forgotten.
    if (mOwnsPlayer)
        ReleaseVideoPlayer(mPlayer);
    mPlayer = nullptr;
    delete mRemovalMemento;
    mRemovalMemento = nullptr;
    delete mDeactivationMemento;
    mDeactivationMemento = nullptr;
    mAnalysisOverlays.clear();
    mDormantOverlays.clear();
    delete mRecorderVideoWidget;
    mRecorderVideoWidget = nullptr;
    // Deletes the stack while its pages are still alive; they go afterwards, as child items. With
    // mPageLayout null, CurrentPageIndex answers -1 and ShowPage does nothing.
    setLayout(nullptr);
    mPageLayout = nullptr;
    delete mSnapshotImage;
    mSnapshotImage = nullptr;
    mRecorderPropertyAdapter.reset();
    mCommonPropertyAdapter.reset();
}

QObject* VNVideoPlayer::Create()
{
    return new VNVideoPlayer(nullptr, MovieDisplay);
}

IVideoRecorder* VNVideoPlayer::GetRecorder() const
{
    return mRecorder;
}

int VNVideoPlayer::CurrentPageIndex() const
{
    // Once the layout is gone the answer is -1, a value that ShowPage refuses and GetPage answers
    // with null.
    return mPageLayout ? mPageLayout->currentIndex() : -1;
}

QGraphicsWidget* VNVideoPlayer::GetPage(int index) const
{
    const QGraphicsWidget* const pages[]
        = { mOptionsPage, mPlayerPage, mRecorderPage, mSnapshotPage, mLoadingPage };
    // Only 0 to 4 are valid, so the -1 of CurrentPageIndex can be passed in and gives null.
    if (index < 0 || index >= int(std::size(pages)))
        return nullptr;
    return const_cast<QGraphicsWidget*>(pages[index]);
}

void VNVideoPlayer::SetHostID(const QUuid& hostID)
{
    if (hostID == mHostID)
        return;
    // Camera uses are booked under the host's id. A change therefore signs off the camera under
    // the old id before mHostID is overwritten and books it under the new one. Without a recorder
    // both calls get a null camera id.
    const QUuid camera = mRecorder ? mRecorder->GetCameraID() : QUuid();
    UnregisterCameraUse(mHostID, camera);
    mHostID = hostID;
    RegisterCameraUse(mHostID, camera);
}

void VNVideoPlayer::SubscribeEvents()
{
    // Each service may be missing and is then skipped. The ones found are remembered, so that
    // UnsubscribeEvents can tell later whether the same object is still in place.
    if (ZDataRepository* repository = ZDataRepository::Instance()) {
        mSubscribedRepository = repository;
        repository->DataSourceUndeleted.AddHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnDataSourceUndeleted));
    }
    if (ZExperimentControl* control = ZExperimentControl::Instance()) {
        mSubscribedControl = control;
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnExperimentControlEvent));
        control->PlaybackChanged.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnPlaybackEvent));
        control->RunCreated.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnExperimentRunEvent));
        control->RecordingModeChanged.AddHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnExperimentControlEventIgnored));
        // Takes the settings that are active at this moment; they are remembered separately from
        // the control because they can change while it stays.
        if (ExperimentControls::IExperimentSettings* settings = control->GetActiveSettings()) {
            mSubscribedSettings = settings;
            settings->PlaybackRunChanged.AddHandler(
                ZTwoArgDelegate(this, &VNVideoPlayer::OnSettingsRunEvent));
            settings->ConditionsChanged.AddHandler(
                ZTwoArgDelegate(this, &VNVideoPlayer::OnExperimentSettingsChanged));
        }
    }
    // An ordinary Qt connection: it ends when either object is destroyed, which is why
    // UnsubscribeEvents does not mention it.
    if (const IGUIAppearance* appearance = VelmarinAppearance::Instance())
        connect(appearance, &IGUIAppearance::UpdateFontAppearance, this, &VNVideoPlayer::UpdateAppearance);

    // Without an installed factory there is no common adapter, and GetPropertyObjects leaves it
    // out of its list.
    if (IVideoDisplayAdapterFactory* factory = IVideoDisplayAdapterFactory::Installed())
        mCommonPropertyAdapter = factory->MakeCommonAdapter(*this);

    if (ZAVDeviceEnumerator* enumerator = Enumerator()) {
        mSubscribedEnumerator = enumerator;
        enumerator->DeviceAdded.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnAVDeviceAddRemove));
        enumerator->DeviceRemoved.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnAVDeviceAddRemove));
    }
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        mSubscribedHub = hub;
        hub->OnVideoSensorAdded.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorEvent));
        hub->OnVideoSensorRemoved.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorRemoved));
        // A restored sensor goes to OnVideoSensorAdded, while a newly added one goes to
        // OnVideoSensorEvent.
        hub->OnVideoSensorRestored.AddHandler(ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorAdded));
        // One handler serves both connecting and disconnecting, so each of the two events needs
        // its own removal in UnsubscribeEvents.
        hub->OnVideoSensorConnected.AddHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorConnection));
        hub->OnVideoSensorDisconnected.AddHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorConnection));
    }
}

void VNVideoPlayer::UnsubscribeEvents()
{
    // Only what still is the process-wide one: one that went first took its subscriptions with it.
    if (mSubscribedEnumerator && mSubscribedEnumerator == Enumerator()) {
        mSubscribedEnumerator->DeviceAdded.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnAVDeviceAddRemove));
        mSubscribedEnumerator->DeviceRemoved.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnAVDeviceAddRemove));
    }
    mSubscribedEnumerator = nullptr;
    // The remembered pointer is compared before it is used, so a control that has been destroyed
    // is never dereferenced.
    if (mSubscribedControl && mSubscribedControl == ZExperimentControl::Instance()) {
        mSubscribedControl->StateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnExperimentControlEvent));
        mSubscribedControl->PlaybackChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnPlaybackEvent));
        mSubscribedControl->RunCreated.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnExperimentRunEvent));
        mSubscribedControl->RecordingModeChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnExperimentControlEventIgnored));
        // Nested because the active settings can only be asked of a live control. Settings that
        // are no longer the active ones are not touched.
        if (mSubscribedSettings && mSubscribedSettings == mSubscribedControl->GetActiveSettings()) {
            mSubscribedSettings->PlaybackRunChanged.RemoveHandler(
                ZTwoArgDelegate(this, &VNVideoPlayer::OnSettingsRunEvent));
            mSubscribedSettings->ConditionsChanged.RemoveHandler(
                ZTwoArgDelegate(this, &VNVideoPlayer::OnExperimentSettingsChanged));
        }
    }
    mSubscribedControl = nullptr;
    mSubscribedSettings = nullptr;
    // The same rule as above: the address must match the current repository before the handler is
    // removed.
    if (mSubscribedRepository && mSubscribedRepository == ZDataRepository::Instance())
        mSubscribedRepository->DataSourceUndeleted.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnDataSourceUndeleted));
    mSubscribedRepository = nullptr;
    if (mSubscribedHub && mSubscribedHub == OrvikHardware::AvailableInstance()) {
        mSubscribedHub->OnVideoSensorAdded.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorEvent));
        mSubscribedHub->OnVideoSensorRemoved.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorRemoved));
        mSubscribedHub->OnVideoSensorRestored.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorAdded));
        mSubscribedHub->OnVideoSensorConnected.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorConnection));
        mSubscribedHub->OnVideoSensorDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &VNVideoPlayer::OnVideoSensorConnection));
    }
    // Cleared whether or not the handlers were removed, so a second call finds nothing to do.
    mSubscribedHub = nullptr;
}

// Gives the properties their values for a display without a movie: a time slider from 0 to 100
// standing at 0, full volume, no playback rates and no file sets. Player, recorder and picture are
// not touched.
void VNVideoPlayer::ResetPropertyValues()
{
    mTimeSliderMinimum = 0;
    mTimeSliderMaximum = 100;
    mTimeSliderValue = 0;
    mTotalTimeMs = 0;
    // Read from the player and the replay once the display has a player.
    mSyncDataTime = 0;
    mSyncMovieTime = 0;
    mSyncOffset = 0;
    mAvailableFileSets.clear();
    // With the list empty no index is valid, and -1 cannot be taken for the first entry.
    mCurrentFileSetIndex = -1;
    mVolumeMinimum = 0;
    mVolumeMaximum = 100;
    mVolumeValue = 100;
    mPlaybackRates.clear();
}

void VNVideoPlayer::BuildOptionsPage(QGraphicsWidget* page)
{
    if (!page)
        return;
    struct Choice
    {
        const char* mIcon;
        int mText;
        const char* mObjectName;
        void (VNVideoPlayer::*mSlot)();
    };
    // Each row ties an icon, a text id, an object name and a slot together. A new choice needs
    // only a new row, and the rows' order is their order on the page.
    const Choice choices[] = {
        { "display_MovieFilm.ico", PlayerOpenMovieText, "Video_Player_Open_File_Label",
            &VNVideoPlayer::SlotOpenFileDialog },
        { "Video.ico", PlayerUseCameraText, "Explanatory_Recorder_Label", &VNVideoPlayer::SlotChooseCamera },
        { "VideoData.ico", PlayerSensorDataText, "Data_Recorder_Label",
            &VNVideoPlayer::SlotChooseVideoSensor },
    };
    QList<QGraphicsLayoutItem*> buttons;
    for (const Choice& choice : choices) {
        const QIcon icon(ZResourceManager::GetImagePath(QString::fromLatin1(choice.mIcon)));
        // The button is made as a child of the page, where UpdateAppearance looks for it when the
        // font changes.
        auto* button = new ZTextButton(page, ZResourceManager::GetString(choice.mText), icon);
        button->setObjectName(QString::fromLatin1(choice.mObjectName));
        button->ApplyAppearance();
        connect(button, &ZTextButton::clicked, this, choice.mSlot);
        buttons.append(button);
    }
    LayOutPlayerPage(page, buttons);
}

void VNVideoPlayer::BuildLoadingPage(QGraphicsWidget* page)
{
    // Made as a child of the page, so that UpdateAppearance finds the label and gives it the new
    // font.
    auto* label = new ZTextElement(ZResourceManager::GetString(PlayerLoadingText), page);
    label->setObjectName(QStringLiteral("Movie Display Loading Label"));
    label->SetFont(PlayerOptionFont());
    label->SetAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    LayOutPlayerPage(page, { label });
}

void VNVideoPlayer::ShowMissingMovie(const QString& name)
{
    mMissingMovieName = name;
    // An empty name removes the note, which is how ShowPage clears it. A name such as "a.avi"
    // gives text 61678, a space and "a.avi".
    ShowMissingNote(name.isEmpty()
            ? QString()
            : ZResourceManager::GetString(PlayerMovieNotFoundText) + QLatin1Char(' ') + name);
}

void VNVideoPlayer::ShowMissingPicture(const QString& name)
{
    // The note stands on the options page, so that page is brought up first; with false, nothing
    // running is stopped.
    ShowPage(mOptionsPageIndex, false);
    // Only the file name is shown: "/films/one.png" becomes "one.png". mMissingMovieName keeps its
    // value, as this is not a missing movie.
    ShowMissingNote(ZResourceManager::GetString(PlayerPictureNotReadText) + QLatin1Char(' ')
        + QFileInfo(name).fileName());
}

void VNVideoPlayer::ShowMissingNote(const QString& note)
{
    // The movie display's choices stand in a column inside a row, the picture display's in a column.
    auto* top = mOptionsPage ? dynamic_cast<QGraphicsLinearLayout*>(mOptionsPage->layout()) : nullptr;
    QGraphicsLinearLayout* column = top && top->orientation() == Qt::Vertical ? top : nullptr;
    // The stretches in the row built by LayOutPlayerPage are not counted as items, so item 0 is
    // the column although a stretch was added before it.
    if (top && !column && top->count() > 0)
        column = dynamic_cast<QGraphicsLinearLayout*>(top->itemAt(0));
    if (note.isEmpty()) {
        // Taken out of the column before the delete, so the layout does not keep an item that is
        // gone. With no note shown, the delete of a null pointer does nothing.
        if (column && mMissingMovieLabel)
            column->removeItem(mMissingMovieLabel);
        delete mMissingMovieLabel;
        mMissingMovieLabel = nullptr;
        return;
    }
    // An options page without a layout cannot hold the note, so the text goes to the log instead
    // of being lost.
    if (!column) {
        qWarning().noquote() << "Movie display: its empty page has no place for the note" << note;
        return;
    }
    // The label is made once and used again; a second note only replaces the text below.
    if (!mMissingMovieLabel) {
        mMissingMovieLabel = new ZTextElement(mOptionsPage);
        mMissingMovieLabel->setObjectName(QStringLiteral("Movie_Missing_Label"));
        mMissingMovieLabel->SetFont(PlayerOptionFont());
        mMissingMovieLabel->SetAlignment(Qt::AlignCenter);
        mMissingMovieLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // A long name shrinks the note's font to the display's width rather than being cut off.
        mMissingMovieLabel->SetDisplayFlag(true);
        // Row 0 is the column's leading stretch: the note stands right above the first choice.
        column->insertItem(1, mMissingMovieLabel);
        column->setAlignment(mMissingMovieLabel, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    mMissingMovieLabel->SetText(note);
}

// Derives the mode from what the display holds, in a fixed order: a recorder comes before a
// picture, and a picture before a player. With none of them the mode is DisplayModeNone.
// DisplayModeSnapshotSource is never a result here, so a call replaces that mode when
// SetDisplayMode had set it.
int VNVideoPlayer::UpdateDisplayMode()
{
    int mode = DisplayModeNone;
    // A recorder together with a data source means a video sensor. While its camera is not
    // reported gone the mode is DisplayModeSensorCamera. With the camera gone, two recorded file
    // sets give DisplayModeRecordedRuns, and none give DisplayModeVideo.
    if (mRecorder && mVideoDataSource) {
        Korvel::IVideoSensor* sensor = mVideoDataSource->GetVideoSensor();
        // A source without a sensor gives a null id, which never counts as disconnected, so the
        // mode is then DisplayModeSensorCamera.
        const QUuid camera = sensor ? sensor->GetCameraID() : QUuid();
        if (!IsCameraReportedDisconnected(camera))
            mode = DisplayModeSensorCamera;
        else if (PlaybackFileSetCount() > 0)
            mode = DisplayModeRecordedRuns;
        else
            mode = DisplayModeVideo;
    } else if (mRecorder) {
        mode = mSnapshotViewer ? DisplayModeImage : DisplayModeCamera;
    } else if (mSnapshotImage) {
        mode = DisplayModeImage;
    } else if (mPlayer) {
        mode = DisplayModeVideo;
    }
    if (mode != mDisplayMode)
        mDisplayMode = mode;
    return mode;
}

// Sets a mode directly, without regard to what the display holds; it lasts until UpdateDisplayMode
// derives another or ShowPage goes to the options page.
void VNVideoPlayer::SetDisplayMode(int mode)
{
    if (mode != mDisplayMode)
        mDisplayMode = mode;
}

void VNVideoPlayer::ShowPage(int index, bool stopFirst)
{
    // Asking for the page already shown returns here, before StopActivity, so with stopFirst set a
    // movie or preview on that page still runs on.
    if (!mPageLayout || index == -1 || index > mPageCount - 1 || index < 0
        || index == mPageLayout->currentIndex())
        return;
    if (stopFirst)
        StopActivity();
    mPageLayout->setCurrentIndex(index);
    // The options page means that nothing is on display, so the mode is reset along with the
    // switch.
    if (index == mOptionsPageIndex)
        mDisplayMode = DisplayModeNone;
    // A movie, camera or picture now fills the display in place of the missing one.
    else if (index != mLoadingPageIndex && mMissingMovieLabel)
        ShowMissingMovie(QString());
}

void VNVideoPlayer::StopActivity()
{
    // Synchronisation mode is left once the display has it.
    mInSyncMode = false;
    // A player without a source, or in another state such as Loading, is not told to stop.
    if (mPlayer && !mPlayer->GetPlaybackSource().isEmpty()) {
        const IVideoPlayer::VPlayerState state = mPlayer->GetState();
        if (state == IVideoPlayer::Playing || state == IVideoPlayer::Paused || state == IVideoPlayer::Stopped)
            mPlayer->stop();
    }
    // With a data source, the recorder is stopped only from preview, so a sensor's recording goes
    // on when the page changes. Without a data source it is stopped in any state.
    if (mRecorder && (!mVideoDataSource || mRecorder->GetState() == MediaRecorderState::Preview)) {
        // Another display's picture of the same camera stays on.
        if (RecorderUseCount() <= 1)
            mRecorder->Stop();
    }
}

// Picks the page by the first rule that fits, so the order of the tests is the order of
// precedence: live recorder, recorded sensor runs, loaded movie, remembered movie page, picture,
// camera, loading. When none fits, the options page is shown.
void VNVideoPlayer::UpdateCurrentPage()
{
    const int recorderState = mRecorder ? mRecorder->GetState() : -1;
    if (recorderState == MediaRecorderState::Preview || recorderState == MediaRecorderState::Recording) {
        if (recorderState != MediaRecorderState::Preview)
            StopActivity();
        // With false, since StopActivity inside ShowPage could end the very preview this page is
        // to show.
        ShowPage(mRecorderPageIndex, false);
        return;
    }
    bool startPreview = false;
    int page = mOptionsPageIndex;
    if (mVideoDataSource && PlaybackFileSetCount() > 0) {
        // Recorded runs normally show the player page; the picture taken from them is shown only
        // while the mode says so and the picture exists.
        page = mDisplayMode == DisplayModeSnapshotSource && mSnapshotImage ? mSnapshotPageIndex
                                                                           : mPlayerPageIndex;
    } else if (mPlayer && !mPlayer->GetPlaybackSource().isEmpty()) {
        page = mPlayerPageIndex;
    } else if (mRemovalMemento && mRemovalMemento->mPage == mPlayerPageIndex) {
        page = mPlayerPageIndex;
    } else if (mDisplayMode == DisplayModeImage || mDisplayMode == DisplayModeSnapshotSource) {
        if (mSnapshotImage) {
            page = mSnapshotPageIndex;
        } else if (mRecorder) {
            // A picture mode without a picture falls back to the live camera, where one can be
            // taken.
            page = mRecorderPageIndex;
            startPreview = true;
        }
    } else if (mRecorder) {
        // A sensor whose camera is gone has nothing to preview. It shows the player page if there
        // is a player, otherwise the choices.
        if (mVideoDataSource && RecorderCameraDisconnected()) {
            page = mPlayer ? mPlayerPageIndex : mOptionsPageIndex;
        } else {
            page = mRecorderPageIndex;
            // The page is shown either way; the picture starts only if the recorder wants a
            // preview.
            startPreview = mRecorder->GetWantPreview();
        }
    } else if (mEntryButtonID == LoadingEntryButtonID
        || (mPlayer && mPlayer->GetState() == IVideoPlayer::Loading)) {
        page = mLoadingPageIndex;
    }
    ShowPage(page, true);
    // Started after the switch, because ShowPage with true may stop the recorder and would end a
    // preview started earlier.
    if (startPreview && mRecorder)
        mRecorder->Preview();
}

void VNVideoPlayer::PlayFromStart()
{
    if (!mPlayer)
        return;
    // If the player page is already up, ShowPage returns without stopping the movie; the jump to 0
    // below then makes it start over.
    ShowPage(mPlayerPageIndex, true);
    mPlayer->SlotSetCurrentTime(0);
    mPlayer->play();
}

void VNVideoPlayer::UpdateVolumeProperty()
{
    // Without a player the last known volume stays. Both properties are announced in any case, so
    // a view reads them again.
    if (mPlayer)
        mVolumeValue = mPlayer->GetVolume();
    emit UpdateProperty(this, "PlaybackVolumeProperty", true);
    emit UpdateProperty(this, "PlaybackMuteProperty", true);
}

// Tries three ways in turn: the removed sensors when the camera is reported gone, the hub's own
// lookup by id, then a search through the sensors for the one that uses this camera. Null means
// that none matched, there is no hub, or the id is null.
Korvel::IVideoSensor* VNVideoPlayer::FindVideoSensor(const QUuid& cameraID) const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || cameraID.isNull())
        return nullptr;
    // A camera only named (never plugged in) has a live sensor, not a removed one; the hub names its
    // sensors by their own ids, so a sensor is also found by the camera it uses.
    if (IsCameraReportedDisconnected(cameraID)) {
        // A miss here is no failure; the search goes on among the live sensors.
        if (Korvel::IVideoSensor* removed = hub->FindRemovedVideoSensor(cameraID))
            return removed;
    }
    if (Korvel::IVideoSensor* sensor = hub->FindVideoSensor(cameraID))
        return sensor;
    for (Korvel::IVideoSensor* sensor : hub->GetVideoSensors()) {
        if (sensor->GetCameraID() == cameraID)
            return sensor;
    }
    return nullptr;
}

bool VNVideoPlayer::IsSensorCameraDisconnected() const
{
    // Speaks of a sensor only: a plain camera display has no data source and gets false, even when
    // its camera is unplugged.
    return mVideoDataSource && mRecorder && RecorderCameraDisconnected();
}

bool VNVideoPlayer::RecorderCameraDisconnected() const
{
    return mRecorder && IsCameraReportedDisconnected(mRecorder->GetCameraID());
}

bool VNVideoPlayer::IsCameraReportedDisconnected(const QUuid& cameraID)
{
    ZAVDeviceEnumerator* enumerator = Enumerator();
    // With no enumerator, or no camera named, nothing can be reported gone. False therefore means
    // "not known to be missing", not "connected".
    if (!enumerator || cameraID.isNull())
        return false;
    const int status = enumerator->GetDeviceStatus(cameraID, DeviceType::Video);
    // Two kinds of status count: a device that has gone, and a placeholder for a camera that is
    // only named.
    return ZAVDeviceEnumerator::IsGoneStatus(status) || ZAVDeviceEnumerator::IsPlaceholderStatus(status);
}

int VNVideoPlayer::PlaybackFileSetCount() const
{
    if (!mVideoDataSource)
        return 0;
    // A file-based source gives its count directly. For any other source all data sets are listed
    // and counted, so the number may stand for sets that are not files.
    if (ZData::IVideoFileDataSource* files = mVideoDataSource->AsVideoFileDataSource())
        return files->GetFileSetCount();
    QList<ZData::IDataInfo*> sets;
    mVideoDataSource->GetAllDataSets(sets);
    return sets.size();
}

void VNVideoPlayer::OnPreviewEnded()
{
}

// Records the display's state in a new memento that the caller owns. Parts that do not exist are
// left unset, so a reader must check for them; UpdateCurrentPage, for one, reads mPage to find the
// page that was shown.
VideoPlayerMemento* VNVideoPlayer::CreateMemento()
{
    auto* memento = new VideoPlayerMemento;
    memento->mDisplayMode = mDisplayMode;
    memento->mDisplayType = mDisplayType;
    memento->mPage = CurrentPageIndex();
    memento->SetRecorder(mRecorder);
    // Only a ZVideoRecorder has its state saved; for another kind of recorder the memento just
    // refers to the recorder.
    if (mRecorder && qobject_cast<ZVideoRecorder*>(mRecorder.data()))
        memento->mRecorderState.reset(mRecorder->CreateMemento());
    if (mPlayer)
        memento->mPlayerState = std::make_unique<VPlayerMemento>(mPlayer->CreateMemento());
    // The memento gets its own copy, so it does not depend on mSnapshotImage, which the destructor
    // deletes.
    if (mSnapshotImage)
        memento->mSnapshot = std::make_unique<ZSnapshot>(mSnapshotImage->copy());
    memento->mVideoWidget = mRecorderVideoWidget;
    // The data source, like the widget above and the sensor below, is the display's own object and
    // not a copy.
    memento->mVideoDataSource = mVideoDataSource;
    memento->mVideoSensor = mRecorderSensor;
    memento->mAnalysisState = mInAnalysisMode;
    memento->mCurrentFileSetID = mCurrentFileSetID;
    return memento;
}

void VNVideoPlayer::ConfigureOverlay(IVideoOverlay* overlay, IVideoOverlayOwner* owner)
{
    if (!overlay || !owner)
        return;
    overlay->SetVideoInfo(owner->GetVideoInfo());
    // The overlay takes user input only in analysis mode; otherwise it is set inactive.
    overlay->SetOverlayState(mInAnalysisMode ? OverlayState::UserInteraction : OverlayState::Inactive);
}

void VNVideoPlayer::ShowAnalysisTools(bool, bool)
{
}

void VNVideoPlayer::HideAnalysisTools()
{
}

void VNVideoPlayer::BuildSnapshotPage(QGraphicsWidget*)
{
}

void VNVideoPlayer::ResumePreview()
{
}

bool VNVideoPlayer::AnalysisToolsShown()
{
    return false;
}

// Appends to the caller's list without clearing it. The order is fixed: common adapter, overlay
// objects, the display itself, recorder adapter. Only the display is always there.
void VNVideoPlayer::GetPropertyObjects(QList<QPair<QObject*, bool>>& objects)
{
    if (mCommonPropertyAdapter)
        objects.append(qMakePair(mCommonPropertyAdapter->AsObject(), true));
    // The overlay's objects come between, in analysis mode.
    if (mInAnalysisMode && mOverlayPropertyAdapter && mOverlayPropertyAdapter->GetVideoOverlay())
        objects.append(mOverlayPropertyAdapter->GetPropertyObjects());
    objects.append(qMakePair(static_cast<QObject*>(this), true));
    if (mRecorderPropertyAdapter)
        objects.append(qMakePair(mRecorderPropertyAdapter->AsObject(), true));
}

void VNVideoPlayer::UpdateAppearance()
{
    const QFont font = PlayerOptionFont();
    // The cast picks out the buttons. The note about a missing movie is also a child of this page
    // but no ZTextButton, so it gets its font separately at the end.
    for (QGraphicsItem* item : mOptionsPage->childItems()) {
        if (auto* button = dynamic_cast<ZTextButton*>(item))
            button->ApplyAppearance();
    }
    for (QGraphicsItem* item : mLoadingPage->childItems()) {
        if (auto* label = dynamic_cast<ZTextElement*>(item))
            label->SetFont(font);
    }
    if (mMissingMovieLabel)
        mMissingMovieLabel->SetFont(font);
}

ZVideoServices* VNVideoPlayer::Services()
{
    // The hub is asked for on each call and not kept, so null comes back whenever the hardware is
    // not available.
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->GetVideoServices() : nullptr;
}

ZAVDeviceEnumerator* VNVideoPlayer::Enumerator()
{
    ZVideoServices* services = Services();
    // Null passes through from the hub and the services, so callers check the result once. Because
    // it is looked up afresh, UnsubscribeEvents can see whether the enumerator it subscribed to is
    // still the current one.
    return services ? services->GetDeviceEnumerator() : nullptr;
}
