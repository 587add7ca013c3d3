// The movie display's element in the experiment file (its player, recorder, analysis overlays and
// still image), and putting a saved state of the display back for the undo steps.
#include "CrossPlatform/app/FileSaveOpenException.h"
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZStackedLayout.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/xml/ISavable.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MRecorderMemento.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZSnapshot.h"
#include "video/services/ZVideoRecorder.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/StagedContentFiles.h"
#include "video/services/player/IVideoPlayer.h"
#include "video/services/player/VPlayerMemento.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QSaveFile>

#include <cerrno>
#include <memory>

using namespace OrvikVideo;

namespace {

// Number of the resource text that begins a still image's file name; WriteSnapshotFile adds a new
// id and the ending to it.
constexpr int SnapshotNameText = 10297;
// More overlays than a display could ever analyse are not read: each one costs a scene item.
constexpr int MaxLoadedOverlays = 1000;
// The player's back end that draws a movie under its analysis, as analysing a shown movie switches to.
constexpr int LoadedAnalysisBackEnd = 1;

// These names are part of the experiment file. Save writes and Load reads through the same
// constants; if one is changed, files already saved keep the old name and Load falls back to its
// default for that value.
const QString CurrentPageKey = QStringLiteral("CurrentPage");
const QString DisplayModeKey = QStringLiteral("DisplayMode");
const QString DisplayTypeKey = QStringLiteral("DisplayType");
const QString PlayOnActivateKey = QStringLiteral("PlayOnActivate");
const QString AnalysisStateKey = QStringLiteral("AnalysisState");
const QString AnalysisIDKey = QStringLiteral("AnalysisID");
const QString RecorderSensorKey = QStringLiteral("RecorderSensor");
const QString PlayerDataSourceKey = QStringLiteral("PlayerDataSource");
const QString VideoPlayerElement = QStringLiteral("VideoPlayer");
const QString VideoRecorderElement = QStringLiteral("VideoRecorder");
const QString VideoOverlayElement = QStringLiteral("VideoOverlay");
// The list form is used for several overlays. A single overlay is written without it, so
// LoadAnalysisOverlays has to know both forms.
const QString OverlayListElement = QStringLiteral("AnalysisOverlayList");
const QString OverlayEntryElement = QStringLiteral("AnalysisOverlayElement");
const QString SnapshotElement = QStringLiteral("Snapshot");
const QString FileNameKey = QStringLiteral("FileName");

// Text that is missing or is no id gives a null id and so a newly made one. Two calls with the
// same unusable text return different ids, so keep the result if it is needed twice.
QUuid IdOrNew(const QString& text)
{
    const QUuid id(text);
    return id.isNull() ? ZExperimentUIDManager::Instance().CreateUID() : id;
}

// Gives null for a null overlay and also for one that cannot be saved, so callers need one test
// for both.
ISavable* SavableOf(IVideoOverlay* overlay)
{
    return dynamic_cast<ISavable*>(overlay);
}

// The player must not be null. A playback source alone is not enough: the player must also be
// playing, paused or stopped, and any other state counts as not loaded.
bool IsMovieLoaded(IVideoPlayer* player)
{
    if (player->GetPlaybackSource().isEmpty())
        return false;
    const IVideoPlayer::VPlayerState state = player->GetState();
    return state == IVideoPlayer::Playing || state == IVideoPlayer::Paused || state == IVideoPlayer::Stopped;
}

// The bare name of the movie file the player's element names when that file is not in the staging
// folder; empty when it names none or it is there.
QString MissingMovieOf(const QDomElement& player)
{
    const QString stored = player.attribute(FileNameKey);
    // A player element that carries a VideoDataSource attribute is not checked against the folder,
    // nor is one that names no file.
    if (player.isNull() || player.hasAttribute(QStringLiteral("VideoDataSource")) || stored.isEmpty())
        return QString();
    const QString path = ConfinedContentPath(ContentVideos, stored);
    // Just a path that resolves and has no file behind it counts as missing; where no path
    // results, the answer is empty as well. If the path ends in clip.mp4 and that file is absent,
    // the result is clip.mp4.
    if (path.isEmpty() || QFileInfo(path).isFile())
        return QString();
    return QFileInfo(path).fileName();
}

} // namespace

