// A recording that ends on its own: Recording Conditions on the control bar, a stop on elapsed time
// typed into its dialog, then Record Data with the computer's sound input; the run ends at the time
// typed, within one sample period, with no second click.
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

#include <QMenu>
#include <QMenuBar>

namespace {

constexpr double StopAfterSeconds = 3.0;

class ConditionsRoadTest : public RoadRunsFixture
{
protected:
    // Workbook > Add Page, the menu opened by a click on its title.
    void AddAPageByTheWorkbookMenu()
    {
        const int pages = Pages().count();
        QAction* add = nullptr;
        for (QAction* title : Window()->menuBar()->actions()) {
            for (QAction* entry : title->menu() ? title->menu()->actions() : QList<QAction*>()) {
                if (entry->text() == ZResourceManager::GetString(10900))
                    add = entry;
            }
        }
        ASSERT_NE(add, nullptr) << "no menu offers Add Page";
        ASSERT_TRUE(ChooseMenuEntry(*Window(), add));
        ASSERT_EQ(Pages().count(), pages + 1);
    }
    // Record Data with no second click: the sound's one run ends at the stop, within a sample period.
    void RecordAndReadTheRunsEnd(double stopSeconds)
    {
        const bool ended = RecordUntilTheRunEndsItself(int(4 * stopSeconds * 1000));
        ASSERT_TRUE(ended) << "the run went on past its stop condition";
        const RecordedRun run = OnlyRunOf(*mSound);
        ASSERT_GE(run.mTimes.size(), 2);
        EXPECT_NEAR(run.mTimes.last(), stopSeconds, mSoundSensor->GetSamplePeriod(true) + 1e-9)
            << run.mValues.size() << " samples, the last at " << run.mTimes.last() << " s";
    }
};

TEST_F(ConditionsRoadTest, AStopAfterTypedInRecordingConditionsEndsTheSoundRunAtItsTime)
{
    Window()->show();
    ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
    ZDataMeasurement* measurement = mSound;

    // The graph comes first, the condition after it.
    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, measurement->GetLongName());

    ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("3")));
    const double period = mSoundSensor->GetSamplePeriod(true);
    // The run ends by itself: the test only lets time pass, for four times the time typed at most.
    const bool ended = RecordUntilTheRunEndsItself(int(4 * StopAfterSeconds * 1000));
    ASSERT_TRUE(ended) << "the run went on past its stop condition";
    QList<QUuid> runs;
    measurement->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*measurement, runs.first());
    ASSERT_GE(run.mTimes.size(), 2);
    EXPECT_NEAR(run.mTimes.last(), StopAfterSeconds, period + 1e-9)
        << run.mValues.size() << " samples, the last at " << run.mTimes.last() << " s";
    RecordProperty("last_sample_ms", int(std::lround(run.mTimes.last() * 1000)));
}

} // namespace

namespace {

constexpr double SavedStopSeconds = 2.0;

// A worksheet of two pages with the sound on, a stop after 2 s set on its second page, saved by
// Ctrl+S; the program ended and started again, the file opened by the File menu on its first page:
// Record Data ends the run at the time saved.
TEST_F(ConditionsRoadTest, AStopAfterSetOnPageTwoEndsTheRunOnPageOneAfterSaveAndRestart)
{
    Window()->show();
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
    const QString sound = mSound->GetLongName();
    ASSERT_NO_FATAL_FAILURE(AddAPageByTheWorkbookMenu());
    ASSERT_EQ(Pages().currentIndex(), 1);
    ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("2")));
    const QString saved = mFolder.filePath(QStringLiteral("StopAfter.vlm"));
    SaveByKeys(saved);
    ASSERT_TRUE(QTest::qWaitFor([&saved] { return QFile::exists(saved); }, 5000)) << "Ctrl+S saved nothing";

    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    Window()->show();
    // The program is up, with the computer's own sensors found, when the file is opened.
    ASSERT_NE(ComputerInterface(), nullptr);
    OpenThroughTheFileMenu(saved);
    ASSERT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("StopAfter.vlm")))
        << qPrintable(Window()->windowTitle());
    ASSERT_EQ(Pages().count(), 2);
    ASSERT_EQ(Pages().currentIndex(), 0);
    mSound = MeasurementNamed(sound);
    ASSERT_NE(mSound, nullptr) << "the sound did not come back";
    mSoundSensor = SoundSensorOf(*ComputerInterface());
    ASSERT_NE(mSoundSensor, nullptr);

    RecordAndReadTheRunsEnd(SavedStopSeconds);
}

} // namespace

namespace {

constexpr double OlderFileStopSeconds = 3.0;

// A worksheet saved before the pages shared their conditions: two settings, the stop after 3 s only
// in the settings the file names active, the first page on the other. Opened by the File menu, its
// first page's Record Data ends the run at the stop.
TEST_F(ConditionsRoadTest, AnOlderWorksheetWithItsStopInTheActiveSettingsOnlyEndsTheFirstPagesRunAtIt)
{
    Window()->show();
    ASSERT_NE(ComputerInterface(), nullptr);
    const QString copy = mFolder.filePath(QStringLiteral("OlderStop.vlm"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/tests/CrossPlatform/app/road/fixtures/older_two_settings_stop_3s.vlm"),
        copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    OpenThroughTheFileMenu(copy);
    ASSERT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("OlderStop.vlm")))
        << qPrintable(Window()->windowTitle());
    ASSERT_EQ(Pages().count(), 2);
    ASSERT_EQ(Pages().currentIndex(), 0);
    mSoundSensor = SoundSensorOf(*ComputerInterface());
    ASSERT_NE(mSoundSensor, nullptr);
    ASSERT_TRUE(mSoundSensor->IsOn()) << "the file's sound input is off";
    mSound = RepositoryMeasurement(mSoundSensor->GetMeasurements(false).value(0));
    ASSERT_NE(mSound, nullptr) << "the file's sound did not come back";

    RecordAndReadTheRunsEnd(OlderFileStopSeconds);
}

} // namespace
