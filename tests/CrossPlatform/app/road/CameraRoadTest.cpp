// A camera run as a teacher makes one: with the live test picture as the only camera, a movie display
// from the display palette takes it as its video sensor, Record Data with the sound sensor on records
// about 3 s of sound and a movie at the camera's rate; saved, renewed and opened again the display
// shows the movie's first frame, and a step moves the replay time by one frame period.
// A camera run as a teacher makes one, every step a click at its place: with the live test picture as
// the only camera, a movie display from the display palette takes it as its video sensor ("Video
// sensor data"), the sound sensor is switched on in the set-up tool, Record Data records about 3 s of
// sound and a movie at the camera's rate and the display shows the run's movie; saved through the
// File menu, renewed and opened again from the tool bar, the display shows the movie's first frame,
// and its Next Frame button moves the replay time by one frame period.
#include "tests/CrossPlatform/app/road/RoadCameraFixture.h"
#include "tests/support/videoanalysis/FallingDiscMovie.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/movie/ChooseVideoDialog.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

using namespace OrvikVideo;

namespace {

constexpr int CameraRecordMs = 3000;

class CameraRoadTest : public RoadCameraFixture
{
protected:
    // The action's entry of its menu on the menu bar: a click on the menu's title, then on the entry.
    void ChooseFromTheMenuBar(QAction* action)
    {
        ASSERT_NE(action, nullptr);
        QMenuBar* bar = Window()->menuBar();
        QAction* title = nullptr;
        for (QAction* candidate : bar->actions()) {
            if (candidate->menu() && candidate->menu()->actions().contains(action))
                title = candidate;
        }
        ASSERT_NE(title, nullptr) << "no menu holds " << qPrintable(action->text());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            << "the menu " << qPrintable(title->text()) << " did not open";
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    }
    // The main tool bar's button of the action, clicked.
    void ClickTheMainToolBar(QAction* action)
    {
        ASSERT_NE(action, nullptr);
        QWidget* button = Window()->GetMainToolBar()->widgetForAction(action);
        ASSERT_NE(button, nullptr) << "the main tool bar has no button " << qPrintable(action->text());
        QTest::mouseClick(button, Qt::LeftButton);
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
    // The display's choice of a video sensor: with one camera it takes that one.
    ASSERT_NO_FATAL_FAILURE(ClickThePageButton(display, VideoSensorDataText));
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
    ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); })) << "Record Data stays grey";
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
        CameraRecordMs + CameraWaitMs);
    const qint64 recordedMs = recording.elapsed();
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return control->IsIdle(); })) << "Stop did not stop";

    ASSERT_TRUE(recorded) << SamplesOf(soundMeasurement) << " of " << wanted << " sound samples arrived";
    RecordProperty("sound_samples", SamplesOf(soundMeasurement));
    RecordProperty("recorded_ms", int(recordedMs));
    // The movie's file is complete once its branch has ended.
    ASSERT_TRUE(RunUntil([recorder] { return !recorder->IsRecordingBranchEnding(); }))
        << "the movie's file never ended";
    // The display shows the run's movie once its file is written.
    QString movie;
    ASSERT_TRUE(RunUntil([&] {
        movie = display->PlaybackFileName();
        return !movie.isEmpty() && QFileInfo(movie).size() > 0 && display->GetPlayer()
            && !display->GetPlayer()->GetFileSetID().isNull();
    })) << "the run's movie is not shown; mode "
        << display->GetDisplayMode() << ", page " << display->CurrentPageIndex();
    ASSERT_EQ(display->AvailableFileSets().size(), 1)
        << "the display lists " << qPrintable(display->AvailableFileSets().join(','));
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
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ASSERT_NO_FATAL_FAILURE(ChooseFromTheMenuBar(Action("mActionSaveAs")));
    ASSERT_TRUE(RunUntil([&saved] { return QFile::exists(saved); })) << "File > Save As wrote nothing";
    ASSERT_NO_FATAL_FAILURE(ClickTheMainToolBar(Action("mActionNewExperiment")));
    ASSERT_TRUE(RunUntil([this] { return MovieDisplay() == nullptr; })) << "New kept the movie display";
    mAsker->AnswerFile(QStringLiteral("OpenExperiment"), saved);
    ASSERT_NO_FATAL_FAILURE(ClickTheMainToolBar(Action("mActionOpenExperiment")));
    ASSERT_TRUE(RunUntil([this] { return MovieDisplay() != nullptr; }));
    VNVideoPlayer* reopened = MovieDisplay();
    ASSERT_NE(reopened, nullptr) << "the movie display did not come back";
    ASSERT_TRUE(RunUntil([reopened] { return reopened->GetPlayer() && reopened->GetPlayer()->IsReady(); }))
        << "the reopened display shows no movie";
    IVideoPlayer* replay = reopened->GetPlayer();
    const QImage shown = ShownFrame(*replay);
    ExpectTestPicture(shown, "reopened");
    ASSERT_EQ(shown.size(), first.size());
    for (const Bar& bar : Bars()) {
        const QPoint at = BarCentre(shown.size(), bar.mIndex);
        EXPECT_TRUE(NearColour(shown.pixelColor(at), first.pixelColor(at))) << "bar " << bar.mIndex;
    }

    // The control bar's step forward in the replay of the run: one frame period on.
    PageControlBar* reopenedBar = CurrentPage()->GetControlBar();
    ASSERT_NE(reopenedBar, nullptr);
    ZExperimentControl* replayControl = ZExperimentControl::Instance();
    ASSERT_NO_FATAL_FAILURE(ReplayFromTheStart(*reopenedBar));
    QToolButton* step = reopenedBar->GetButton(ReplayStepForwardButton);
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(RunUntil([step] { return step->isVisible() && step->isEnabled(); })) << "no step forward";
    // Before the movie's first frame (the recording starts a little after the run) the steps show that
    // frame; from there each step is one frame on.
    const double firstShown = replay->GetDataTime();
    for (int steps = 0; steps < 10 && replay->GetDataTime() == firstShown; ++steps) {
        QTest::mouseClick(step, Qt::LeftButton);
        RunUntil([&] { return replay->GetDataTime() != firstShown; }, 300);
    }
    const double before = replay->GetDataTime();
    ASSERT_NE(before, firstShown) << "the steps never moved the movie; the replay stands at "
                                  << replayControl->GetPlaybackPosition();
    QTest::mouseClick(step, Qt::LeftButton);
    EXPECT_TRUE(RunUntil([&] { return replay->GetDataTime() != before; })) << "the step did not move";
    EXPECT_NEAR(replay->GetDataTime() - before, 1.0 / rate, 1e-3);
}