// Builds the whole element before appending it to the parent. If writing the still image throws,
// the parent has received nothing half finished.
void VNVideoPlayer::Save(QDomElement& parent)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(ClassName());
    element.setAttribute(CurrentPageKey, QString::number(CurrentPageIndex()));
    element.setAttribute(DisplayModeKey, QString::number(mDisplayMode));
    element.setAttribute(DisplayTypeKey, QString::number(mDisplayType));
    XmlWriteBoolAttribute(element, PlayOnActivateKey, mPlayOnActivate);
    XmlWriteBoolAttribute(element, AnalysisStateKey, mInAnalysisMode);
    // The sensor is written as its EUID alone; Load finds the object again through
    // FindVideoSensor.
    if (mRecorderSensor)
        element.setAttribute(RecorderSensorKey, mRecorderSensor->GetEUID().toString());
    if (ZData::IDataSource* source
        = mVideoDataSource ? mVideoDataSource->GetVideoDataSourceInterface() : nullptr)
        element.setAttribute(PlayerDataSourceKey, source->GetEUID().toString());

    if (mPlayer) {
        QDomElement player = document.createElement(VideoPlayerElement);
        mPlayer->Save(player);
        element.appendChild(player);
    } else if (!mMissingMovieName.isEmpty()) {
        // The missing movie stays named, so that the file still says what it lacks when opened again.
        QDomElement player = document.createElement(VideoPlayerElement);
        player.setAttribute(FileNameKey, BuildContentPath(ContentVideos, mMissingMovieName));
        element.appendChild(player);
    }
    SaveAnalysisOverlays(element);
    if (mRecorder) {
        QDomElement recorder = document.createElement(VideoRecorderElement);
        mRecorder->Save(recorder);
        element.appendChild(recorder);
    }
    // An empty picture (one that could not be read) has nothing to keep and would fail every save.
    const bool withPicture = mSnapshotImage && (!mPlayer || mPlayer->GetPlaybackSource().isEmpty());
    // withPicture is false as long as the player has a playback source, so a still image held
    // behind a movie is not written.
    if (withPicture && mSnapshotImage->isNull()) {
        qDebug() << "Movie display: the still image is empty and not saved";
    } else if (withPicture) {
        QDomElement snapshot = document.createElement(SnapshotElement);
        snapshot.setAttribute(FileNameKey, BuildContentPath(ContentImages, WriteSnapshotFile()));
        element.appendChild(snapshot);
    }
    parent.appendChild(element);
}

// Returns the bare file name, without the folder. The caller must make sure that mSnapshotImage is
// set and not empty.
QString VNVideoPlayer::WriteSnapshotFile()
{
    const QDir folder = GetContentFolder(ContentImages);
    // An unchanged picture keeps the file it was read from or last written to.
    if (!mSavedSnapshotName.isEmpty() && mSavedSnapshotKey == mSnapshotImage->cacheKey()
        && QFileInfo(folder.filePath(mSavedSnapshotName)).isFile())
        return mSavedSnapshotName;
    // A new id goes into each name, so a changed picture gets a file of its own and does not
    // overwrite the one an earlier save refers to.
    const QString name = ZResourceManager::GetString(SnapshotNameText)
        + ZExperimentUIDManager::Instance().CreateUID().toString() + QStringLiteral(".png");
    const QString path = folder.filePath(name);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves no half-written picture under the final name.
    QSaveFile file(path);
    // Cleared first, so that an error left over from an earlier call is not reported as the reason
    // for this one.
    errno = 0;
    const bool opened = file.open(QIODevice::WriteOnly);
    // Copied at once, because later calls may change errno. If it is 0, as when opening went well
    // and writing failed without a code, the exception carries EIO.
    const int openError = errno;
    if (!opened || !mSnapshotImage->save(&file, "PNG") || !file.commit()) {
        qWarning().noquote() << "Movie display: the still image cannot be written to" << path << ":"
                             << file.errorString();
        // The whole save fails, so the experiment file on disk keeps its picture.
        throw FileSaveOpenException(FileError::FromErrno(openError ? openError : EIO, path));
    }
    // Remembered only after a successful commit. The next save of the same unchanged picture then
    // finds name and key matching and writes no second file.
    mSavedSnapshotName = name;
    mSavedSnapshotKey = mSnapshotImage->cacheKey();
    return name;
}

