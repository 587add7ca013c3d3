#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/movie/IVideoDisplayAdapter.h"
#include "CrossPlatform/movie/IVideoDisplayAdapterFactory.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorRemovedEventArgs.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/video/FakeVideoSensor.h"
#include "tests/support/video/ScriptedVideoServices.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZAVDeviceAddRemoveEventArgs.h"
#include "video/services/ZSnapshot.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/player/NullVideoPlayer.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QGraphicsScene>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

using namespace OrvikVideo;

namespace {

// The display with its state in reach of the tests, as its subclasses reach it.
class ProbePlayer : public VNVideoPlayer
{
public:
    using VNVideoPlayer::mAnalysedFileSets;
    using VNVideoPlayer::mAnalysisOverlays;
    using VNVideoPlayer::mEntryButtonID;
    using VNVideoPlayer::mPlayer;
    using VNVideoPlayer::mSnapshotImage;
    using VNVideoPlayer::VNVideoPlayer;
};

// A camera's video sensor whose camera id the test sets.
class CameraSensor : public FakeVideoSensor
{
public:
    // The answers come straight from the public fields below, so a test can change what the sensor
    // reports between two calls of the display.
    QUuid GetCameraID() override { return mCamera; }
    IVideoRecorder* GetRecorder() override { return mRecorder; }
    bool HasPreExistingRecorder() override { return mPreExisting; }
    QUuid mCamera;
    // Null by default: such a sensor brings no recorder, and giving it to a display adds no use to
    // count.
    IVideoRecorder* mRecorder = nullptr;
    // When true, the display takes no use of its own for this sensor's recorder; when false it
    // takes one, which it gives back when the sensor is replaced.
    bool mPreExisting = false;
};

// The movies of a video sensor: as many file sets as the test says, none of them real.
class CountedVideoSource : public ZData::IVideoFileDataSource
{
public:
    void SetMeasurementName(const QString&) override { }
    void GetAllDataSets(QList<ZData::IDataInfo*>&) override { }
    // Links the source to its sensor. A display given only the source can still find the sensor's
    // camera this way, without a sensor argument to SetRecorder.
    Korvel::IVideoSensor* GetVideoSensor() const override { return mSensor; }
    Korvel::IVideoMeasurement* GetVideoMeasurement() const override { return nullptr; }
    ZData::IVideoFileDataSource* AsVideoFileDataSource() override { return this; }
    ZData::IVideoSnapshotDataSource* AsVideoSnapshotDataSource() override { return nullptr; }
    ZData::IDataSource* GetVideoDataSourceInterface() override { return nullptr; }
    void CreateFileSet(const QUuid&, int32_t) override { }
    void DeleteFileSet(const QUuid&, bool) override { }
    void UndeleteFileSet(const QUuid&) override { }
    bool GetFileSourceFlag() const override { return false; }
    bool GetFileName(const QUuid&, QString&) override { return false; }
    // Null for each id even when the count below is above zero, so this source suits only code
    // that asks how many runs there are, not code that opens one.
    ZFileSet* GetFileSet(const QUuid&) override { return nullptr; }
    int32_t GetFileSetCount() const override { return mFileSets; }

    Korvel::IVideoSensor* mSensor = nullptr;
    int32_t mFileSets = 0;
};

// A property-panel object that notes what the display asks of it, as "<name> <request>".
class NotingAdapter : public QObject, public IVideoDisplayAdapter
{
public:
    // Keeps a reference to the list, not a copy. The list must outlive the adapter, because the
    // destructor writes to it as well.
    NotingAdapter(const QString& name, QStringList& notes)
        : mName(name)
        , mNotes(notes)
    {
        setObjectName(name);
    }
    // The last note of an adapter. It shows when the display destroys the object in relation to
    // its other calls.
    ~NotingAdapter() override { Note(QStringLiteral("gone")); }
    QObject* AsObject() override { return this; }
    // The two forms are noted differently, so a test can tell a refresh that also renews the
    // metadata from one of the values alone.
    void Refresh(bool updateMeta) override
    {
        Note(updateMeta ? QStringLiteral("refresh meta") : QStringLiteral("refresh"));
    }
    void SetRecorder(IVideoRecorder* recorder) override
    {
        Note(recorder ? QStringLiteral("recorder") : QStringLiteral("no recorder"));
    }
    void RefreshFromRecorder() override { Note(QStringLiteral("from recorder")); }
    void ConnectRecorder() override { Note(QStringLiteral("connect")); }
    void DisconnectRecorder() override { Note(QStringLiteral("disconnect")); }
    void OnFrameSizeChanged() override { Note(QStringLiteral("frame size")); }
    void OnFrameRateChanged() override { Note(QStringLiteral("frame rate")); }

private:
    // Builds the text the tests compare: the adapter named "camera" asked for "frame size" gives
    // "camera frame size".
    void Note(const QString& request) { mNotes << mName + QLatin1Char(' ') + request; }

