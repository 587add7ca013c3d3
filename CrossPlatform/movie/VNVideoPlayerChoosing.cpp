// The movie display's choices of what it shows: a movie file, a picture, a camera or a video sensor.
#include "CrossPlatform/movie/AddVideoSensorCommand.h"
#include "CrossPlatform/movie/ChooseCameraCommand.h"
#include "CrossPlatform/movie/ChooseSensorCommand.h"
#include "CrossPlatform/movie/ChooseVideoDialog.h"
#include "CrossPlatform/movie/CreateAnalysisCommand.h"
#include "CrossPlatform/movie/ReplaceVideoCommand.h"
#include "CrossPlatform/movie/ReplaceVideoImageCommand.h"
#include "CrossPlatform/movie/ReplaceVideoSnapshotMeasurementCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/OSVersionInfo.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/ui/ZFileRequest.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/backends/ZMediaSupportProbe.h"
#include "video/services/VideoMessageBoxes.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/player/IVideoPlayer.h"
#include "video/services/player/VideoPlayerFactory.h"

#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace OrvikVideo;

namespace {

// Turns a user's pick into undoable commands that change what the display shows. The slots that
// need a file or a camera ask for it first, stop on an empty answer and otherwise pass on a
// command, as a rule through ZUndoStack::PushOrRun. Camera picks go through the two Pick methods,
// which weigh the enumerator's devices against the uses of other displays and the hub's sensors
// before they fall back on a dialog. Where one pick takes two commands, a macro joins them into a
// single undo entry. mAnalyzeAfterLoading carries the wish for an analysis beyond the end of the
// slot that sets it.
constexpr int ChoosingReplaceVideoUndoText = 10317;
constexpr int ChoosingReplaceVideoMacroText = 10329;
constexpr int ChoosingAnalyseImageText = 12720;
constexpr int ChoosingUseCameraText = 10308;
constexpr int ChoosingUseSnapshotCameraText = 10309;
constexpr int ChoosingUseVideoSensorText = 10323;
constexpr int ChoosingSnapshotMeasurementText = 13585;
constexpr int ChoosingEveryCameraIsASensorText = 10326;
constexpr int ChoosingChooseCameraTitleText = 10307;
constexpr int ChoosingMediaFeaturesMissingText = 10379;
constexpr int ChoosingInsertPictureText = 10133;
constexpr int ChoosingImageFilesFilterText = 10187;
constexpr int ChoosingAllFilesFilterText = 10184;
constexpr int ChoosingPictureUnreadableText = 61950;
// These patterns decide what the file dialog offers, not what is accepted: the all-files filter
// lets other names through, and DecodePictureFile has the last word.
const char* const ChoosingImagePatterns = "*.bmp *.gif *.ico *.jpg *.jpeg *.png *.svg *.tiff *.wbmp *.webp";

// A filter text with its patterns; a text that names them itself is taken as it is.
QString ChoosingFilterText(int id, const QString& patterns)
{
    // With patterns "*.*", a text "All (%1)" gives "All (*.*)". The test is there because
    // QString::arg logs a warning when the text has no place marker.
    const QString text = ZResourceManager::GetString(id);
    return text.contains(QLatin1String("%1")) ? text.arg(patterns) : text;
}

} // namespace

// True means stop: the user has already been told, so callers return at once without a message of
// their own.
bool VNVideoPlayer::CheckMediaFeaturesMissing()
{
    // N editions of Windows ship without the media features, and they can be installed later. So
    // the edition alone is no reason to refuse; the player must be missing too.
    if (!IsWindowsN() || HasMediaFoundationPlayer())
        return false;
    qWarning() << "Movie display: the system lacks the media features";
    ShowVideoErrorBox(ZResourceManager::GetString(ChoosingMediaFeaturesMissingText)
                          .arg(ZMediaSupportProbe::MissingPackages()));
    return true;
}

