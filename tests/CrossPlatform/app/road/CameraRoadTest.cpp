// A camera run as a teacher makes one: with the live test picture as the only camera, a movie display
// from the display palette takes it as its video sensor, Record Data with the sound sensor on records
// about 3 s of sound and a movie at the camera's rate; saved, renewed and opened again the display
// shows the movie's first frame, and a step moves the replay time by one frame period.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/settings/ZSettings.h"
#include "video/backends/DecodedFrame.h"
#include "video/backends/FfmpegFrameSource.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/services/VideoBackendSettings.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"
#include "video/services/player/IVideoPlayer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>

#include <cmath>
#include <cstdlib>

using namespace OrvikVideo;

namespace {

constexpr int CameraRecordMs = 3000;
constexpr int WaitMs = 10000;
// A JPEG-coded colour keeps its bar's colour within this much per channel.
constexpr int ColourTolerance = 40;

// The top bars of the test picture, of seven equal widths over two thirds of its height: white, cyan
// and blue are three bars far apart in colour.
struct Bar
{
    int mIndex;
    QColor mColour;
};
const Bar Bars[] = { { 0, QColor(255, 255, 255) }, { 2, QColor(0, 255, 255) }, { 6, QColor(0, 0, 255) } };

QPoint BarCentre(const QSize& size, int index)
{
    return QPoint(size.width() * (2 * index + 1) / 14, size.height() / 3);
}

bool NearColour(const QColor& shown, const QColor& expected)
{
    return std::abs(shown.red() - expected.red()) <= ColourTolerance
        && std::abs(shown.green() - expected.green()) <= ColourTolerance
        && std::abs(shown.blue() - expected.blue()) <= ColourTolerance;
}

class CameraRoadTest : public RoadSoundFixture
{
protected:
    void BeforeStartUp() override
    {
        RoadSoundFixture::BeforeStartUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The test profile alone offers the test picture as a camera.
        ZSettings().setValue(VideoBackendKeys::VideoTestSource, 1);
    }
    void TearDown() override
    {
        RoadSoundFixture::TearDown();
        ZSettings().remove(VideoBackendKeys::VideoTestSource);
    }

    // The last movie display of the current page, or null.
    VNVideoPlayer* MovieDisplay() const
    {
        VNVideoPlayer* display = nullptr;
        // A new experiment's page makes its scene when it is first shown.
        WorkbookPageContentScene* scene = CurrentPage() ? CurrentPage()->GetContentScene() : nullptr;
        for (WorkbookItem* item : scene ? scene->GetItems() : QList<WorkbookItem*>()) {
            if (auto* found = qobject_cast<VNVideoPlayer*>(item->GetContentWidget()))
                display = found;
        }
        return display;
    }
    // The hub's polls run on the test clock while real time passes for the camera and the sound.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = WaitMs)
    {
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return done();
            },
            timeoutMs);
    }
    static int CountFrames(const QString& path)
    {
        FfmpegFrameSource source;
        if (MediaResults::Failed(source.Open(path)))
            return -1;
        int video = -1;
        int audio = -1;
        QUuid subtype;
        if (MediaResults::Failed(source.FindStreamIndexes(video, audio))
            || MediaResults::Failed(source.ConfigureOutputType(video, subtype)))
            return -1;
        int frames = 0;
        DecodedFrame frame;
        while (frames < 10000 && !MediaResults::Failed(source.ReadFrame(frame)) && !frame.IsEndOfStream())
            ++frames;
        return frames;
    }
    // The player's picture of the frame shown, once it has one.
    static QImage ShownFrame(IVideoPlayer& player)
    {
        QImage picture;
        const bool shown = QTest::qWaitFor(
            [&] {
                picture = player.GetFramePixmap().toImage();
                return !picture.isNull() && !player.IsFrameBlank();
            },
            WaitMs);
        return shown ? picture : QImage();
    }
    static void ExpectTestPicture(const QImage& picture, const char* when)
    {
        ASSERT_FALSE(picture.isNull()) << when << ": no frame is shown";
        for (const Bar& bar : Bars) {
            const QPoint at = BarCentre(picture.size(), bar.mIndex);
            const QColor shown = picture.pixelColor(at);
            EXPECT_TRUE(NearColour(shown, bar.mColour))
                << when << ": bar " << bar.mIndex << " at " << at.x() << "," << at.y() << " is "
                << qPrintable(shown.name());
        }
    }
};

} // namespace