namespace {

// The display's picture as the page draws it, once it shows the test picture's bars (or after the wait).
class CameraPageRoadTest : public RoadCameraFixture
{
protected:
    static constexpr int AddPageText = 10900;
    static constexpr int AddUnconnectedCameraText = 16540;

    QAction* AddPageEntry() const
    {
        for (QAction* title : Window()->menuBar()->actions()) {
            for (QAction* entry : title->menu() ? title->menu()->actions() : QList<QAction*>()) {
                if (entry->text() == ZResourceManager::GetString(AddPageText))
                    return entry;
            }
        }
        ADD_FAILURE() << "no Add Page entry";
        return nullptr;
    }
    // The changes are let go when the program asks about them: it asks when the title marks them.
    void DiscardWhenAsked()
    {
        if (Window()->isWindowModified())
            mAsker->Answer(QStringLiteral("MaybeSave"), ZAskButton::Discard);
    }
    QImage DisplayPicture(WorkbookItem& item) const
    {
        return PagePicture().copy(item.sceneBoundingRect().toRect());
    }
    // The test picture's bars in the display's middle: its live picture fills the display.
    static bool ShowsTheBars(const QImage& picture)
    {
        if (picture.isNull())
            return false;
        const QRect inner = picture.rect().adjusted(
            picture.width() / 6, picture.height() / 4, -picture.width() / 6, -picture.height() / 4);
        int coloured = 0;
        for (int x = inner.left(); x < inner.right(); x += 4) {
            const QColor colour = picture.pixelColor(x, inner.center().y());
            if (colour.saturation() > 150 && colour.value() > 150)
                ++coloured;
        }
        return coloured > inner.width() / 16;
    }
};

} // namespace