void VNVideoPlayer::SlotOpenFileDialog()
{
    if (CheckMediaFeaturesMissing())
        return;
    const QString fileName = ChooseMovieFile();
    if (fileName.isEmpty())
        return;
    // A player whose page has no layout is not on show yet, so it goes through CreatePlayer as
    // well. This comes after the file choice, so a cancelled dialog creates nothing.
    if (!mPlayer || !mPlayerPage->layout())
        CreatePlayer(mPlayerPage);
    // CreatePlayer may leave mPlayer null, and the command below needs a player.
    if (!mPlayer)
        return;
    auto* command = new ReplaceVideoCommand(
        this, mPlayer, fileName, ZResourceManager::GetString(ChoosingReplaceVideoUndoText));
    // With the sensor's camera gone, the movie is added to the run of mVideoDataSource. The
    // command is handed to AddMovieToRun and must not be pushed here as well.
    if (IsSensorCameraDisconnected()) {
        AddMovieToRun(fileName, mVideoDataSource, command, false);
    } else if (mDisplayType == VideoAnalysisDisplay) {
        // Closed by SlotDeferredUpdate once the player has settled, loaded or not.
        mAnalyzeAfterLoading = true;
        // The macro is still open when this slot returns, so commands pushed until it is closed
        // join the same undo entry. Its text shows the bare file name: "C:/runs/ball.mp4" appears
        // as "ball.mp4".
        if (ZUndoStack* stack = ZUndoStack::Instance())
            stack->BeginMacro(ZResourceManager::GetString(ChoosingReplaceVideoMacroText)
                                  .arg(QFileInfo(fileName).fileName()));
        ZUndoStack::PushOrRun(command);
    } else {
        ZUndoStack::PushOrRun(command);
    }
}

namespace {
// Returns a path only for a picture that could be decoded. Cancelling and an unreadable file both
// give an empty string, so callers have one case to test.
QString ChoosingChooseImageFile()
{
    ZFileRequest request;
    request.mId = QStringLiteral("OpenVideoImage");
    request.mTitle = ZResourceManager::GetString(ChoosingInsertPictureText);
    QString start = ZSettings().value(QStringLiteral("ImageDocuments"), QString()).toString();
    if (start.isEmpty())
        start = ZSettings().value(QStringLiteral("DocumentsPath"), QDir::homePath()).toString();
    request.mStart = start;
    request.mFilter
        = ChoosingFilterText(ChoosingImageFilesFilterText, QString::fromLatin1(ChoosingImagePatterns))
        + QStringLiteral(";;") + ChoosingFilterText(ChoosingAllFilesFilterText, QStringLiteral("*.*"));
    const QString chosen = IUserAsker::Instance().ChooseOpenFile(request);
    if (chosen.isEmpty())
        return chosen;
    // A file that holds no picture the display can show is named, and the display keeps its own.
    QImage picture;
    // The decoded pixels are dropped here; decoding serves as the test, made before a command
    // exists, so a bad file leaves no undo entry.
    if (VNVideoPlayer::DecodePictureFile(chosen, picture))
        return chosen;
    ZAskRequest unreadable;
    unreadable.mId = QStringLiteral("PictureUnreadable");
    unreadable.mKind = ZAskKind::Warning;
    unreadable.mTitle = request.mTitle;
    unreadable.mText
        = ZResourceManager::GetString(ChoosingPictureUnreadableText).arg(QDir::toNativeSeparators(chosen));
    IUserAsker::Instance().Ask(unreadable);
    return QString();
}
} // namespace

void VNVideoPlayer::SlotOpenImageDialog()
{
    const QString fileName = ChoosingChooseImageFile();
    if (!fileName.isEmpty())
        ZUndoStack::PushOrRun(new ReplaceVideoImageCommand(
            this, fileName, ZResourceManager::GetString(ChoosingReplaceVideoUndoText)));
}

void VNVideoPlayer::SlotOpenAnalyzeImage()
{
    const QString fileName = ChoosingChooseImageFile();
    if (fileName.isEmpty())
        return;
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(ZResourceManager::GetString(ChoosingAnalyseImageText));
    ZUndoStack::PushOrRun(new ReplaceVideoImageCommand(
        this, fileName, ZResourceManager::GetString(ChoosingReplaceVideoUndoText)));
    // Tested after the picture command has been pushed, so that it sees the content widget and
    // overlay owner as that command left them. Without either, the macro holds the picture change
    // alone.
    if (CurrentContentWidget() && CurrentOverlayOwner())
        ZUndoStack::PushOrRun(new CreateAnalysisCommand(this, 0));
    if (stack)
        stack->EndMacro();
}