TEST_F(CameraRoadTest, ACameraRunWithSoundKeepsItsMovieThroughSaveAsNewAndOpen)
{
    ZVideoServices* services = ZVideoServices::Instance();
    ASSERT_NE(services, nullptr);
    ZAVDeviceEnumerator* devices = services->GetDeviceEnumerator();
    ASSERT_NE(devices, nullptr);
    QStringList cameras;
    for (const AVDeviceInfo& device : devices->GetDeviceList(DeviceType::Video, false)) {
        if (device.mStatus != DeviceStatus::NullDevice && device.GetUID() != NullDeviceUID)
            cameras << device.mName;
    }
    ASSERT_EQ(cameras, QStringList { TestSourceName }) << "the test picture is not the only camera";

    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::VideoPlayerClass);
    ASSERT_NE(item, nullptr) << "the palette made no movie display";
    auto* display = qobject_cast<VNVideoPlayer*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    // The display's own choice of a video sensor: with one camera it takes that one.
    ASSERT_TRUE(QMetaObject::invokeMethod(display, "SlotChooseVideoSensor"));
    ASSERT_NE(display->GetRecorderSensor(), nullptr) << "the display took no video sensor";
    auto* recorder = dynamic_cast<GstVideoRecorder*>(display->GetRecorder());
    ASSERT_NE(recorder, nullptr) << "the camera is not recorded by this platform's recorder";
    ASSERT_TRUE(RunUntil([recorder] { return recorder->HasNegotiatedCaps(); })) << "the camera never ran";
    const double rate = recorder->GetNegotiatedRate();
    ASSERT_GT(rate, 0.0);
    RecordProperty("camera_rate_fps", int(std::lround(rate)));

    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn());
    ZDataMeasurement* soundMeasurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(soundMeasurement, nullptr);

    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    bar->GetViewModel()->Refresh();
    ASSERT_TRUE(record->isEnabled());
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    // 3 s of real time, and the sound of those 3 s (which comes in with the sound system's delay).
    const double soundRate = 1.0 / sound->GetSamplePeriod(true);
    const int wanted = int(soundRate * CameraRecordMs / 1000);
    QElapsedTimer recording;
    recording.start();
    const bool recorded = RunUntil(
        [&] { return recording.elapsed() >= CameraRecordMs && SamplesOf(soundMeasurement) >= wanted; },
        CameraRecordMs + WaitMs);
    const qint64 recordedMs = recording.elapsed();
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return control->IsIdle(); })) << "Stop did not stop";

    ASSERT_TRUE(recorded) << SamplesOf(soundMeasurement) << " of " << wanted << " sound samples arrived";
    RecordProperty("sound_samples", SamplesOf(soundMeasurement));
    RecordProperty("recorded_ms", int(recordedMs));
    // The movie's file is complete once its branch has ended.
    ASSERT_TRUE(RunUntil([recorder] { return !recorder->IsRecordingBranchEnding(); }))
        << "the movie's file never ended";
    // The run's movie chosen in the panel's list of the display's runs, as its row writes the choice.
    ASSERT_TRUE(RunUntil([display] { return display->AvailableFileSets().size() == 1; }))
        << "the display lists " << qPrintable(display->AvailableFileSets().join(','));
    ZListType runs = display->GetAvailableFileSetsProperty();
    runs.SetIndex(0);
    ASSERT_TRUE(display->setProperty("AvailableFileSets", QVariant::fromValue(runs)));
    QString movie;
    ASSERT_TRUE(RunUntil([&] {
        movie = display->PlaybackFileName();
        return !movie.isEmpty() && QFileInfo(movie).size() > 0;
    })) << "the run's movie is not shown; mode "
        << display->GetDisplayMode() << ", shown " << qPrintable(display->GetCurrentFileSetID().toString());
    const int frames = CountFrames(movie);
    RecordProperty("movie_frames", frames);
    // The press to the stop lasted the 3 s and the sound's delay behind them.
    const double expected = rate * double(recordedMs) / 1000.0;
    EXPECT_NEAR(frames, expected, 0.1 * expected) << qPrintable(movie);
    IVideoPlayer* player = display->GetPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(RunUntil([player] { return player->IsReady(); })) << "the movie is not shown";
    const QImage first = ShownFrame(*player);
    ExpectTestPicture(first, "recorded");

    const QString saved = mFolder.filePath(QStringLiteral("Camera.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    NewThroughTheFileMenu();
    EXPECT_EQ(MovieDisplay(), nullptr);
    OpenThroughTheFileMenu(saved);
    VNVideoPlayer* reopened = MovieDisplay();
    ASSERT_NE(reopened, nullptr) << "the movie display did not come back";
    ASSERT_TRUE(RunUntil([reopened] { return reopened->GetPlayer() && reopened->GetPlayer()->IsReady(); }))
        << "the reopened display shows no movie";
    IVideoPlayer* replay = reopened->GetPlayer();
    const QImage shown = ShownFrame(*replay);
    ExpectTestPicture(shown, "reopened");
    ASSERT_EQ(shown.size(), first.size());
    for (const Bar& bar : Bars) {
        const QPoint at = BarCentre(shown.size(), bar.mIndex);
        EXPECT_TRUE(NearColour(shown.pixelColor(at), first.pixelColor(at))) << "bar " << bar.mIndex;
    }

    const double before = replay->GetDataTime();
    ASSERT_TRUE(QMetaObject::invokeMethod(reopened, "SlotNextFrameClicked"));
    EXPECT_TRUE(RunUntil([&] { return replay->GetDataTime() != before; })) << "the step did not move";
    EXPECT_NEAR(replay->GetDataTime() - before, 1.0 / rate, 1e-3);
}