    QString mName;
    QStringList& mNotes;
};

// Makes the adapters and owns the one list they all write to. Creation is noted before the adapter
// exists, so "recorder made" comes ahead of the first "camera ..." note. The factory has to
// outlive the adapters it made.
class NotingAdapterFactory : public IVideoDisplayAdapterFactory
{
public:
    std::unique_ptr<IVideoDisplayAdapter> MakeCommonAdapter(VNVideoPlayer&) override
    {
        mNotes << QStringLiteral("common made");
        return std::make_unique<NotingAdapter>(QStringLiteral("common"), mNotes);
    }
    std::unique_ptr<IVideoDisplayAdapter> MakeRecorderAdapter(IVideoRecorder&, VNVideoPlayer&) override
    {
        mNotes << QStringLiteral("recorder made");
        return std::make_unique<NotingAdapter>(QStringLiteral("camera"), mNotes);
    }

    QStringList mNotes;
};

// Flattens the pairs into names in their given order. A pair whose flag is false gets a suffix:
// ("camera", false) becomes "camera (off)", so one list comparison checks the order and the flags
// together.
QStringList NamesOf(const QList<QPair<QObject*, bool>>& objects)
{
    QStringList names;
    for (const auto& [object, flag] : objects)
        names << object->objectName() + (flag ? QString() : QStringLiteral(" (off)"));
    return names;
}

// The hub over the starter catalog with scripted video services: cameras "Camera" and "Second",
// scripted recorders; displays in a scene offscreen.
class VNVideoPlayerTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be looked up here before going on with a half-built fixture.
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The expected labels, such as "Open a movie", are the English ones, so the texts are
        // loaded before a display is built.
        ASSERT_TRUE(LoadEnglishMovieTexts());
        mVideo = std::make_unique<ScriptedVideoServices>(
            QStringList { QStringLiteral("Camera"), QStringLiteral("Second") });
        // Done before a test asks for a camera's id by name.
        mVideo->Devices().EnumerateDevices(false);
        mHub = &CreateHardware();
        // The hub gets a plain pointer while the fixture keeps the ownership, so the services have
        // to stay alive until the hub is finished with them.
        mHub->SetVideoServices(&mVideo->Services());
    }
    // The order matters: displays give back their recorder uses to the services when they go, so
    // they are deleted first, and the services are destroyed last, after the base has torn down. A
    // display that a test deleted itself has left a null QPointer, and deleting null does nothing.
    void TearDown() override
    {
        for (QPointer<ProbePlayer>& display : mDisplays)
            delete display.data();
        mDisplays.clear();
        StarterCatalogFixture::TearDown();
        mVideo.reset();
    }

    // Each display gets a fresh host id, because camera uses are kept by host: two displays on one
    // camera then have two separate entries. The display is also listed for TearDown, so a test
    // need not delete it, but may.
    ProbePlayer* NewDisplay(int type = VNVideoPlayer::MovieDisplay)
    {
        auto* display = new ProbePlayer(nullptr, type);
        mScene.addItem(display);
        display->setGeometry(0, 0, 480, 320);
        display->SetHostID(QUuid::createUuid());
        mDisplays.append(display);
        return display;
    }
    QUuid Camera(const QString& name = QStringLiteral("Camera"))
    {
        return mVideo->Devices().IdOf(DeviceType::Video, name);
    }
    // A new shared recorder of the camera, with no use of the test's left.
    ScriptedCameraRecorder* BindCamera(VNVideoPlayer* display, IVideoRecorder* recorder = nullptr,
        Korvel::IVideoSensor* sensor = nullptr, ZData::IVideoDataSource* source = nullptr)
    {
        // A recorder made here starts with the creator's use. The display takes its own use in
        // SetRecorder, and only then is the creator's released, which leaves a count of 1.
        // Releasing first would drop the last use and the recorder with it. A recorder passed in
        // by the caller keeps the caller's uses as they were.
        const bool made = !recorder;
        if (made)
            recorder = mVideo->Services().CreateVideoRecorder(nullptr);
        display->SetRecorder(recorder, Camera(), NullDeviceUID, QUuid(), sensor, source);
        if (made)
            mVideo->Services().ReleaseVideoRecorder(recorder);
        // Null if the recorder is not a scripted one, which is why callers check the result before
        // reading its call log.
        return dynamic_cast<ScriptedCameraRecorder*>(recorder);
    }
    // The count can only be read by retaining: with two displays on a recorder, retaining gives 3,
    // less 1 is 2, and the release puts it back. The recorder must still have a use when this is
    // called, or the release here would be its last.
    int UseCount(IVideoRecorder* recorder)
    {
        const int count = mVideo->Services().RetainVideoRecorder(recorder) - 1;
        mVideo->Services().ReleaseVideoRecorder(recorder);
        return count;
    }

    std::unique_ptr<ScriptedVideoServices> mVideo;
    // Borrowed from the base fixture, which returned it by reference; it is not deleted here.
    OrvikHardware* mHub = nullptr;
    QGraphicsScene mScene;
    // QPointer, so that a display deleted within a test turns null here instead of being deleted
    // twice.
    QList<QPointer<ProbePlayer>> mDisplays;
};