// A null id stands for a cancelled dialog.
QUuid VNVideoPlayer::ChooseCameraDevice(bool forSensor)
{
    // The dialog gets a pointer to this map. Being static, the map outlives the call and is shared
    // by all displays, so it must be filled anew before each dialog or it would show old uses.
    static ChooseVideoDialog::ExclusionMap uses;
    uses = CameraUses();
    ChooseVideoDialog dialog(1, Enumerator(), ZResourceManager::GetString(ChoosingChooseCameraTitleText),
        forSensor, mHostID, &uses, nullptr);
    if (IUserAsker::Instance().RunDialog(&dialog) != QDialog::Accepted)
        return QUuid();
    return dialog.SelectedDevice();
}

namespace {
// The cameras of the enumerator without the no-device entry and the movies' stand-ins.
AVDeviceList ChoosingListedCameras(ZAVDeviceEnumerator* enumerator)
{
    AVDeviceList cameras;
    // An empty list is harmless to the callers: PickCameraForDisplay counts 0 present and 0 free
    // cameras, and both Pick methods go on to the dialog.
    if (!enumerator)
        return cameras;
    for (const AVDeviceInfo& device : enumerator->GetDeviceList(DeviceType::Video, false)) {
        if (device.mStatus != DeviceStatus::NullDevice && device.GetUID() != NullDeviceUID
            && !enumerator->IsKeptApart(device.GetUID()))
            cameras.append(device);
    }
    return cameras;
}

// Placeholder entries count as gone too: they are listed, but no camera can be opened through
// them.
bool ChoosingIsGone(const AVDeviceInfo& device)
{
    return ZAVDeviceEnumerator::IsGoneStatus(device.mStatus)
        || ZAVDeviceEnumerator::IsPlaceholderStatus(device.mStatus);
}

// Present, not held by a recorder and not shown by another display.
bool ChoosingIsFree(ZAVDeviceEnumerator* enumerator, const AVDeviceInfo& device, const QUuid& hostID)
{
    if (ChoosingIsGone(device) || enumerator->IsDeviceInUse(device.GetUID(), DeviceType::Video))
        return false;
    const QMap<QUuid, QUuid> uses = VNVideoPlayer::CameraUses();
    for (auto use = uses.cbegin(); use != uses.cend(); ++use) {
        // The display's own entry in the map is passed over, so the camera it already shows still
        // counts as free for it.
        if (use.value() == device.GetUID() && use.key() != hostID)
            return false;
    }
    return true;
}

QVector<Korvel::IVideoSensor*> ChoosingHubVideoSensors()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? hub->GetVideoSensors() : QVector<Korvel::IVideoSensor*>();
}
} // namespace

// Picks without asking when exactly one camera is free. With none or several free, the dialog
// decides.
QUuid VNVideoPlayer::PickCameraForDisplay()
{
    ZAVDeviceEnumerator* enumerator = Enumerator();
    const AVDeviceList cameras = ChoosingListedCameras(enumerator);
    int gone = 0;
    QList<QUuid> free;
    for (const AVDeviceInfo& camera : cameras) {
        if (ChoosingIsGone(camera))
            ++gone;
        else if (ChoosingIsFree(enumerator, camera, mHostID))
            free.append(camera.GetUID());
    }
    // Gone cameras are taken off before the comparison. With 3 listed and 1 gone, 2 are present;
    // if the hub has 2 video sensors, each camera is taken to be a sensor already and the pick is
    // refused. The test for more than 0 keeps 0 cameras and 0 sensors from matching.
    const int present = cameras.size() - gone;
    if (present > 0 && present == ChoosingHubVideoSensors().size()) {
        ShowVideoErrorBox(ZResourceManager::GetString(ChoosingEveryCameraIsASensorText));
        return QUuid();
    }
    if (free.size() == 1)
        return free.first();
    return ChooseCameraDevice(false);
}