// Chooses between two forms: one overlay goes straight into the display's element, several go into
// a list with an entry for each. In both, AnalysisID on the display's element names the current
// movie.
void VNVideoPlayer::SaveAnalysisOverlays(QDomElement& element)
{
    if (mAnalysisOverlays.empty())
        return;
    const QUuid current = CurrentVideoId();
    if (mAnalysisOverlays.size() == 1) {
        // A single overlay is written as older versions wrote it, straight into the element.
        ISavable* overlay = SavableOf(FindAnalysisOverlay(current));
        if (!overlay)
            return;
        overlay->Save(element);
        element.setAttribute(AnalysisIDKey, current.toString());
        return;
    }
    QDomDocument document = element.ownerDocument();
    QDomElement list = document.createElement(OverlayListElement);
    int written = 0;
    for (const auto& [id, overlay] : mAnalysisOverlays) {
        ISavable* savable = SavableOf(overlay);
        // An entry needs an id to be matched with its movie again; read back without one it would
        // be given a new id that belongs to no movie.
        if (id.isNull() || !savable)
            continue;
        QDomElement entry = document.createElement(OverlayEntryElement);
        entry.setAttribute(AnalysisIDKey, id.toString());
        savable->Save(entry);
        list.appendChild(entry);
        ++written;
    }
    element.appendChild(list);
    // Load compares the entries with this id. With overlays for A, B and C and B current, B keeps
    // its state and A and C are switched off.
    if (written > 0)
        element.setAttribute(AnalysisIDKey, current.toString());
}