// Lists the page's direct children that are text buttons as "name: text" and passes over other
// items. A button without an icon gets " (no icon)" added, so the plain strings a test expects
// also require that the icon was found.
QStringList ButtonsOf(QGraphicsWidget* page)
{
    QStringList buttons;
    for (QGraphicsItem* item : page->childItems()) {
        if (auto* button = dynamic_cast<ZTextButton*>(item)) {
            buttons << button->objectName() + QStringLiteral(": ") + button->GetText()
                    + (button->GetIcon().isNull() ? QStringLiteral(" (no icon)") : QString());
        }
    }
    return buttons;
}

TEST_F(VNVideoPlayerTest, ANewMovieDisplayOffersItsThreeChoices)
{
    ProbePlayer* display = NewDisplay();
    EXPECT_EQ(display->CurrentPageIndex(), 0);
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeNone);
    EXPECT_EQ(display->GetPlayer(), nullptr);
    EXPECT_EQ(display->GetRecorder(), nullptr);
    EXPECT_EQ(display->GetRecorderSensor(), nullptr);
    EXPECT_EQ(display->GetVideoDataSource(), nullptr);
    EXPECT_EQ(display->toolTip(), QStringLiteral("Movie"));
    const QStringList pages { QStringLiteral("Options Widget"), QStringLiteral("Player Widget"),
        QStringLiteral("Recorder Widget"), QStringLiteral("Snapshot Widget"),
        QStringLiteral("Loading Widget") };
    for (int index = 0; index < pages.size(); ++index)
        EXPECT_EQ(display->GetPage(index)->objectName(), pages[index]);
    // The pages are numbered 0 to 4, so 5 is the first index past the end and gives null.
    EXPECT_EQ(display->GetPage(5), nullptr);
    EXPECT_EQ(ButtonsOf(display->GetPage(0)),
        (QStringList { QStringLiteral("Video_Player_Open_File_Label: Open a movie"),
            QStringLiteral("Explanatory_Recorder_Label: Use a camera"),
            QStringLiteral("Data_Recorder_Label: Video sensor data") }));

    // The analysis display builds its own choices after the base.
    ProbePlayer* analysis = NewDisplay(VNVideoPlayer::VideoAnalysisDisplay);
    EXPECT_TRUE(ButtonsOf(analysis->GetPage(0)).isEmpty());
    EXPECT_TRUE(analysis->toolTip().isEmpty());
    EXPECT_EQ(analysis->GetDisplayMode(), VNVideoPlayer::DisplayModeNone);
}

TEST_F(VNVideoPlayerTest, TheClassNameFactoryMakesAMovieDisplay)
{
    // The creator has to be registered before the registry can make a display from its class name.
    RegisterDisplays();
    // Nothing has a parent's claim on the new object, so the unique_ptr owns it and deletes it
    // through QObject.
    std::unique_ptr<QObject> made(
        NamedCreatorRegistry::Instance().Create(DisplayClassNames::VideoPlayerClass));
    auto* display = qobject_cast<VNVideoPlayer*>(made.get());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetDisplayType(), VNVideoPlayer::MovieDisplay);
    EXPECT_EQ(display->parentItem(), nullptr);
    EXPECT_NE(dynamic_cast<IEmbeddableContent*>(made.get()), nullptr);
}

