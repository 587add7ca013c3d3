// A take of the display's own camera as a teacher makes one: a movie display from the palette, "Use a
// camera", the red button twice and "Finish recording and show the movie": the display shows the new
// movie, ready to play, and plays it to its end.
#include "tests/CrossPlatform/app/road/RoadCameraFixture.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/movie/ChooseVideoRunDialog.h"
#include "CrossPlatform/movie/RecordingClock.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using namespace OrvikVideo;

namespace {

constexpr int TakeMs = 1500;
// A take with the microphone: the sound server's tone. Its input may open up to two seconds late.
constexpr int TakeWithSoundMs = 4000;
constexpr double LeastSoundSeconds = 1.0;
// The tone of the late-tone take, by the wall clock from the press of Record Data.
constexpr int ToneFromMs = 1000;
constexpr int ToneToMs = 3000;
// A time of the run against the wall clock: the run starts a poll or two after the press, and a loaded
// machine answers later.
constexpr double SoundTimeTolerance = 0.3;
// The take's clock against the wall's: a tick, and the camera's start after the press.
constexpr double TakeClockTolerance = 0.5;
constexpr int RecordTipText = 10227;
constexpr int FinishTipText = 10230;
constexpr int PlayTipText = 10252;
constexpr int RunChooserTipText = 10294;
constexpr int NoSensorStatusText = 10040;
constexpr int RecordNeedsSensorTipText = 10045;
constexpr int StatusLabel = 0;
constexpr int ExperimentDataToolIndex = 1;
constexpr int VideoAnalysisTabIndex = 3;
// The difference in lightness (0 to 255) between a text and its ground that a reader needs at least.
constexpr int ReadableContrast = 100;
// A movie's frames and the run's clock agree within a few frame periods and a poll of the hub.
constexpr double MovieClockTolerance = 0.25;

class CameraRecordingRoadTest : public RoadCameraFixture
{
protected:
    // A case that stopped the tone leaves it playing for the next.
    void TearDown() override
    {
        RoadSoundServer().PlayTone();
        RoadCameraFixture::TearDown();
    }
    // The display's red button, a take of TakeMs, and the red button again. While it records, the
    // picture shows the take's time, read where the page draws it: the seconds since the press.
    void RecordATake(WorkbookItem& item, VNVideoPlayer& display)
    {
        ASSERT_NO_FATAL_FAILURE(ShowTheToolBar(item));
        const QString record = ZResourceManager::GetString(RecordTipText);
        QElapsedTimer wall;
        wall.start();
        ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(item, record));
        ASSERT_TRUE(RunUntil([&display] {
            return display.GetRecorder()->GetState() == MediaRecorderState::Recording;
        })) << "the red button did not record";
        RunUntil([&] { return wall.elapsed() >= TakeMs; }, TakeMs + CameraWaitMs);
        const double before = wall.elapsed() / 1000.0;
        const RecordingClock* clock = display.GetRecordingClock();
        ASSERT_NE(clock, nullptr) << "the take shows no time";
        EXPECT_TRUE(clock->IsShown());
        const double shown = SecondsOf(clock->GetText());
        // The clock ticks every tenth of a second and starts once the camera records.
        EXPECT_LE(shown, before + 0.05) << qPrintable(clock->GetText());
        EXPECT_GT(shown, before - TakeClockTolerance) << qPrintable(clock->GetText());
        KeepThePage(QStringLiteral("road-camera-take-clock.png"));
        ASSERT_NO_FATAL_FAILURE(ClickTheToolBarButton(item, record));
        EXPECT_TRUE(RunUntil([clock] { return !clock->IsShown(); }))
            << "the take's time stays after the take";
    }
    // The sound sensor switched on in the set-up tool, and its input delivering: the sound server may
    // hold a new input's first sound back for up to two seconds.
    void SwitchTheMicrophoneOn(OnBoardSensorInterface& computer, OrvikSensor& sound)
    {
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(computer, sound));
        ASSERT_TRUE(sound.IsOn()) << "the toggle did not switch the sound sensor on";
        ASSERT_TRUE(RunUntil([&log] { return log.Contains(QStringLiteral("the sound input delivers")); }))
            << "the sound input never delivered";
    }
    // Beside the icon (the first iconWidth pixels and a margin), the lightness of the ground (the
    // picture's most common lightness) against the farthest from it: the text's.
    static int TextContrast(const QImage& picture, int iconWidth)
    {
        QMap<int, int> counts;
        QVector<int> values;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = iconWidth + 6; x < picture.width() - 2; ++x) {
                const int lightness = picture.pixelColor(x, y).lightness();
                ++counts[lightness];
                values << lightness;
            }
        }
        int ground = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > counts.value(ground))
                ground = it.key();
        }
        int farthest = 0;
        for (int value : values)
            farthest = std::max(farthest, std::abs(value - ground));
        return farthest;
    }
    // "mm:ss.hh" as the control bar's clock writes it, in seconds.
    static double SecondsOf(const QString& text)
    {
        const bool negative = text.startsWith(QLatin1Char('-'));
        const QStringList parts = text.mid(negative ? 1 : 0).split(QLatin1Char(':'));
        double seconds = 0;
        for (const QString& part : parts)
            seconds = seconds * 60 + part.toDouble();
        return negative ? -seconds : seconds;
    }
    // The display as the window shows it.
    QImage OnScreen(WorkbookItem& item) const
    {
        QGraphicsView* view = PageView();
        const QRect place = view->mapFromScene(item.sceneBoundingRect()).boundingRect();
        return view->viewport()->grab(place).toImage();
    }
    // The places along a line through the picture's upper bars that show the light grey beside a
    // picture fitted into its display.
    static QVector<int> GreyPlaces(const QImage& shot)
    {
        QVector<int> places;
        for (int x = 0; x < shot.width(); ++x) {
            const QColor shown = shot.pixelColor(x, shot.height() / 3);
            if (std::abs(shown.red() - 192) <= 4 && std::abs(shown.green() - 192) <= 4
                && std::abs(shown.blue() - 192) <= 4)
                places << x;
        }
        return places;
    }
    static int WhiteAt(const QImage& shot, const QVector<int>& places)
    {
        int white = 0;
        for (int x : places)
            white += shot.pixelColor(x, shot.height() / 3).lightness() > 240;
        return white;
    }
};