// The order of steps counts: page and sensor first, then the player, the display mode, the still
// image, the recorder, and after them the overlays, which need the content widget and owner of the
// movie they lie on. Adapters and lists follow when all is in place.
void VNVideoPlayer::Load(QDomElement& given)
{
    const QDomElement element = XmlOwnElement(given, ClassName());

    // A movie file that is not there is not handed to the player, which would call it damaged: the
    // empty page says it is missing and offers its choices.
    const QDomElement playerElement = element.firstChildElement(VideoPlayerElement);
    const QString missingMovie = MissingMovieOf(playerElement);
    if (!missingMovie.isEmpty())
        qWarning().noquote() << "Movie display: the movie" << missingMovie << "is not in the experiment";

    int page = mOptionsPageIndex;
    const QDomElement root = element.ownerDocument().documentElement();
    bool quickStart = false;
    XmlReadBoolAttribute(root, QStringLiteral("QuickStart"), quickStart);
    // Both the quick start flag and the loading button's number must be on the document's root to
    // open the loading page; otherwise the saved page applies, or the options page if none was
    // saved.
    if (quickStart && XmlIntAttributeOr(root, QStringLiteral("EntryButtonID"), 0) == LoadingEntryButtonID) {
        mEntryButtonID = LoadingEntryButtonID;
        page = mLoadingPageIndex;
    } else {
        page = XmlIntAttributeOr(element, CurrentPageKey, mOptionsPageIndex);
    }
    // A missing movie overrides both choices above.
    if (!missingMovie.isEmpty())
        page = mOptionsPageIndex;
    // Valid pages run from 0 to mPageCount - 1: with 5 pages, 4 is shown and 5 is just reported.
    // The page already current is not shown again.
    if (page < 0 || page >= mPageCount)
        qWarning() << "Movie display: the saved page" << page << "does not exist; the page stays";
    else if (page != CurrentPageIndex())
        ShowPage(page, true);

    XmlReadBoolAttribute(element, PlayOnActivateKey, mPlayOnActivate);

    Korvel::IVideoSensor* sensor = nullptr;
    // If the sensor isn't found, the pointer stays null and a saved recorder is opened further
    // down as the display's own camera.
    if (element.hasAttribute(RecorderSensorKey)) {
        sensor = FindVideoSensor(QUuid(element.attribute(RecorderSensorKey)));
        if (!sensor)
            qWarning() << "Movie display: no video sensor" << element.attribute(RecorderSensorKey);
        else if (sensor->HasPreExistingRecorder() && sensor->GetRecorder())
            RetainRecorderUse(sensor->GetRecorder());
    }

    // The type comes with the display's class; a file naming another one is only reported.
    const int savedType = XmlIntAttributeOr(element, DisplayTypeKey, MovieDisplay);
    if (savedType != mDisplayType)
        qWarning() << "Movie display: the saved display type" << savedType << "is not this display's"
                   << mDisplayType;

    // The player is created just when there is none or its page has no layout yet; an existing one
    // is reused and loads into itself.
    if (!playerElement.isNull() && missingMovie.isEmpty()) {
        if (!mPlayer || !mPlayerPage->layout())
            CreatePlayer(mPlayerPage);
        if (mPlayer) {
            // Load takes a reference that is not const. The copy is a second handle to the same
            // node, not a copy of the XML.
            QDomElement source = playerElement;
            mPlayer->Load(source);
        }
    }

    const QDomElement recorderElement = element.firstChildElement(VideoRecorderElement);
    bool hasMode = false;
    const int savedMode = XmlIntAttributeOr(element, DisplayModeKey, DisplayModeNone, &hasMode);
    // A mode outside the known range is treated as if none had been saved, so the branches below
    // derive it from the elements that are present.
    if (hasMode && (savedMode < DisplayModeNone || savedMode > DisplayModeSnapshotSource)) {
        qWarning() << "Movie display: the saved display mode" << savedMode << "is unknown; derived instead";
        hasMode = false;
    }
    // A saved mode wins over the derived one. Of the saved modes, the image mode alone has its
    // page built here.
    if (hasMode) {
        mDisplayMode = savedMode;
        if (mDisplayMode == DisplayModeImage)
            BuildSnapshotPage(mSnapshotPage);
    } else if (!recorderElement.isNull()) {
        // Derived mode: a recorder element means a camera, the sensor's if one was found;
        // otherwise a player element means a movie, and with neither the display is taken for a
        // still image.
        mDisplayMode = sensor ? DisplayModeSensorCamera : DisplayModeCamera;
    } else {
        mDisplayMode = playerElement.isNull() ? DisplayModeImage : DisplayModeVideo;
    }
    // Overrides even a saved mode: without a player there is nothing to show, and the empty page
    // with its choices is wanted.
    if (!missingMovie.isEmpty() && !mPlayer)
        mDisplayMode = DisplayModeNone;

    const QDomElement snapshotElement = element.firstChildElement(SnapshotElement);
    // Comes after the mode is settled, because LoadSavedSnapshot sets it back to none if the
    // picture fails. An image already held is not replaced.
    if (!snapshotElement.isNull() && !mSnapshotImage)
        LoadSavedSnapshot(snapshotElement.attribute(FileNameKey));

    if (!recorderElement.isNull())
        LoadRecorderElement(recorderElement, sensor);

    LoadAnalysisOverlays(element);

    // Moves the movie to where the experiment's playback stands for the player's run. Without
    // active settings, or if the position is not a valid number, the movie stays where loading
    // left it.
    if (mVideoDataSource && mPlayer) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
        const double position = settings ? settings->GetPlaybackPosition(mPlayer->GetRunNumber()) : 0.0;
        if (settings && IsValidNumber(position))
            mPlayer->Seek(position);
    }

    // The note of a picture that cannot be read stays; that of a movie follows what was read.
    if (!missingMovie.isEmpty() || !mMissingMovieName.isEmpty())
        ShowMissingMovie(mPlayer ? QString() : missingMovie);
    UpdateVolumeProperty();
    if (mRecorderSensor)
        UpdateAvailableFileSets();
    if (mRecorderPropertyAdapter)
        mRecorderPropertyAdapter->RefreshFromRecorder();
    NotifyPropertyAdapters();
    // The panel is rebuilt only if the current movie ended up with an overlay.
    if (FindAnalysisOverlay(CurrentVideoId()))
        RequestRebuild(QStringLiteral("void __cdecl VNVideoPlayer::Open(class QDomElement &)"));
}