TEST_F(VNVideoPlayerTest, OnlyAnotherValidPageChangesThePageAndPageZeroClearsTheMode)
{
    ProbePlayer* display = NewDisplay();
    display->SetDisplayMode(VNVideoPlayer::DisplayModeCamera);
    // 5, -1 and -7 are out of range and 0 is the page already shown. None of them counts as a
    // change, so the camera mode stays, even for page 0, which clears the mode when it is reached
    // from another page.
    for (int index : { 5, -1, 0, -7 }) {
        display->ShowPage(index, true);
        EXPECT_EQ(display->CurrentPageIndex(), 0) << index;
        EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeCamera) << index;
    }
    display->ShowPage(2, true);
    EXPECT_EQ(display->CurrentPageIndex(), 2);
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeCamera);
    // Coming from page 2 this is a real change to page 0, and so the mode is cleared.
    display->ShowPage(0, false);
    EXPECT_EQ(display->CurrentPageIndex(), 0);
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeNone);
}

TEST_F(VNVideoPlayerTest, TheModeFollowsThePlayerTheImageAndTheSensorCamera)
{
    ProbePlayer* display = NewDisplay();
    EXPECT_EQ(display->UpdateDisplayMode(), VNVideoPlayer::DisplayModeNone);
    NullVideoPlayer player;
    // The player lives on the stack and dies before TearDown deletes the display, so the pointer
    // is set back to null further down.
    display->mPlayer = &player;
    EXPECT_EQ(display->UpdateDisplayMode(), VNVideoPlayer::DisplayModeVideo);
    // The image is set while the player is still there, which shows that the image wins over the
    // player.
    display->mSnapshotImage = new ZSnapshot(QImage(8, 8, QImage::Format_RGB32));
    EXPECT_EQ(display->UpdateDisplayMode(), VNVideoPlayer::DisplayModeImage);
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeImage);
    delete display->mSnapshotImage;
    display->mSnapshotImage = nullptr;
    display->mPlayer = nullptr;

    // A video sensor's camera: live while listed; its runs, or the player, once unplugged.
    CameraSensor sensor;
    sensor.mCamera = Camera();
    CountedVideoSource source;
    source.mSensor = &sensor;
    // The sensor argument is null: the display must reach the sensor through the data source to
    // arrive at the sensor camera mode.
    ScriptedCameraRecorder* recorder = BindCamera(display, nullptr, nullptr, &source);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeSensorCamera);
    // Read while the camera is still listed, since the unplug below needs the string.
    const QString deviceString = mVideo->Devices().GetDeviceString(Camera(), DeviceType::Video);
    ASSERT_TRUE(mVideo->Devices().Unplug(DeviceType::Video, deviceString));
    EXPECT_TRUE(display->IsSensorCameraDisconnected());
    // With the camera unplugged the number of file sets decides: 0 gives the video mode, and 1,
    // set on the next line, gives the recorded runs.
    EXPECT_EQ(display->UpdateDisplayMode(), VNVideoPlayer::DisplayModeVideo);
    source.mFileSets = 1;
    EXPECT_EQ(display->UpdateDisplayMode(), VNVideoPlayer::DisplayModeRecordedRuns);
    // Unbinds the source, and through it the sensor, while both locals still exist; the display
    // itself lives on until TearDown.
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    EXPECT_EQ(display->GetVideoDataSource(), nullptr);
}