// The tone's frequency read from a run of sound: upward zero crossings over the time the run's
// neighbouring samples cover, a gap of more than one and a half sample periods left out.
double ToneFrequencyOf(const RecordedRun& run)
{
    if (run.mTimes.size() < 3)
        return 0.0;
    const double period = run.mTimes[1] - run.mTimes[0];
    int crossings = 0;
    double covered = 0.0;
    for (int i = 1; i < run.mTimes.size(); ++i) {
        const double step = run.mTimes[i] - run.mTimes[i - 1];
        if (period <= 0.0 || step > 1.5 * period)
            continue;
        covered += step;
        if (run.mValues[i - 1] < 0.0 && run.mValues[i] >= 0.0)
            ++crossings;
    }
    return covered > 0.0 ? crossings / covered : 0.0;
}

// The first and the last time the sound is louder than a third of its loudest.
struct ToneSpan
{
    double mFrom = -1.0;
    double mTo = -1.0;
};
ToneSpan ToneSpanOf(const RecordedRun& run)
{
    double loudest = 0.0;
    for (double value : run.mValues)
        loudest = std::max(loudest, std::abs(value));
    ToneSpan span;
    for (int i = 0; i < run.mValues.size(); ++i) {
        if (loudest > 0.0 && std::abs(run.mValues[i]) > loudest / 3) {
            if (span.mFrom < 0.0)
                span.mFrom = run.mTimes[i];
            span.mTo = run.mTimes[i];
        }
    }
    return span;
}

} // namespace