// Accepts a bare name as well as one with the images folder in front, and loads just from inside
// that folder. On failure the display falls back to the empty page and mSnapshotImage is not
// touched.
void VNVideoPlayer::LoadSavedSnapshot(const QString& storedName)
{
    // Older files name the picture with the folder and either separator, newer ones may not.
    QString relative = ZPathConfinement::CleanRelativePath(storedName);
    const QString folderPrefix = GetContentFolderName(ContentImages) + QLatin1Char('/');
    // Takes the folder off the front, so that a name of the form folder/picture.png becomes
    // picture.png and is not looked for in a folder within the folder.
    if (relative.startsWith(folderPrefix))
        relative = relative.mid(folderPrefix.size());
    const QString path = relative.isEmpty()
        ? QString()
        : ZPathConfinement::Resolve(GetContentFolder(ContentImages).absolutePath(), relative);
    // Held by a smart pointer until the picture has loaded, so the early return below frees it.
    auto image = std::make_unique<ZSnapshot>();
    if (path.isEmpty() || !image->load(path)) {
        qWarning() << "Movie display: the still image" << (path.isEmpty() ? storedName : path)
                   << "is missing or cannot be read";
        // The empty page names it and offers the choices again.
        mDisplayMode = DisplayModeNone;
        ShowMissingPicture(storedName);
        return;
    }
    // Name and key are noted together, so that WriteSnapshotFile recognises the unchanged picture
    // and keeps this file.
    mSavedSnapshotName = relative;
    mSavedSnapshotKey = image->cacheKey();
    // The display takes ownership as a plain pointer. The caller has checked that no image is
    // held, so none is lost here.
    mSnapshotImage = image.release();
    SlotSnapshotViewerClicked();
}

// Finds the devices, opens the camera and then applies the recorder's saved settings, the last
// only if the camera is really there.
void VNVideoPlayer::LoadRecorderElement(const QDomElement& element, Korvel::IVideoSensor* sensor)
{
    // The default for attributes that are absent: they turn into null ids.
    const QString nullText = QUuid().toString();
    QUuid camera(element.attribute(QStringLiteral("VideoDeviceID"), nullText));
    QUuid microphone(element.attribute(QStringLiteral("AudioDeviceID"), nullText));
    QUuid compression(element.attribute(QStringLiteral("VCompressionDeviceID"), nullText));
    ZAVDeviceEnumerator* devices = Enumerator();
    if (devices) {
        // The saved name is passed along with the id, for all three devices. Without an enumerator
        // the saved ids are used as they stand.
        camera = devices->ResolveDevice(
            camera, element.attribute(QStringLiteral("VideoDevice")), DeviceType::Video);
        microphone = devices->ResolveDevice(
            microphone, element.attribute(QStringLiteral("AudioDevice")), DeviceType::Audio);
        compression = devices->ResolveDevice(
            compression, element.attribute(QStringLiteral("VideoCompression")), DeviceType::VCompression);
    }
    // The sensor was saved by its identity; its camera is the one to open, whatever the recorder wrote.
    if (sensor && !sensor->GetCameraID().isNull())
        camera = sensor->GetCameraID();
    // The camera needs no comparison, as it was just taken from the sensor if the sensor has one.
    // If microphone or compression differ, the old devices are released before the new ones are
    // chosen.
    if (sensor && (sensor->GetMicrophoneID() != microphone || sensor->GetVCompressionID() != compression)) {
        sensor->ReleaseDevices();
        sensor->ChooseDevices(camera, microphone, compression);
    }
    // A layout on the recorder page means that it has been set up already, so the camera is not
    // opened a second time.
    if (!mRecorderPage->layout())
        OpenCamera(camera, microphone, compression, sensor != nullptr);
    if (!mRecorder || !devices)
        return;
    // A camera that is null, gone or a mere placeholder gets no settings loaded; the recorder
    // itself stays in place.
    const int status = devices->GetDeviceStatus(mRecorder->GetCameraID(), DeviceType::Video);
    if (status == DeviceStatus::NullDevice || ZAVDeviceEnumerator::IsGoneStatus(status)
        || ZAVDeviceEnumerator::IsPlaceholderStatus(status)) {
        qDebug() << "Movie display: the camera is not here; its saved settings wait";
        return;
    }
    QDomElement source = element;
    mRecorder->Load(source);
}