TEST_F(VNVideoPlayerTest, ASharedCameraKeepsPreviewingWhenOneDisplayGoes)
{
    ProbePlayer* first = NewDisplay();
    ScriptedCameraRecorder* recorder = BindCamera(first);
    ASSERT_NE(recorder, nullptr);
    // Turns null when the recorder is deleted, so the test can ask whether it still exists without
    // touching freed memory.
    QPointer<ScriptedCameraRecorder> guard(recorder);
    EXPECT_EQ(first->GetDisplayMode(), VNVideoPlayer::DisplayModeCamera);
    EXPECT_EQ(UseCount(recorder), 1);
    ASSERT_NE(first->GetRecorderVideoWidget(), nullptr);
    EXPECT_EQ(recorder->GetVideoWindow(), first->GetRecorderVideoWidget());
    recorder->Preview();
    first->UpdateCurrentPage();
    EXPECT_EQ(first->CurrentPageIndex(), 2);

    ProbePlayer* second = NewDisplay();
    BindCamera(second, recorder);
    EXPECT_EQ(UseCount(recorder), 2);
    // The same recorder again takes no second use.
    BindCamera(second, recorder);
    EXPECT_EQ(UseCount(recorder), 2);
    EXPECT_EQ(VNVideoPlayer::CameraUses().value(first->GetHostID()), Camera());
    EXPECT_EQ(VNVideoPlayer::CameraUses().value(second->GetHostID()), Camera());

    // Empties the log so that it holds only the calls made by the deletion below.
    recorder->mCalls.clear();
    // Copied beforehand, as the display cannot be asked for its id once it is deleted.
    const QUuid firstHost = first->GetHostID();
    delete first;
    ASSERT_FALSE(guard.isNull());
    EXPECT_FALSE(recorder->mCalls.contains(QStringLiteral("Stop")))
        << recorder->mCalls.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(recorder->mReleaseCount, 0);
    EXPECT_EQ(recorder->GetState(), MediaRecorderState::Preview);
    // The recorder draws into one window at a time, so the remaining display's widget must be in
    // place once the first display is gone.
    EXPECT_EQ(recorder->GetVideoWindow(), second->GetRecorderVideoWidget());
    EXPECT_EQ(UseCount(recorder), 1);
    EXPECT_FALSE(VNVideoPlayer::CameraUses().contains(firstHost));
    EXPECT_EQ(VNVideoPlayer::CameraUses().value(second->GetHostID()), Camera());

    // The last display stops the camera and gives its devices back; the recorder goes with its use.
    const QUuid secondHost = second->GetHostID();
    // This gives back the last use, so the count falls from 1 to 0 and the recorder is deleted,
    // which the guard shows.
    second->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(VNVideoPlayer::CameraUses().contains(secondHost));
    EXPECT_EQ(second->GetRecorderVideoWidget(), nullptr);
}

TEST_F(VNVideoPlayerTest, APreviewStaysOnTheRecorderPageAndAStoppedCameraStartsItsPreview)
{
    ProbePlayer* display = NewDisplay();
    ScriptedCameraRecorder* recorder = BindCamera(display);
    ASSERT_NE(recorder, nullptr);
    recorder->Preview();
    // Cleared after the preview started, so an empty log below means that choosing the page did
    // not restart a running camera.
    recorder->mCalls.clear();
    display->UpdateCurrentPage();
    EXPECT_EQ(display->CurrentPageIndex(), 2);
    EXPECT_TRUE(recorder->mCalls.isEmpty()) << recorder->mCalls.join(QLatin1Char(' ')).toStdString();

    // Back on the options page the camera stopped; the page choice shows it again.
    display->ShowPage(0, true);
    EXPECT_EQ(recorder->mCalls, QStringList { QStringLiteral("Stop") });
    display->UpdateCurrentPage();
    EXPECT_EQ(display->CurrentPageIndex(), 2);
    // Guards the next line, since last() must not be called on an empty list. Only the last call
    // is fixed; others may come before it.
    ASSERT_FALSE(recorder->mCalls.isEmpty());
    EXPECT_EQ(recorder->mCalls.last(), QStringLiteral("Preview"));
    EXPECT_EQ(recorder->GetState(), MediaRecorderState::Preview);
}

TEST_F(VNVideoPlayerTest, ASensorsRecorderIsCountedOnceUnlessTheSensorCountsItItself)
{
    // The test keeps this use through both rounds, so 1 in the checks below means that the display
    // holds nothing.
    IVideoRecorder* recorder = mVideo->Services().CreateVideoRecorder(nullptr);
    ASSERT_NE(recorder, nullptr);
    for (const bool preExisting : { false, true }) {
        ProbePlayer* display = NewDisplay();
        CameraSensor sensor;
        sensor.mCamera = Camera();
        sensor.mRecorder = recorder;
        sensor.mPreExisting = preExisting;
        BindCamera(display, recorder, &sensor);
        EXPECT_EQ(display->GetRecorderSensor(), &sensor);
        // The recorder arrives twice, as the argument and as the sensor's own, yet adds at most
        // one use: 1 of the test's plus 1 makes 2. With a recorder the sensor counts itself, only
        // the test's 1 remains.
        EXPECT_EQ(UseCount(recorder), preExisting ? 1 : 2) << preExisting;
        // Another sensor of no recorder gives back what the first took.
        CameraSensor other;
        display->SetRecorderSensor(&other);
        EXPECT_EQ(UseCount(recorder), 1) << preExisting;
        // Detaches the second sensor before it goes out of scope at the end of the round.
        display->SetRecorderSensor(nullptr);
        EXPECT_EQ(UseCount(recorder), 1) << preExisting;
        delete display;
        EXPECT_EQ(UseCount(recorder), 1) << preExisting;
    }
    mVideo->Services().ReleaseVideoRecorder(recorder);
}