TEST_F(CameraRecordingRoadTest, FinishingATakeShowsTheNewMovieReadyToPlay)
{
    WorkbookItem* item = nullptr;
    VNVideoPlayer* display = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, UseCameraText, item);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(display && display->GetRecorder()) << "the camera was not taken";
    KeepThePage(QStringLiteral("road-camera-live.png"));
    ASSERT_NO_FATAL_FAILURE(RecordATake(*item, *display));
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

    // Every button on the display's tool bar says what it does.
    ASSERT_TRUE(RunUntil([&] { return ToolBarButton(*item, ZResourceManager::GetString(PlayTipText)); }))
        << "no Play button; " << qPrintable(ToolBarTexts(*item));
    QStringList untold;
    for (QToolButton* button : item->GetToolBar()->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->toolTip().trimmed().isEmpty())
            untold << button->objectName() + QLatin1Char('/') + button->text();
    }
    EXPECT_TRUE(untold.isEmpty()) << "buttons without a tool tip: "
                                  << qPrintable(untold.join(QLatin1Char(' '))) << "; "
                                  << qPrintable(ToolBarTexts(*item));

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
    KeepTheWindow(QStringLiteral("road-camera-played-window.png"));
}

TEST_F(CameraRecordingRoadTest, ACameraAloneRecordsARunWhoseMovieTheDisplayShows)
{
    WorkbookItem* item = nullptr;
    VNVideoPlayer* display
        = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, VideoSensorDataText, item);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(display && display->GetRecorderSensor()) << "the display took no video sensor";

    // No sensor but the camera: Record Data records.
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); }))
        << "Record Data stays grey with a camera alone";
    // The live picture, narrower than its display, has light grey bars beside it.
    QImage live;
    ASSERT_TRUE(RunUntil([&] { return GreyPlaces(live = OnScreen(*item)).size() >= 20; }))
        << "the live picture shows no grey bars beside it";
    const QVector<int> besideThePicture = GreyPlaces(live);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return !control->IsIdle(); })) << "Record Data did not start";
    RunFor(TakeMs);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    QLabel* clock = bar->GetLabel(TimeLabel);
    ASSERT_NE(clock, nullptr);
    const double recorded = SecondsOf(clock->text());

    // The run's movie is shown once its file is written.
    IVideoPlayer* player = nullptr;
    const bool shown = RunUntil([&] {
        player = display->GetPlayer();
        return player && player->IsReady() && !display->PlaybackFileName().isEmpty()
            && !player->GetFileSetID().isNull();
    });
    KeepThePage(QStringLiteral("road-camera-sensor-run.png"));
    // The run's movie stands where the live picture stood, with the same grey bars beside it.
    QImage movieShot;
    EXPECT_TRUE(RunUntil([&] {
        movieShot = OnScreen(*item);
        const QVector<int> grey = GreyPlaces(movieShot);
        return shown && std::all_of(besideThePicture.begin(), besideThePicture.end(), [&grey](int x) {
            return grey.contains(x);
        });
    })) << WhiteAt(movieShot, besideThePicture)
        << " of the " << besideThePicture.size()
        << " grey places beside the live picture are white beside the movie";
    ASSERT_NO_FATAL_FAILURE(ShowTheToolBar(*item));
    KeepTheWindow(QStringLiteral("road-camera-sensor-run-window.png"));
    // The run chooser in the display's title strip names the run in a text that stands out.
    QWidget* chooser = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        chooser = ToolBarButton(*item, ZResourceManager::GetString(RunChooserTipText));
        auto* button = qobject_cast<QToolButton*>(chooser);
        return button && button->text() == control->GetRunNameByNumber(control->GetRunNumbers().value(0));
    })) << "the title strip has no run chooser naming the run; "
        << qPrintable(ToolBarTexts(*item));
    const QImage strip = Window()->grab(QRect(chooser->mapTo(Window(), QPoint()), chooser->size())).toImage();
    strip.save(QCoreApplication::applicationDirPath() + QStringLiteral("/shots/road-camera-run-chooser.png"));
    EXPECT_GE(TextContrast(strip, static_cast<QToolButton*>(chooser)->iconSize().width()), ReadableContrast)
        << "the run's name is hard to read in the title strip";
    ASSERT_TRUE(shown) << "the run's movie is not shown; page " << display->CurrentPageIndex() << ", file "
                       << qPrintable(display->PlaybackFileName());
    EXPECT_EQ(QFileInfo(display->PlaybackFileName()).suffix(), QStringLiteral("avi"));
    ExpectTestPicture(ShownFrame(*player), "the run's movie");
    // The timer the teacher read at the stop and the run's movie tell the same length.
    const double movieLength = player->GetDuration();
    EXPECT_NEAR(recorded, movieLength, MovieClockTolerance)
        << "the timer stopped at " << qPrintable(clock->text()) << " for a movie of " << movieLength << " s";

    // The replay of the run: from a time that is never negative to the run's end, where it stops.
    ASSERT_NO_FATAL_FAILURE(ReplayFromTheStart(*bar));
    EXPECT_FALSE(clock->text().startsWith(QLatin1Char('-'))) << qPrintable(clock->text());
    QToolButton* play = bar->GetButton(ReplayPlayPauseButton);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(RunUntil([play] { return play->isVisible() && play->isEnabled(); })) << "no Play";
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return control->IsPlaying(); })) << "Play did not play";
    QStringList negative;
    const bool ended = RunUntil(
        [&] {
            if (clock->text().startsWith(QLatin1Char('-')))
                negative << clock->text();
            return !control->IsPlaying();
        },
        int(movieLength * 1000) + CameraWaitMs);
    KeepThePage(QStringLiteral("road-camera-replayed.png"));
    EXPECT_TRUE(ended) << "the replay never ended; the time reads " << qPrintable(clock->text());
    EXPECT_TRUE(negative.isEmpty()) << qPrintable(negative.join(QLatin1Char(' ')));
    // The clock stands at the run's end.
    double from = 0;
    double to = 0;
    control->GetPlaybackRange(from, to);
    EXPECT_NEAR(control->GetPlaybackPosition(), to, 1e-6);
    RunFor(300);
    EXPECT_NEAR(SecondsOf(clock->text()), to, 0.01) << qPrintable(clock->text());
    EXPECT_NEAR(to, recorded, MovieClockTolerance);
}

