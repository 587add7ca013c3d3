// A take of the display's own camera as a teacher makes one: a movie display from the palette, "Use a
// camera", the red button twice and "Finish recording and show the movie": the display shows the new
// movie, ready to play, and plays it to its end.
#include "tests/CrossPlatform/app/road/RoadCameraFixture.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QFileInfo>
#include <QToolButton>

using namespace OrvikVideo;

namespace {

constexpr int TakeMs = 1500;
constexpr int RecordTipText = 10227;
constexpr int FinishTipText = 10230;
constexpr int UseCameraText = 10223;
constexpr int VideoSensorDataText = 10224;
constexpr int PlayTipText = 10252;

class CameraRecordingRoadTest : public RoadCameraFixture
{
};

} // namespace

TEST_F(CameraRecordingRoadTest, FinishingATakeShowsTheNewMovieReadyToPlay)
{
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::VideoPlayerClass);
    ASSERT_NE(item, nullptr) << "the palette made no movie display";
    auto* display = qobject_cast<VNVideoPlayer*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickThePageButton(display, UseCameraText));
    ASSERT_NE(display->GetRecorder(), nullptr) << "the camera was not taken";
    KeepThePage(QStringLiteral("road-camera-live.png"));
    ASSERT_NO_FATAL_FAILURE(SelectByItsTitle(*item));
    const QString record = ZResourceManager::GetString(RecordTipText);
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(*item, record));
    ASSERT_TRUE(RunUntil([display] {
        return display->GetRecorder()->GetState() == MediaRecorderState::Recording;
    })) << "the red button did not record";
    RunFor(TakeMs);
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(*item, record));
    ASSERT_TRUE(RunUntil([display] {
        return display->GetRecorder()->GetState() != MediaRecorderState::Recording;
    })) << "the red button did not stop";
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(*item, ZResourceManager::GetString(FinishTipText)));
    IVideoPlayer* player = nullptr;
    const bool ready = RunUntil([&] {
        player = display->GetPlayer();
        return player && player->IsReady() && !display->PlaybackFileName().isEmpty();
    });
    KeepThePage(QStringLiteral("road-camera-finished.png"));
    ASSERT_TRUE(ready) << "no movie is shown; page " << display->CurrentPageIndex() << ", file "
                       << qPrintable(display->PlaybackFileName());
    EXPECT_EQ(display->CurrentPageIndex(), 1) << "the player's page is not shown";
    const QString movie = display->PlaybackFileName();
    EXPECT_EQ(QFileInfo(movie).suffix(), QStringLiteral("avi")) << qPrintable(movie);
    const int frames = CountFrames(movie);
    EXPECT_GT(frames, 10) << qPrintable(movie);
    ExpectTestPicture(ShownFrame(*player), "finished");

    // Ready to play: its Play button plays it to its end, where it stops by itself.
    ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(*item, ZResourceManager::GetString(PlayTipText)));
    EXPECT_TRUE(RunUntil([player] { return player->GetState() == IVideoPlayer::Playing; }))
        << "Play did not play; state " << player->GetState();
    const double duration = player->GetDuration();
    EXPECT_GT(duration, 0.5 * TakeMs / 1000.0);
    EXPECT_TRUE(
        RunUntil([player] { return player->GetState() != IVideoPlayer::Playing; }, TakeMs + CameraWaitMs))
        << "the movie never ended";
    EXPECT_NEAR(player->GetCurrentTime() / 1000.0, duration, 0.1) << "the movie stopped before its end";
    KeepThePage(QStringLiteral("road-camera-played.png"));
}

TEST_F(CameraRecordingRoadTest, ACameraAloneRecordsARunWhoseMovieTheDisplayShows)
{
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::VideoPlayerClass);
    ASSERT_NE(item, nullptr) << "the palette made no movie display";
    auto* display = qobject_cast<VNVideoPlayer*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickThePageButton(display, VideoSensorDataText));
    ASSERT_NE(display->GetRecorderSensor(), nullptr) << "the display took no video sensor";

    // No sensor but the camera: Record Data records.
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); }))
        << "Record Data stays grey with a camera alone";
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return !control->IsIdle(); })) << "Record Data did not start";
    RunFor(TakeMs);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return control->IsIdle(); })) << "Stop did not stop";

    // The run's movie is shown once its file is written.
    IVideoPlayer* player = nullptr;
    const bool shown = RunUntil([&] {
        player = display->GetPlayer();
        return player && player->IsReady() && !display->PlaybackFileName().isEmpty()
            && !player->GetFileSetID().isNull();
    });
    KeepThePage(QStringLiteral("road-camera-sensor-run.png"));
    ASSERT_TRUE(shown) << "the run's movie is not shown; page " << display->CurrentPageIndex() << ", file "
                       << qPrintable(display->PlaybackFileName());
    EXPECT_EQ(QFileInfo(display->PlaybackFileName()).suffix(), QStringLiteral("avi"));
    ExpectTestPicture(ShownFrame(*player), "the run's movie");
}