TEST_F(VNVideoPlayerTest, AMementoHoldsItsRecorderUntilItGoes)
{
    ProbePlayer* display = NewDisplay();
    // Watches the recorder without holding a use, so it does not change the counts below.
    QPointer<ScriptedCameraRecorder> recorder(BindCamera(display));
    ASSERT_FALSE(recorder.isNull());
    std::unique_ptr<VideoPlayerMemento> memento(display->CreateMemento());
    EXPECT_EQ(memento->GetRecorder(), recorder.data());
    EXPECT_EQ(memento->mPage, 0);
    EXPECT_EQ(memento->mDisplayMode, VNVideoPlayer::DisplayModeCamera);
    // One use for the display and one for the memento. Unbinding the display leaves 1, and
    // destroying the memento takes the last one and the recorder with it.
    EXPECT_EQ(UseCount(recorder), 2);
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    ASSERT_FALSE(recorder.isNull());
    EXPECT_EQ(UseCount(recorder), 1);
    memento.reset();
    EXPECT_TRUE(recorder.isNull());
}

TEST_F(VNVideoPlayerTest, OverlaysOfARemovedSensorWaitForItsReturn)
{
    ProbePlayer* display = NewDisplay();
    CameraSensor gone;
    CameraSensor staying;
    // Sets up an analysis as the display keeps it, without opening a movie: an inactive overlay
    // under its file set id, and the id in the list of analysed sets. The sensor in the video info
    // is what ties the overlay to a removal. The returned QPointer shows later whether the overlay
    // was deleted.
    const auto overlayOf = [&](CameraSensor& sensor, const QUuid& fileSet) {
        auto* overlay = new ZVideoOverlay(display);
        VideoInfo info;
        info.mFrameSize = QSize(320, 240);
        info.mVideoSensor = &sensor;
        overlay->SetVideoInfo(info);
        overlay->SetOverlayState(OverlayState::Inactive);
        display->mAnalysisOverlays[fileSet] = overlay;
        display->mAnalysedFileSets.push_back(fileSet);
        return QPointer<ZVideoOverlay>(overlay);
    };
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    QPointer<ZVideoOverlay> firstOverlay = overlayOf(gone, first);
    QPointer<ZVideoOverlay> secondOverlay = overlayOf(gone, second);
    overlayOf(staying, other);
    display->SelectFileSet(first);

    // The flag true marks a removal the sensor may return from: its two overlays move to the
    // dormant ones and stay alive, and of three active ones only the other sensor's is left.
    Korvel::VideoSensorRemovedEventArgs removed(&gone, true);
    mHub->OnVideoSensorRemoved.Raise(*mHub, removed);
    EXPECT_EQ(display->AnalysisOverlays().size(), 1u);
    EXPECT_EQ(display->AnalysisOverlays().count(other), 1u);
    ASSERT_EQ(display->DormantOverlays().size(), 2u);
    ASSERT_FALSE(firstOverlay.isNull());
    EXPECT_EQ(firstOverlay->GetOverlayState(), OverlayState::Recycled);
    EXPECT_TRUE(display->GetCurrentFileSetID().isNull()) << "the shown file set went with its sensor";

    Korvel::VideoSensorEventArgs back(&gone);
    mHub->OnVideoSensorRestored.Raise(*mHub, back);
    EXPECT_TRUE(display->DormantOverlays().empty());
    EXPECT_EQ(display->AnalysisOverlays().size(), 3u);
    EXPECT_EQ(firstOverlay->GetOverlayState(), OverlayState::Inactive);
    EXPECT_EQ(secondOverlay->GetOverlayState(), OverlayState::Inactive);
    // The ids are random, so the expected one is worked out here: of the two restored file sets,
    // the one with the greater id is current at the end.
    const QUuid lastRestored = first < second ? second : first;
    EXPECT_EQ(display->GetCurrentFileSetID(), lastRestored);

    // Removed for good, the sensor's analyses go.
    Korvel::VideoSensorRemovedEventArgs forGood(&gone, false);
    mHub->OnVideoSensorRemoved.Raise(*mHub, forGood);
    EXPECT_TRUE(firstOverlay.isNull());
    EXPECT_TRUE(secondOverlay.isNull());
    EXPECT_TRUE(display->DormantOverlays().empty());
    EXPECT_EQ(display->mAnalysedFileSets, std::vector<QUuid> { other });
}