// A video-sensor display on page 1 records a run and shows its movie; on a page added through the
// menu, a second display that takes the same camera as its video sensor shows its live picture at
// once, as the first one did before the run, and its "Choose a Camera" dialog offers a button that
// reads as what it does.
TEST_F(CameraPageRoadTest, AVideoSensorDisplayOnASecondPageShowsTheLivePictureAtOnce)
{
    WorkbookItem* first = nullptr;
    VNVideoPlayer* display
        = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, VideoSensorDataText, first);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(display && display->GetRecorderSensor()) << "the display took no video sensor";
    EXPECT_TRUE(RunUntil([&] { return ShowsTheBars(DisplayPicture(*first)); }, CameraWaitMs))
        << "page 1's display shows no live picture";

    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); })) << "Record Data stays grey";
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return !control->IsIdle(); })) << "Record Data did not start";
    RunFor(1500);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    ASSERT_TRUE(RunUntil([&] { return display->GetPlayer() && display->GetPlayer()->IsReady(); }))
        << "page 1's display does not show the run's movie";

    ASSERT_TRUE(ChooseMenuEntry(*Window(), AddPageEntry()));
    // The camera is the first display's sensor already: the display asks which camera to take.
    QString addText;
    mAsker->AnswerDialog(QStringLiteral("ChooseVideoDialog"), [&addText](QDialog& shown) {
        auto& dialog = static_cast<ChooseVideoDialog&>(shown);
        addText = dialog.GetAddUnconnectedButton()->text();
        QListWidget* list = dialog.GetDeviceList();
        if (list->count() > 0) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                list->visualItemRect(list->item(0)).center());
        }
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (buttons)
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return dialog.result();
    });
    WorkbookItem* second = nullptr;
    VNVideoPlayer* again
        = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, VideoSensorDataText, second);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRecorderSensor(), display->GetRecorderSensor());
    const bool live = RunUntil([&] { return ShowsTheBars(DisplayPicture(*second)); }, CameraWaitMs);
    DisplayPicture(*second).save(
        QCoreApplication::applicationDirPath() + QStringLiteral("/shots/road-camera-page-2.png"));
    EXPECT_TRUE(live) << "the second page's display shows no live picture; its page "
                      << again->CurrentPageIndex();
    EXPECT_EQ(addText.toStdString(), ZResourceManager::GetString(AddUnconnectedCameraText).toStdString());
}

// A movie file opened in one experiment is no camera: after File > New, File > Open of another
// experiment, or File > New after the experiment was saved and opened again, a display's "Use a camera" takes
// the one camera there is at once, asking nothing.
TEST_F(CameraPageRoadTest, AMovieOfThePreviousExperimentIsNotOfferedAsACamera)
{
    const QString movie = mFolder.filePath(QStringLiteral("ball.avi"));
    // road: set-up
    ASSERT_TRUE(FallingDiscMovie::Write(movie)) << "the movie writer could not make an MJPG AVI";
    for (int way : { 2, 0, 1 }) {
        SCOPED_TRACE(way == 0 ? "File > New" : way == 1 ? "File > Open" : "the same experiment");
        const bool reopen = way == 1;
        mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), movie);
        WorkbookItem* item = nullptr;
        VNVideoPlayer* display = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, OpenMovieText, item);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(RunUntil([&] { return display->GetPlayer() && display->GetPlayer()->IsReady(); }))
            << "the movie did not open";
        if (way != 2)
            DiscardWhenAsked();
        if (reopen)
            OpenByClicksInTheFileMenu(mSample);
        else if (way == 0)
            NewThroughTheFileMenu();
        // An unscripted "Choose a Camera" fails the case with the names it offers.
        VNVideoPlayer* camera = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, UseCameraText, item);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->GetRecorder(), nullptr) << "the camera was not taken";
        EXPECT_TRUE(RunUntil([&] { return ShowsTheBars(DisplayPicture(*item)); }, CameraWaitMs))
            << "the display shows no live picture";
        DiscardWhenAsked();
        NewThroughTheFileMenu();
    }
}