// With the computer's microphone on as well (the sound server's tone as its input): the timer, the
// sound and the movie tell one length, and the run's sound is the tone.
TEST_F(CameraRecordingRoadTest, WithTheMicrophoneOnTheTimerAndTheSoundAgreeWithTheMovie)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr) << "the hub offered no interface of the computer's own sensors";
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr) << "the computer's interface holds no sound sensor";
    ASSERT_NO_FATAL_FAILURE(SwitchTheMicrophoneOn(*computer, *sound));
    ZDataMeasurement* wave = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(wave, nullptr);
    WorkbookItem* item = nullptr;
    VNVideoPlayer* display
        = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, VideoSensorDataText, item);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(display && display->GetRecorderSensor()) << "the display took no video sensor";

    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); })) << "Record Data stays grey";
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return !control->IsIdle(); })) << "Record Data did not start";
    RunFor(TakeWithSoundMs);
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    QLabel* clock = bar->GetLabel(TimeLabel);
    ASSERT_NE(clock, nullptr);
    const double recorded = SecondsOf(clock->text());

    IVideoPlayer* player = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        player = display->GetPlayer();
        return player && player->IsReady() && !display->PlaybackFileName().isEmpty()
            && !player->GetFileSetID().isNull();
    })) << "the run's movie is not shown";
    const double movieLength = player->GetDuration();
    EXPECT_GT(movieLength, (TakeWithSoundMs - 500) / 1000.0);
    EXPECT_NEAR(recorded, movieLength, MovieClockTolerance)
        << "the timer stopped at " << qPrintable(clock->text()) << " for a movie of " << movieLength << " s";
    QList<QUuid> runs;
    wave->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_FALSE(runs.isEmpty()) << "the run holds no sound";
    const RecordedRun sounds = RecordedRun::Read(*wave, runs.last());
    ASSERT_FALSE(sounds.mTimes.isEmpty()) << "the run holds no sound";
    EXPECT_NEAR(sounds.mTimes.last(), movieLength, MovieClockTolerance)
        << "the sound starts at " << sounds.mTimes.first() << " s";
    // The input opened with its sensor: the sound starts with the run.
    EXPECT_GE(sounds.mTimes.first(), 0.0);
    EXPECT_LT(sounds.mTimes.first(), SoundTimeTolerance);
    EXPECT_GT(sounds.mTimes.last() - sounds.mTimes.first(), LeastSoundSeconds)
        << "the sound starts at " << sounds.mTimes.first() << " s";
    EXPECT_NEAR(ToneFrequencyOf(sounds), RoadToneHz, RoadToneHz * 0.02) << sounds.mTimes.size() << " samples";
}