// Reads either form that SaveAnalysisOverlays writes and returns the number of overlays counted.
// Analysis mode is entered last, when the overlays are in place.
int VNVideoPlayer::LoadAnalysisOverlays(const QDomElement& element)
{
    int loaded = 0;
    const QDomElement list = element.firstChildElement(OverlayListElement);
    // The overlays sit on the analysis back end's picture: made on the playing one, they would stay
    // on a hidden widget once analysis switches, and the movie would show none of its tools.
    const bool withOverlays = !list.isNull() || !element.firstChildElement(VideoOverlayElement).isNull();
    if (withOverlays && CurrentPageIndex() == mPlayerPageIndex)
        SwitchPlayerBackEnd(LoadedAnalysisBackEnd);
    if (!list.isNull()) {
        const QString displayID = element.attribute(AnalysisIDKey);
        // Counts entries, including those passed over below, so a long list of unusable entries
        // ends as well: the 1000th is still read and the 1001st stops the loop.
        int seen = 0;
        for (QDomElement entry = list.firstChildElement(OverlayEntryElement); !entry.isNull();
             entry = entry.nextSiblingElement(OverlayEntryElement)) {
            if (++seen > MaxLoadedOverlays) {
                qWarning() << "Movie display: more than" << MaxLoadedOverlays
                           << "analysis overlays; the rest are not read";
                break;
            }
            const QString entryID = entry.attribute(AnalysisIDKey);
            const QUuid id = IdOrNew(entryID);
            // Selecting comes first, because the overlay's parent and owner are then asked for as
            // the current ones.
            SelectFileSet(id);
            IVideoOverlay* overlay = FindAnalysisOverlay(id);
            QGraphicsWidget* parent = CurrentContentWidget();
            IVideoOverlayOwner* owner = CurrentOverlayOwner();
            // Without a parent widget or an owner no overlay is made; the savable is then null and
            // the entry is skipped without being counted.
            if (!overlay && parent && owner)
                overlay = CreateAnalysisOverlay(id, parent, owner, nullptr, false);
            ISavable* savable = SavableOf(overlay);
            if (!savable)
                continue;
            // The saved state is read first, then the overlay is configured and moved to the
            // owner's current frame.
            savable->Load(entry);
            ConfigureOverlay(overlay, owner);
            if (owner)
                overlay->SetCurrentFrame(owner->GetCurrentFrame());
            // The texts are compared, not the ids; Save writes both with toString, so they agree
            // for the movie that was current.
            if (entryID != displayID)
                overlay->SetOverlayState(OverlayState::Off);
            ++loaded;
        }
        // The loop leaves the last entry selected, so the selection is put back to the movie the
        // display was saved with.
        if (loaded > 0)
            SelectFileSet(IdOrNew(displayID));
    } else if (!element.firstChildElement(VideoOverlayElement).isNull()) {
        // The single form: the overlay was written into the display's own element, so the id is
        // read from there and the overlay loads from that same element.
        SelectFileSet(IdOrNew(element.attribute(AnalysisIDKey)));
        // Read back after the selection, so the overlay is filed under the id the display now
        // uses.
        const QUuid key = CurrentVideoId();
        IVideoOverlay* overlay = FindAnalysisOverlay(key);
        IVideoOverlayOwner* owner = CurrentOverlayOwner();
        if (!overlay) {
            overlay = CreateAnalysisOverlay(key, CurrentContentWidget(), owner, nullptr, false);
            qDebug() << "CreateAnalysis on fsID=" << key;
        }
        if (!overlay)
            qDebug() << "Did not get an overlay using GetAnalsysis(fsID=" << key << ")!!!";
        if (ISavable* savable = SavableOf(overlay)) {
            QDomElement source = element;
            savable->Load(source);
        }
        ConfigureOverlay(overlay, owner);
        if (overlay && owner)
            overlay->SetCurrentFrame(owner->GetCurrentFrame());
        ++loaded;
    }
    // With no overlay loaded, the saved analysis state is not even looked at.
    if (loaded == 0)
        return 0;
    bool analysing = false;
    XmlReadBoolAttribute(element, AnalysisStateKey, analysing);
    if (analysing) {
        EnterAnalysisMode();
        // Analysis is left again if there is a player but its movie is not loaded; a display
        // without a player stays in it.
        if (mPlayer && !IsMovieLoaded(mPlayer))
            ExitAnalysisMode();
    }
    return loaded;
}