// A movie analysed and saved, then File > New (straight away, or after the saved experiment was opened
// again): the movie display on page 1 takes the one camera as its video sensor, and on a page added
// through the menu a second display's "Video sensor data" asks which camera; "Choose a Camera" offers
// the camera under its own name, not the analysed movie of the experiment before.
TEST_F(CameraPageRoadTest, ASecondPagesChooseACameraOffersNoMovieOfTheExperimentBefore)
{
    const QString movie = mFolder.filePath(QStringLiteral("ball.avi"));
    // road: set-up
    ASSERT_TRUE(FallingDiscMovie::Write(movie)) << "the movie writer could not make an MJPG AVI";
    ZAVDeviceEnumerator* devices = ZVideoServices::Instance()->GetDeviceEnumerator();
    ASSERT_NE(devices, nullptr);
    for (bool reopen : { false, true }) {
        SCOPED_TRACE(reopen ? "saved, opened again, File > New" : "saved, File > New");
        mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), movie);
        WorkbookItem* item = nullptr;
        VNVideoPlayer* analysis
            = MovieDisplayTaking(DisplayClassNames::VideoAnalysisClass, OpenMovieText, item);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(analysis, nullptr);
        ASSERT_TRUE(RunUntil([&] { return analysis->IsInAnalysisMode(); })) << "the movie was not analysed";
        const QString saved = mFolder.filePath(QStringLiteral("Ball.vlm"));
        mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
        ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionSaveAs")));
        ASSERT_TRUE(QFile::exists(saved));
        NewThroughTheFileMenu();
        if (reopen) {
            OpenByClicksInTheFileMenu(saved);
            ASSERT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("Ball.vlm")))
                << qPrintable(Window()->windowTitle());
            // The camera keeps its name; the movie's stand-in is not bound to it.
            for (const AVDeviceInfo& camera : devices->GetConnectedDevices(DeviceType::Video, false))
                EXPECT_NE(camera.GetDisplayName(), QStringLiteral("ball"))
                    << "the camera took the movie's name";
            DiscardWhenAsked();
            NewThroughTheFileMenu();
        }

        VNVideoPlayer* first
            = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, VideoSensorDataText, item);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(first && first->GetRecorderSensor()) << "page 1's display took no video sensor";
        ASSERT_TRUE(ChooseMenuEntry(*Window(), AddPageEntry()));
        QStringList offered;
        mAsker->AnswerDialog(QStringLiteral("ChooseVideoDialog"), [&offered](QDialog& shown) {
            auto& dialog = static_cast<ChooseVideoDialog&>(shown);
            QListWidget* list = dialog.GetDeviceList();
            for (int row = 0; row < list->count(); ++row)
                offered << list->item(row)->text();
            const QString folder = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                dialog.grab().save(folder + QStringLiteral("/road-choose-camera.png"));
            if (list->count() > 0) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(0)).center());
            }
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return dialog.result();
        });
        VNVideoPlayer* second
            = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, VideoSensorDataText, item);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(second, nullptr);
        const QString camera
            = devices->GetDeviceDisplayName(first->GetRecorderSensor()->GetCameraID(), DeviceType::Video);
        EXPECT_NE(camera, QStringLiteral("ball")) << "the camera took the movie's name";
        EXPECT_EQ(offered, QStringList { camera })
            << "Choose a Camera offers " << qPrintable(offered.join(", "));
        EXPECT_EQ(second->GetRecorderSensor(), first->GetRecorderSensor());
        DiscardWhenAsked();
        NewThroughTheFileMenu();
    }
}