// newSensor tells the caller whether a sensor must be added for the returned camera. It stays
// false when the dialog is cancelled.
QUuid VNVideoPlayer::PickCameraForSensor(bool& newSensor)
{
    newSensor = false;
    ZAVDeviceEnumerator* enumerator = Enumerator();
    const AVDeviceList cameras = ChoosingListedCameras(enumerator);
    // This counts listed cameras, gone ones included, unlike the count of free ones in
    // PickCameraForDisplay. One free camera beside a gone one makes 2, so the dialog opens.
    if (cameras.size() == 1 && enumerator && ChoosingIsFree(enumerator, cameras.first(), mHostID)) {
        newSensor = true;
        return cameras.first().GetUID();
    }
    const QUuid camera = ChooseCameraDevice(true);
    if (camera.isNull())
        return camera;
    newSensor = true;
    // A camera that already belongs to a hub sensor is used through that sensor, so no second one
    // is added for it.
    for (Korvel::IVideoSensor* sensor : ChoosingHubVideoSensors()) {
        if (sensor && sensor->GetCameraID() == camera)
            newSensor = false;
    }
    return camera;
}

namespace {
QString ChoosingCameraName(ZAVDeviceEnumerator* enumerator, const QUuid& camera)
{
    return enumerator ? enumerator->GetDeviceName(camera, DeviceType::Video) : QString();
}
} // namespace

void VNVideoPlayer::SlotChooseCamera()
{
    if (CheckMediaFeaturesMissing())
        return;
    const QUuid camera = PickCameraForDisplay();
    if (camera.isNull())
        return;
    const QString name = ChoosingCameraName(Enumerator(), camera);
    // The back end is chosen once a camera is certain, and before the command that may need it
    // runs.
    ChoosePlayerBackEnd();
    ZUndoStack::PushOrRun(new ChooseCameraCommand(
        this, DisplayModeCamera, camera, ZResourceManager::GetString(ChoosingUseCameraText).arg(name)));
}

void VNVideoPlayer::SlotChooseSnapshot()
{
    if (CheckMediaFeaturesMissing())
        return;
    const QUuid camera = PickCameraForDisplay();
    if (camera.isNull())
        return;
    // A still picture needs no player. It is taken down after the camera choice, so cancelling
    // leaves the current movie alone.
    if (mPlayer) {
        DisconnectPlayerReports();
        // The handler is removed while the player still exists; otherwise the player could call
        // back into a display that has let go of it.
        if (mPlayer && mFilteredImageSubscribed) {
            mPlayer->FilteredImageRequest.RemoveHandler(
                ZTwoArgDelegate(this, &VNVideoPlayer::OnFilteredImageRequest));
            mFilteredImageSubscribed = false;
        }
        // A player owned elsewhere is merely forgotten, not released. Clearing both members
        // afterwards lets SlotOpenFileDialog create a new one.
        if (mOwnsPlayer)
            ReleaseVideoPlayer(mPlayer);
        mOwnsPlayer = false;
        mPlayer = nullptr;
    }
    const QString name = ChoosingCameraName(Enumerator(), camera);
    ZUndoStack::PushOrRun(new ChooseCameraCommand(this, DisplayModeImage, camera,
        ZResourceManager::GetString(ChoosingUseSnapshotCameraText).arg(name)));
}

void VNVideoPlayer::SlotCaptureAnalyzeImage()
{
    // Set before the command runs, so the flag is already in place when the snapshot arrives.
    mAnalyzeAfterLoading = true;
    SlotChooseSnapshot();
}

void VNVideoPlayer::SlotChooseSnapshotMeasurement()
{
    ZUndoStack::PushOrRun(new ReplaceVideoSnapshotMeasurementCommand(
        this, ZResourceManager::GetString(ChoosingSnapshotMeasurementText)));
}

void VNVideoPlayer::SlotChooseVideoSensor()
{
    if (CheckMediaFeaturesMissing())
        return;
    bool newSensor = false;
    const QUuid camera = PickCameraForSensor(newSensor);
    if (camera.isNull())
        return;
    const QString text = ZResourceManager::GetString(ChoosingUseVideoSensorText)
                             .arg(ChoosingCameraName(Enumerator(), camera));
    ChoosePlayerBackEnd();
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(text);
    // The sensor is added first because ChooseSensorCommand refers to it by its camera id. The
    // macro makes both steps one undo entry; without a stack they still run, one after the other.
    if (newSensor)
        ZUndoStack::PushOrRun(new AddVideoSensorCommand(camera, this));
    ZUndoStack::PushOrRun(new ChooseSensorCommand(this, camera, text));
    if (stack)
        stack->EndMacro();
}