// Puts a saved state back over the present one. The memento is read and not freed: it belongs to
// the caller, which deletes it afterwards.
void VNVideoPlayer::RestoreMemento(VideoPlayerMemento* memento)
{
    if (!memento)
        return;
    // The overlay is hidden and sync mode left while the present movie is still current, before
    // source and sensor are exchanged below.
    HideCurrentOverlay();
    ExitSyncMode();
    if (memento->mDisplayMode != mDisplayMode)
        mDisplayMode = memento->mDisplayMode;
    // Source and sensor are set before the player's own state, which may refer to what the source
    // holds.
    SetVideoDataSource(memento->mVideoDataSource);
    SetRecorderSensor(memento->mVideoSensor);
    if (mPlayer && memento->mPlayerState)
        mPlayer->RestoreMemento(*memento->mPlayerState);
    RestoreRecorderState(memento);
    if (memento->mVideoSensor)
        ShowFileSet(CurrentVideoId());
    // The old image is freed and the saved one copied, so that display and memento each own theirs
    // and deleting the memento leaves the display's picture intact.
    delete mSnapshotImage;
    mSnapshotImage = memento->mSnapshot ? new ZSnapshot(memento->mSnapshot->copy()) : nullptr;
    if (mPageLayout)
        ShowPage(memento->mPage, true);
    // The movie is selected before analysis is entered, since analysis works on the current one.
    if (!memento->mCurrentFileSetID.isNull())
        SelectFileSet(memento->mCurrentFileSetID);
    if (memento->mAnalysisState)
        EnterAnalysisMode();
}

// Also used alone by OnPageActivated, where just the recorder was given up. If the memento has no
// recorder, nothing is changed, and a recorder now in use stays.
void VNVideoPlayer::RestoreRecorderState(VideoPlayerMemento* memento)
{
    IVideoRecorder* recorder = memento->GetRecorder();
    if (!recorder)
        return;
    // The device ids are asked of the recorder itself; sensor and source come from the memento.
    SetRecorder(recorder, recorder->GetCameraID(), recorder->GetMicrophoneID(), recorder->GetVCompressionID(),
        memento->mVideoSensor, memento->mVideoDataSource);
    // The saved recorder state is applied just to a ZVideoRecorder. For another kind of recorder
    // the cast gives null and the recorder is attached as it is.
    if (memento->mRecorderState && qobject_cast<ZVideoRecorder*>(recorder))
        recorder->RestoreMemento(memento->mRecorderState.get());
}