// The tone played from 1 s to 3 s of a 4 s run, by the wall clock from the press of Record Data: the
// run's sound covers it from its first moment, the tone stands where it was played, and the timer, the
// sound and the movie all tell the run's true length.
TEST_F(CameraRecordingRoadTest, WithTheMicrophoneATonePlayedLateStandsWhereItWasPlayed)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr) << "the hub offered no interface of the computer's own sensors";
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    // road: set-up
    ASSERT_TRUE(RoadSoundServer().StopTone()) << qPrintable(RoadSoundServer().ErrorText());
    // The input opens on silence.
    ASSERT_NO_FATAL_FAILURE(SwitchTheMicrophoneOn(*computer, *sound));
    ZDataMeasurement* wave = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(wave, nullptr);
    WorkbookItem* item = nullptr;
    VNVideoPlayer* display
        = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, VideoSensorDataText, item);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(display && display->GetRecorderSensor()) << "the display took no video sensor";
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    QLabel* clock = bar->GetLabel(TimeLabel);
    ASSERT_NE(clock, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); })) << "Record Data stays grey";

    // Each moment the server was told between the two wall times around it.
    struct Moment
    {
        double mFrom;
        double mTo;
    };
    QElapsedTimer wall;
    const auto at = [&](const std::function<bool()>& tell) {
        const double from = wall.elapsed() / 1000.0;
        EXPECT_TRUE(tell()) << qPrintable(RoadSoundServer().ErrorText());
        return Moment { from, wall.elapsed() / 1000.0 };
    };
    const auto until = [&](int ms) { RunUntil([&] { return wall.elapsed() >= ms; }, ms + CameraWaitMs); };
    wall.start();
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([control] { return !control->IsIdle(); })) << "Record Data did not start";
    until(ToneFromMs);
    const Moment on = at([] { return RoadSoundServer().PlayTone(); });
    until(ToneToMs);
    const Moment off = at([] { return RoadSoundServer().StopTone(); });
    until(TakeWithSoundMs);
    const double stopFrom = wall.elapsed() / 1000.0;
    QTest::mouseClick(record, Qt::LeftButton);
    const double stopTo = wall.elapsed() / 1000.0;
    ASSERT_TRUE(RunUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    EXPECT_TRUE(RoadSoundServer().PlayTone());
    const double shown = SecondsOf(clock->text());

    IVideoPlayer* player = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        player = display->GetPlayer();
        return player && player->IsReady() && !display->PlaybackFileName().isEmpty()
            && !player->GetFileSetID().isNull();
    })) << "the run's movie is not shown";
    const double movieLength = player->GetDuration();
    QList<QUuid> runs;
    wave->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_FALSE(runs.isEmpty()) << "the run holds no sound";
    const RecordedRun sounds = RecordedRun::Read(*wave, runs.last());
    ASSERT_FALSE(sounds.mTimes.isEmpty()) << "the run holds no sound";
    const ToneSpan tone = ToneSpanOf(sounds);
    const QString told = QStringLiteral("timer %1, movie %2 s, sound %3 to %4 s, tone %5 to %6 s; played "
                                        "%7-%8 to %9-%10 s, stopped %11-%12 s")
                             .arg(clock->text())
                             .arg(movieLength)
                             .arg(sounds.mTimes.first())
                             .arg(sounds.mTimes.last())
                             .arg(tone.mFrom)
                             .arg(tone.mTo)
                             .arg(on.mFrom)
                             .arg(on.mTo)
                             .arg(off.mFrom)
                             .arg(off.mTo)
                             .arg(stopFrom)
                             .arg(stopTo);

    // The run's clock starts a little after the press: every time of the run is at most that much
    // earlier than the wall's.
    EXPECT_LT(sounds.mTimes.first(), SoundTimeTolerance) << qPrintable(told);
    EXPECT_GT(tone.mFrom, on.mFrom - SoundTimeTolerance) << qPrintable(told);
    EXPECT_LT(tone.mFrom, on.mTo + SoundTimeTolerance) << qPrintable(told);
    EXPECT_GT(tone.mTo, off.mFrom - SoundTimeTolerance) << qPrintable(told);
    EXPECT_LT(tone.mTo, off.mTo + SoundTimeTolerance) << qPrintable(told);
    EXPECT_GT(shown, stopFrom - SoundTimeTolerance) << qPrintable(told);
    EXPECT_LT(shown, stopTo + SoundTimeTolerance) << qPrintable(told);
    EXPECT_NEAR(sounds.mTimes.last(), shown, MovieClockTolerance) << qPrintable(told);
    EXPECT_NEAR(movieLength, shown, MovieClockTolerance) << qPrintable(told);
}

