// A recording that ends on its own: Recording Conditions on the control bar, a stop on elapsed time
// typed into its dialog, then Record Data with the computer's sound input; the run ends at the time
// typed, within one sample period, with no second click.
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

namespace {

constexpr double StopAfterSeconds = 3.0;

using ConditionsRoadTest = RoadRunsFixture;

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
