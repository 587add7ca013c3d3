// The sound server's tone recorded run after run onto a graph whose Sine fit was ticked on its tool bar
// after the first run: each run's fit starts from that run's own tone and gives back 440 Hz and the
// run's own amplitude, whatever the run's length and whichever run it is.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QTest>

#include <cmath>

namespace {

constexpr int SineFitType = 13;

class SoundSineFitRoadTest : public RoadSoundFixture
{
protected:
    static QList<QUuid> Runs(ZDataMeasurement& measurement)
    {
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        return runs;
    }
    // The recorded run at that place, read whole.
    static RecordedRun RunOf(ZDataMeasurement& measurement, int position)
    {
        const QList<QUuid> runs = Runs(measurement);
        return position < runs.size() ? RecordedRun::Read(measurement, runs[position]) : RecordedRun();
    }
    // The sine fit of the graph's renderer of that run once its fit has ended.
    static ZCurveFitDisplayItem* FinishedSineFit(VNLineGraph& graph, int run)
    {
        ZCurveFitDisplayItem* fit = nullptr;
        const bool ended = QTest::qWaitFor(
            [&] {
                ZRenderSet* set = graph.GetPlotAreas().value(0)->GetRenderSet(0);
                ZTwoDimensionDataRender* renderer = set ? set->GetRenderers().value(run) : nullptr;
                fit = renderer ? renderer->GetCurveFitItem(SineFitType) : nullptr;
                return fit && fit->AreResultsValid() && !fit->IsFitRunning() && fit->GetStatus() != 12;
            },
            30000);
        EXPECT_TRUE(ended) << "the sine fit of run " << run + 1 << " did not end";
        return ended ? fit : nullptr;
    }
    // The fit against the tone: 440 Hz to 1e-4, and the amplitude and offset of the run's own values
    // (a sine's amplitude is √2 times its deviation), by a plain loop.
    static void ExpectTheTone(const ZCurveFitDisplayItem& fit, const RecordedRun& run, int number)
    {
        ASSERT_FALSE(run.mValues.isEmpty());
        double sum = 0.0;
        for (double value : run.mValues)
            sum += value;
        const double mean = sum / run.mValues.size();
        double squares = 0.0;
        for (double value : run.mValues)
            squares += (value - mean) * (value - mean);
        const double amplitude = std::sqrt(2.0 * squares / run.mValues.size());
        EXPECT_TRUE(fit.IsFitSuccessful()) << "run " << number << ": " << fit.GetStatusName().toStdString();
        const QVector<ZCurveFitParameter>& p = fit.GetFittedParameters();
        ASSERT_EQ(p.size(), 4);
        EXPECT_NEAR(p[2].mValue, 2 * M_PI * RoadToneHz, 2 * M_PI * RoadToneHz * 1e-4)
            << "run " << number << "'s angular frequency";
        EXPECT_NEAR(std::fabs(p[1].mValue), amplitude, amplitude * 0.01)
            << "run " << number << "'s amplitude";
        EXPECT_NEAR(p[0].mValue, mean, amplitude * 0.01) << "run " << number << "'s offset";
    }
};

TEST_F(SoundSineFitRoadTest, EveryRunOfTheToneOfAnyLengthIsFittedFromItsOwnTone)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_NO_FATAL_FAILURE(CloseTheSetupTool());
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    ChooseFromTheAxisMenu(*vertical, measurement->GetLongName());
    const int rate = int(std::lround(1.0 / sound->GetSamplePeriod(true)));

    // The first run, then the Sine fit ticked; the next runs of other lengths come onto the fitted graph.
    ASSERT_NO_FATAL_FAILURE(RecordAnotherRun(*measurement, rate));
    ASSERT_NO_FATAL_FAILURE(TickCurveFitOnTheToolBar(*item, QStringLiteral("Sine")));
    const int lengths[] = { rate, 3 * rate, rate / 2 };
    for (int number = 1; number <= 3; ++number) {
        if (number > 1)
            ASSERT_NO_FATAL_FAILURE(RecordAnotherRun(*measurement, lengths[number - 1]));
        ZCurveFitDisplayItem* fit = FinishedSineFit(*graph, number - 1);
        ASSERT_NE(fit, nullptr);
        ExpectTheTone(*fit, RunOf(*measurement, number - 1), number);
    }
}

} // namespace