TEST_F(CameraRecordingRoadTest, ATakeOfTheVideoAnalysisDisplayIsAnalysedInTheRunChosenForIt)
{
    // A run in the experiment, of the computer's microphone by Record Data and Stop: the analysis asks
    // which run the take belongs to, and is given a new one.
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr) << "the hub offered no interface of the computer's own sensors";
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr) << "the computer's interface holds no sound sensor";
    ASSERT_NO_FATAL_FAILURE(SwitchTheMicrophoneOn(*computer, *sound));
    ZDataMeasurement* wave = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(wave, nullptr);
    QToolButton* record = CurrentPage()->GetControlBar()->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); })) << "Record Data stays grey";
    ASSERT_GE(RecordARun(*wave, 100).mValues.size(), 100);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_EQ(control->GetRunNumbers().size(), 1);
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::VideoAnalysisClass);
    ASSERT_NE(item, nullptr) << "the palette made no video analysis display";
    auto* display = qobject_cast<VNVideoPlayer*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    const int runsBefore = control->GetRunNumbers().size();
    mAsker->AnswerDialog(QStringLiteral("ChooseVideoRunDialog"), [](QDialog& shown) {
        QListWidget* runs = static_cast<ChooseVideoRunDialog&>(shown).GetRunList();
        // Shown, its last entry (a new run) clicked at its place.
        shown.show();
        const QRect place = runs->count() > 0 ? runs->visualItemRect(runs->item(runs->count() - 1)) : QRect();
        EXPECT_TRUE(runs->isVisible() && runs->viewport()->rect().contains(place))
            << "the list shows no last run";
        QTest::mouseClick(runs->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        EXPECT_EQ(runs->currentRow(), runs->count() - 1) << "the click did not choose the list's last entry";
        shown.hide();
        return int(QDialog::Accepted);
    });
    ASSERT_NO_FATAL_FAILURE(ClickThePageButton(display, UseCameraText));
    ASSERT_NE(display->GetRecorder(), nullptr) << "the camera was not taken";
    const QSize frameSize = display->GetRecorder()->GetFrameSize();
    // The stop: the recorder ends the file, the display takes it, and once the movie has opened the
    // analysis starts in the run chosen for it.
    ASSERT_NO_FATAL_FAILURE(RecordATake(*item, *display));
    const bool analysing = RunUntil([display] { return display->IsInAnalysisMode(); });
    KeepThePage(QStringLiteral("road-camera-analysis.png"));
    ASSERT_TRUE(analysing) << "the take was not analysed; page " << display->CurrentPageIndex() << ", file "
                           << qPrintable(display->PlaybackFileName());
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("ChooseVideoRunDialog")).size(), 1);
    EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro()) << "the take's undo step was left open";
    EXPECT_EQ(control->GetRunNumbers().size(), runsBefore + 1) << "the analysis made no run of its own";
    EXPECT_EQ(QFileInfo(display->PlaybackFileName()).suffix(), QStringLiteral("avi"));
    IVideoOverlay* overlay = display->FindAnalysisOverlay(display->CurrentVideoId());
    ASSERT_NE(overlay, nullptr) << "the analysis has no overlay over the take";
    EXPECT_EQ(overlay->GetVideoInfo().mFrameSize, frameSize);
    EXPECT_GT(overlay->GetVideoInfo().mNumberOfFrames, 10);
}