// Page Layouts' one display over another: the camera's movie display dragged into the upper pane, a
// graph of the computer's microphone into the lower. Record Data and Stop record both: the upper pane
// shows the run's movie of the test picture, the lower graph holds the run's sound, and each display
// still fills its pane.
TEST_F(CameraPageRoadTest, ACameraAndMicrophonePageOfTwoPanesRecordsBothInTheirPanes)
{
    Window()->resize(1400, 900);
    Window()->show();
    QRectF upper;
    QRectF lower;
    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfOneOverAnother(upper, lower));
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::VideoPlayerClass, upper.center()));
    ASSERT_NO_FATAL_FAILURE(DragFromThePalette(DisplayClassNames::LineGraphClass, lower.center()));
    WorkbookItem* movieItem = ItemOfClass(DisplayClassNames::VideoPlayerClass);
    WorkbookItem* graphItem = ItemOfClass(DisplayClassNames::LineGraphClass);
    ASSERT_TRUE(movieItem && graphItem) << "the drops made no movie over a graph";
    auto* display = qobject_cast<VNVideoPlayer*>(movieItem->GetContentWidget());
    auto* graph = qobject_cast<VNLineGraph*>(graphItem->GetContentWidget());
    ASSERT_TRUE(display && graph);
    // The camera as the movie's video sensor (the one camera there is), the microphone on the graph.
    ASSERT_NO_FATAL_FAILURE(ClickThePageButton(display, VideoSensorDataText));
    ASSERT_NE(display->GetRecorderSensor(), nullptr) << "the display took no video sensor";
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    // Open, the set-up tool lies over the page, where the displays are.
    ASSERT_NO_FATAL_FAILURE(CloseTheSetupTool());
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, measurement->GetLongName());
    EXPECT_TRUE(vertical->GetDataSelector()->GetText().startsWith(measurement->GetLongName()))
        << qPrintable(vertical->GetDataSelector()->GetText());

    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); })) << "Record Data stays grey";
    SaveScreenshot(QStringLiteral("road-camera-and-microphone-panes-live"));
    // The pane is wider than the picture: bars fill its sides.
    const QImage live = DisplayPicture(*movieItem);
    const QPoint band(live.width() - 30, live.height() / 2);
    const QColor liveBand = live.pixelColor(band);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return !control->IsIdle(); })) << "Record Data did not start";
    // A second and a half, and half a second of sound at least (the sound server may hold a new
    // input's first sound back).
    const double rate = 1.0 / sound->GetSamplePeriod(true);
    QElapsedTimer recording;
    recording.start();
    const bool heard
        = RunUntil([&] { return recording.elapsed() >= 1500 && SamplesOf(measurement) >= int(rate / 2); },
            1500 + CameraWaitMs);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    IVideoPlayer* player = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        player = display->GetPlayer();
        return player && player->IsReady() && !display->PlaybackFileName().isEmpty();
    })) << "the upper pane does not show the run's movie";
    ExpectTestPicture(ShownFrame(*player), "the run's movie");
    // The run's movie shows in the pane as the live picture did, with the same bars beside it.
    QImage movie;
    ASSERT_TRUE(RunUntil([&] { return ShowsTheBars(movie = DisplayPicture(*movieItem)); }))
        << "the upper pane does not draw the movie";
    EXPECT_EQ(movie.pixelColor(band).name().toStdString(), liveBand.name().toStdString())
        << "the bars beside the movie changed";
    EXPECT_TRUE(heard) << SamplesOf(measurement) << " sound samples in the run";
    SaveScreenshot(QStringLiteral("road-camera-and-microphone-panes"));
    EXPECT_EQ(movieItem->geometry(), upper) << "the movie left its pane";
    EXPECT_EQ(graphItem->geometry(), lower) << "the graph left its pane";
}