TEST_F(VNVideoPlayerTest, EventsAndIdsTheDisplayNeverSawChangeNothing)
{
    ProbePlayer* display = NewDisplay();
    ScriptedCameraRecorder* recorder = BindCamera(display);
    ASSERT_NE(recorder, nullptr);
    CameraSensor known;
    CameraSensor stranger;
    auto* overlay = new ZVideoOverlay(display);
    VideoInfo info;
    info.mFrameSize = QSize(320, 240);
    info.mVideoSensor = &known;
    overlay->SetVideoInfo(info);
    const QUuid fileSet = QUuid::createUuid();
    display->mAnalysisOverlays[fileSet] = overlay;
    // Set aside once, so that a second removal meets a sensor already gone.
    Korvel::VideoSensorRemovedEventArgs knownRemoved(&known, true);
    mHub->OnVideoSensorRemoved.Raise(*mHub, knownRemoved);
    ASSERT_EQ(display->DormantOverlays().size(), 1u);

    // Gathers what could change into a list of strings, so that one comparison covers it all and a
    // failure prints the differing values. Reading the use count retains and releases once, which
    // leaves it as it was.
    const auto state = [&] {
        return QStringList { QString::number(display->GetDisplayMode()),
            QString::number(display->CurrentPageIndex()), QString::number(display->AnalysisOverlays().size()),
            QString::number(display->DormantOverlays().size()), QString::number(UseCount(recorder)),
            display->GetCurrentFileSetID().toString(), QString::number(VNVideoPlayer::CameraUses().size()),
            display->toolTip() };
    };
    // Taken after the first removal, so the one dormant overlay belongs to the expected state.
    const QStringList before = state();
    const QUuid host = QUuid::createUuid();
    // The cases run in this order on the same display and are each compared with the one starting
    // state, so a change left behind by one case would show in the following ones too.
    const std::pair<const char*, std::function<void()>> cases[] = {
        { "a sensor removed twice",
            [&] {
                Korvel::VideoSensorRemovedEventArgs again(&known, true);
                mHub->OnVideoSensorRemoved.Raise(*mHub, again);
            } },
        { "a sensor never seen removed",
            [&] {
                Korvel::VideoSensorRemovedEventArgs args(&stranger, true);
                mHub->OnVideoSensorRemoved.Raise(*mHub, args);
            } },
        { "a sensor never seen added",
            [&] {
                Korvel::VideoSensorEventArgs args(&stranger);
                mHub->OnVideoSensorRestored.Raise(*mHub, args);
            } },
        { "a removal without sensor",
            [&] {
                Korvel::VideoSensorRemovedEventArgs args(nullptr, true);
                mHub->OnVideoSensorRemoved.Raise(*mHub, args);
            } },
        { "an arrival without sensor",
            [&] {
                Korvel::VideoSensorEventArgs args(nullptr);
                mHub->OnVideoSensorRestored.Raise(*mHub, args);
            } },
        { "the enumerator's news of a camera never seen",
            [&] {
                ZAVDeviceAddRemoveEventArgs args(QUuid::createUuid(), DeviceType::Video);
                mVideo->Devices().DeviceAdded.Raise(mVideo->Devices(), args);
                mVideo->Devices().DeviceRemoved.Raise(mVideo->Devices(), args);
            } },
        { "a frame size of 0 by 0 and a rate of nothing",
            [&] {
                emit recorder->NotifyFrameSizeChanged(QSize(0, 0));
                emit recorder->NotifyFrameRateChanged(ZFrameRate());
            } },
        { "camera uses of no camera",
            [&] {
                // Three ids that stand for no particular camera; registering them for a host must
                // add no entry.
                for (const QUuid& camera : { QUuid(), NullDeviceUID, DefaultDeviceUID })
                    VNVideoPlayer::RegisterCameraUse(host, camera);
                // The display uses "Camera", not "Second". Its entry must stay, because the camera
                // given does not match the one registered.
                VNVideoPlayer::UnregisterCameraUse(display->GetHostID(), Camera(QStringLiteral("Second")));
                // The reverse of the loop above: a real camera, but a null host.
                VNVideoPlayer::RegisterCameraUse(QUuid(), Camera());
            } },
        { "the restore of a file set never set aside",
            [&] { display->RestoreAnalysis(QUuid::createUuid()); } },
        { "setting aside a file set without analysis",
            [&] { display->SetAnalysisAside(QUuid::createUuid(), true); } },
    };
    for (const auto& [name, run] : cases) {
        run();
        EXPECT_EQ(state(), before) << name;
    }
    // The last id is a fresh one that no sensor has; like the three special ids it must give null.
    for (const QUuid& camera : { QUuid(), NullDeviceUID, DefaultDeviceUID, QUuid::createUuid() })
        EXPECT_EQ(display->FindVideoSensor(camera), nullptr) << camera.toString().toStdString();
}