TEST_F(CameraRecordingRoadTest, WithNothingSwitchedOnTheControlBarSaysWhatRecordingNeeds)
{
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    QLabel* status = bar->GetLabel(StatusLabel);
    ASSERT_NE(status, nullptr);
    RunFor(200);
    ASSERT_FALSE(record->isEnabled()) << "Record Data is offered with nothing to record";
    EXPECT_EQ(
        record->toolTip().toStdString(), ZResourceManager::GetString(RecordNeedsSensorTipText).toStdString());
    EXPECT_EQ(status->text().toStdString(), ZResourceManager::GetString(NoSensorStatusText).toStdString());
    KeepTheWindow(QStringLiteral("road-nothing-to-record.png"));

    // The camera taken as a video sensor is enough: the bar offers Record Data with its own tip.
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::VideoPlayerClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<VNVideoPlayer*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickThePageButton(display, VideoSensorDataText));
    ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); })) << "Record Data stays grey";
    EXPECT_NE(record->toolTip(), ZResourceManager::GetString(RecordNeedsSensorTipText));
    EXPECT_NE(status->text(), ZResourceManager::GetString(NoSensorStatusText));
}

// Two runs of the camera alone: Experiment Data's video tab lists their two movies under the camera,
// once each, and no entry for a movie that was never recorded.
TEST_F(CameraRecordingRoadTest, ExperimentDataListsEachRecordedMovieOnce)
{
    WorkbookItem* item = nullptr;
    VNVideoPlayer* display
        = MovieDisplayTaking(DisplayClassNames::VideoPlayerClass, VideoSensorDataText, item);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(display && display->GetRecorderSensor()) << "the display took no video sensor";
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(RunUntil([record] { return record->isEnabled(); })) << "Record Data stays grey";
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_TRUE(RunUntil([control] { return !control->IsIdle(); })) << "Record Data did not start";
        RunFor(TakeMs);
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_TRUE(RunUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
    }
    ASSERT_EQ(control->GetRunNumbers().size(), 2);

    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    QTest::mouseClick(
        palette->GetButton(palette->PositionOfToolIndex(ExperimentDataToolIndex)), Qt::LeftButton);
    ExperimentDataView* view = PageToolManager::Instance()->GetExperimentDataView();
    ASSERT_TRUE(RunUntil([view] { return view->isVisible(); })) << "Experiment Data did not open";
    auto* tabs = view->findChild<ExperimentDataTabWidget*>();
    auto* tree = view->findChild<ExperimentDataVideoAnalysis*>();
    ASSERT_TRUE(tabs && tree);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
        tabs->tabBar()->tabRect(VideoAnalysisTabIndex).center());
    ASSERT_TRUE(RunUntil([tree] { return tree->isVisible(); })) << "the video tab is not shown";

    // The shown rows that name a run, with the row they stand under.
    QStringList runRows;
    QStringList all;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* row, int depth) {
        if (row->isHidden())
            return;
        all << QString(depth, QLatin1Char('>')) + row->text(0);
        for (int i = 0; i < row->childCount(); ++i) {
            QTreeWidgetItem* child = row->child(i);
            if (!child->isHidden() && child->childCount() == 0 && !child->text(0).isEmpty() && depth >= 1)
                runRows << row->text(0) + QStringLiteral(": ") + child->text(0);
            walk(child, depth + 1);
        }
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    const QStringList names = { control->GetRunNameByNumber(control->GetRunNumbers().value(0)),
        control->GetRunNameByNumber(control->GetRunNumbers().value(1)) };
    ASSERT_EQ(runRows.size(), 2) << qPrintable(all.join(QLatin1String(" | ")));
    EXPECT_TRUE(runRows[0].endsWith(names[0])) << qPrintable(runRows.join(QLatin1String(" | ")));
    EXPECT_TRUE(runRows[1].endsWith(names[1])) << qPrintable(runRows.join(QLatin1String(" | ")));
}