TEST_F(VNVideoPlayerTest, ThePanelObjectsComeFromTheInstalledFactoryAndFollowTheRecorder)
{
    // Made before a factory is installed, so it has no adapters and lists only its own "Movie"
    // object, even once a recorder is bound.
    ProbePlayer* bare = NewDisplay();
    QList<QPair<QObject*, bool>> objects;
    bare->GetPropertyObjects(objects);
    EXPECT_EQ(NamesOf(objects), QStringList { QStringLiteral("Movie") });
    ScriptedCameraRecorder* bareRecorder = BindCamera(bare);
    objects.clear();
    bare->GetPropertyObjects(objects);
    EXPECT_EQ(NamesOf(objects).size(), 1) << "no factory, no recorder settings";

    NotingAdapterFactory factory;
    IVideoDisplayAdapterFactory::Install(&factory);
    // A unique_ptr used as a scope guard: its deleter ignores the pointer and uninstalls the
    // factory, also when an assertion leaves the test early. The address of the factory serves
    // because a deleter does not run for null. Declared after the factory, the guard goes first.
    const std::unique_ptr<void, void (*)(void*)> uninstall(
        &factory, [](void*) { IVideoDisplayAdapterFactory::Install(nullptr); });
    ProbePlayer* display = NewDisplay();
    EXPECT_EQ(factory.mNotes, QStringList { QStringLiteral("common made") });
    factory.mNotes.clear();
    // Binds the recorder the bare display already uses, so the two displays share it from here on.
    ScriptedCameraRecorder* recorder = BindCamera(display, bareRecorder);
    ASSERT_NE(recorder, nullptr);
    // The order is part of the check: the new adapter gets its recorder and reads from it before
    // it is refreshed, and the common adapter renews its metadata in between.
    EXPECT_EQ(factory.mNotes,
        (QStringList { QStringLiteral("recorder made"), QStringLiteral("camera recorder"),
            QStringLiteral("camera from recorder"), QStringLiteral("common refresh meta"),
            QStringLiteral("camera refresh") }));
    objects.clear();
    display->GetPropertyObjects(objects);
    EXPECT_EQ(NamesOf(objects),
        (QStringList { QStringLiteral("common"), QStringLiteral("Movie"), QStringLiteral("camera") }));

    factory.mNotes.clear();
    // Only the recorder's adapter is told of a new frame size; the common one stays silent.
    emit recorder->NotifyFrameSizeChanged(QSize(640, 480));
    EXPECT_EQ(factory.mNotes, QStringList { QStringLiteral("camera frame size") });
    factory.mNotes.clear();
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    // The adapter is disconnected while it still has its recorder, then loses it, and only then is
    // destroyed. The common adapter is refreshed after that.
    EXPECT_EQ(factory.mNotes,
        (QStringList { QStringLiteral("camera disconnect"), QStringLiteral("camera no recorder"),
            QStringLiteral("camera gone"), QStringLiteral("common refresh meta") }));
    factory.mNotes.clear();
    // Deleted here and not left to TearDown, because the common adapter writes its last note into
    // the factory's list, and the factory ends with this test.
    delete display;
    EXPECT_EQ(factory.mNotes, QStringList { QStringLiteral("common gone") });
}

TEST_F(VNVideoPlayerTest, AQuickStartMovieShowsTheLoadingPage)
{
    ProbePlayer* display = NewDisplay();
    // Without an entry button id the display stays on the options page; the id set below is the
    // only difference that leads to page 4.
    display->UpdateCurrentPage();
    EXPECT_EQ(display->CurrentPageIndex(), 0);
    display->mEntryButtonID = VNVideoPlayer::LoadingEntryButtonID;
    display->UpdateCurrentPage();
    EXPECT_EQ(display->CurrentPageIndex(), 4);
    QStringList texts;
    for (QGraphicsItem* item : display->GetPage(4)->childItems()) {
        // Collects the text elements and passes over the page's other children, so the check holds
        // whatever else the page shows.
        if (auto* label = dynamic_cast<ZTextElement*>(item))
            texts << label->GetText();
    }
    EXPECT_EQ(texts, QStringList { QStringLiteral("Please wait...") });
}

} // namespace
